#pragma once

#include <array>
#include <memory>
#include <vector>

#include "runtime/scene/node.h"

namespace orvale {

// Takes a world's components through their starts, steps and destruction.
class Lifecycle {
public:
    void AwaitStart(Component& component) { awaitingStart.emplace_back(component); }
    void Doom(Node& node) { doomedNodes.emplace_back(node); }
    void Doom(Component& component) { doomedComponents.emplace_back(component); }

    // Fixes which components may start in this frame: not those that it creates.
    void BeginFrame();
    void RunStarts();
    void RunFixedSteps() { RunSteps(Component::kFixedStep, &Component::OnFixedStep); }
    void RunFrameSteps() { RunSteps(Component::kFrameStep, &Component::OnStep); }
    void RunLateSteps() { RunSteps(Component::kLateStep, &Component::OnLateStep); }
    // Repeats until the hooks that it runs ask for nothing more.
    void DestroyDoomed();
    void Destroy(const std::vector<Node*>& tops, HideReason reason);
    // Frees what was destroyed. No hook or routine may be on the stack.
    void EndFrame();

private:
    struct StepList {
        // In start order, with holes where a component has gone.
        std::vector<Component*> components;
        bool hasHoles = false;
    };

    void RunSteps(Component::Step step, void (Component::*hook)());
    void CloseHoles(Component::Step step);
    static std::vector<Component*> Condemn(const std::vector<Node*>& tops);
    void Destroy(Component& component);
    void Bury(Node& top);
    void Retire(Component& component);

    std::vector<Ref<Component>> awaitingStart;
    std::vector<Ref<Component>> starting;
    std::array<StepList, Component::kStepCount> steps;
    std::vector<Ref<Node>> doomedNodes;
    std::vector<Ref<Component>> doomedComponents;
    std::vector<std::unique_ptr<Object>> graveyard;
};

}  // namespace orvale
