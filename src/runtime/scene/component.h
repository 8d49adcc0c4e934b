#pragma once

#include <array>
#include <concepts>
#include <cstdint>

#include "runtime/core/object.h"
#include "runtime/scene/routine.h"
#include "runtime/scene/waits.h"

namespace orvale {

class Node;
class Painter;

enum class HideReason { Deactivated, Destroyed, SceneUnloaded, Quit };

// Behaviour attached to a node with Node::Add. The node is not known until OnCreate, so a constructor only stores its
// arguments.
class Component : public Object {
public:
    // Components of one size are kept side by side, so a frame's steps sweep memory in place of hopping through it.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size);

    Node& GetNode() const { return *node; }

    // A disabled component is hidden and takes no steps, but its routines run on.
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, on an active node.
    bool Shown() const { return shown; }

    // Removes this component, but not its node, at the end of the frame.
    void Destroy();

    // Runs the routine up to its first wait and owns it from then on; a stopped routine goes on from where it stood.
    // Nothing runs while the node is inactive.
    template <class T>
    RoutineOf<T> StartRoutine(RoutineOf<T> routine) {
        Start(routine.state);
        return routine;
    }
    void StopRoutines() { routines.StopAll(); }

protected:
    // Inside Node::Add, whether or not the node is active.
    virtual void OnCreate() {}
    // Whenever Shown becomes true; on an active node, first inside Node::Add.
    virtual void OnShown() {}
    // Once, at the beginning of the first frame that finds the component shown, before any step.
    virtual void OnStart() {}
    virtual void OnFixedStep() {}
    virtual void OnStep() {}
    virtual void OnLateStep() {}
    // Whenever Shown becomes false. When a tree is destroyed, all of it is hidden before any of it gets OnDestroy.
    virtual void OnHidden(HideReason) {}
    // Refs to this component and to those destroyed with it are still good here.
    virtual void OnDestroy() {}

    // These reach every shown component.
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // For what is drawn on a canvas.
    virtual void OnPaint(Painter&) {}

private:
    friend class Lifecycle;
    friend class Node;
    friend class Painter;
    friend class World;
    template <class T, class Base>
    friend class Singleton;

    enum Step { kFixedStep, kFrameStep, kLateStep, kStepCount };
    static constexpr std::uint32_t kNotStepping = UINT32_MAX;

    // A class inherits a hook when naming it finds Component's. An override has another type, or is out of reach.
    static void Inherited(void (Component::*)());
    template <class T>
    static constexpr std::array<bool, kStepCount> StepsTakenBy() {
        constexpr bool kInheritsFixed = requires { Inherited(&T::OnFixedStep); };
        constexpr bool kInheritsFrame = requires { Inherited(&T::OnStep); };
        constexpr bool kInheritsLate = requires { Inherited(&T::OnLateStep); };
        return {!kInheritsFixed, !kInheritsFrame, !kInheritsLate};
    }

    // False turns the component and its node away before any hook has run.
    virtual bool Admit() { return true; }

    void Start(const std::shared_ptr<RoutineState>& routine);
    void UpdateShown(HideReason reason);
    void Withdraw(HideReason reason);
    void Finalise();

    Node* node = nullptr;
    std::array<bool, kStepCount> takesStep{};
    std::array<std::uint32_t, kStepCount> placeInSteps{kNotStepping, kNotStepping, kNotStepping};
    bool enabled = true;
    bool shown = false;
    bool created = false;
    bool started = false;
    bool withdrawn = false;
    RoutineSet routines;
};

}  // namespace orvale
