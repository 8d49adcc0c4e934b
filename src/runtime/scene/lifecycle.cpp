/*
 * Queues components for their start, runs their steps from one list per kind of step, and takes
 * doomed nodes and components apart. Destruction goes in stages: hide, call OnDestroy, expire the
 * Refs, then move the objects to the graveyard, where they keep their memory until EndFrame. That
 * delay lets a hook destroy its own component, and lets loops elsewhere hold plain pointers across
 * hooks. Step lists get holes instead of shrinking, so places stay valid until the frame ends.
 */
#include "runtime/scene/lifecycle.h"

#include <algorithm>

#include "runtime/core/guarded.h"

namespace orvale {

void Lifecycle::BeginFrame() {
    // RunStarts leaves `starting` empty, so the swap also empties the waiting list for what this
    // frame creates.
    starting.swap(awaitingStart);
}

void Lifecycle::RunStarts() {
    for (const Ref<Component>& component : starting) {
        // A hidden component is dropped without being marked as started, so UpdateShown queues it
        // again when it is next shown.
        if (!component || !component->shown || std::exchange(component->started, true)) continue;
        for (int step = 0; step < Component::kStepCount; ++step) {
            if (!component->takesStep[step]) continue;
            // Entered before OnStart runs, so that Retire finds these places if the hook destroys
            // the component.
            component->placeInSteps[step] = steps[step].components.size();
            steps[step].components.push_back(component.Get());
        }
        Guarded("OnStart", [&] { component->OnStart(); });
    }
    starting.clear();
}

void Lifecycle::RunSteps(Component::Step step, void (Component::*hook)()) {
    // Only starts add to the list, so it does not move under this loop.
    for (Component* component : steps[step].components) {
        // The entry is null if an earlier hook in this pass destroyed the component.
        if (component && component->shown) Guarded("a step", [&] { (component->*hook)(); });
    }
}

void Lifecycle::DestroyDoomed() {
    while (!doomedNodes.empty() || !doomedComponents.empty()) {
        // Taking the list out leaves an empty one for hooks to add to, which the outer loop picks
        // up.
        for (const Ref<Component>& component : std::exchange(doomedComponents, {})) {
            if (component) Destroy(*component);
        }
        for (const Ref<Node>& node : std::exchange(doomedNodes, {})) {
            if (node) node->DestroyNow();
        }
    }
}

void Lifecycle::Destroy(const std::vector<Node*>& tops, HideReason reason) {
    // A hook may add to the dying trees, so they are gathered until nothing new turns up.
    for (auto condemned = Condemn(tops); !condemned.empty(); condemned = Condemn(tops)) {
        for (Component* component : condemned) component->Withdraw(reason);
        for (Component* component : condemned) component->Finalise();
    }
    for (Node* top : tops) {
        // A hook may have destroyed this top already; burying it twice would give it two owners.
        if (top->Alive()) Bury(*top);
    }
}

std::vector<Component*> Lifecycle::Condemn(const std::vector<Node*>& tops) {
    std::vector<Component*> condemned;
    for (Node* top : tops) {
        top->Search(Lookup::IncludeInactive, [&](Node& node) {
            // `dying` stops UpdateActivity from waking the node again, and `active` is cleared
            // directly so that no hook runs before the whole tree is marked.
            node.dying = true;
            node.active = false;
            for (const auto& component : node.components) {
                if (component->created) condemned.push_back(component.get());
            }
            return false;
        });
    }
    return condemned;
}

void Lifecycle::Destroy(Component& component) {
    component.Withdraw(HideReason::Destroyed);
    component.Finalise();
    // OnDestroy may have destroyed the whole node, which has then retired this component.
    if (!component.Alive()) return;
    Retire(component);
    auto& siblings = component.node->components;
    const auto place = std::ranges::find(siblings, &component, &std::unique_ptr<Component>::get);
    // Moved, not freed, since one of its own hooks may still be on the stack.
    graveyard.push_back(std::move(*place));
    siblings.erase(place);
}

void Lifecycle::Bury(Node& top) {
    top.Unlink();
    top.Search(Lookup::IncludeInactive, [this](Node& node) {
        for (const auto& component : node.components) Retire(*component);
        node.Expire();
        graveyard.emplace_back(&node);
        return false;
    });
}

void Lifecycle::Retire(Component& component) {
    component.Expire();
    for (int step = 0; step < Component::kStepCount; ++step) {
        const auto place = std::exchange(component.placeInSteps[step], Component::kNotStepping);
        if (place == Component::kNotStepping) continue;
        // Erasing here would shift the places of later components and upset a RunSteps loop in
        // progress.
        steps[step].components[place] = nullptr;
        steps[step].hasHoles = true;
    }
}

void Lifecycle::EndFrame() {
    for (int step = 0; step < Component::kStepCount; ++step) CloseHoles(static_cast<Component::Step>(step));
    while (!graveyard.empty()) std::exchange(graveyard, {}).clear();
}

void Lifecycle::CloseHoles(Component::Step step) {
    StepList& list = steps[step];
    if (!std::exchange(list.hasHoles, false)) return;
    // Order is kept and places are renumbered: from A, null, C the list becomes A, C, and C moves
    // from place 2 to 1.
    std::erase(list.components, nullptr);
    std::uint32_t place = 0;
    for (Component* component : list.components) component->placeInSteps[step] = place++;
}

}  // namespace orvale
