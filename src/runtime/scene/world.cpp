/*
 * Drives a world through its frames and owns its services. RunFrame makes the world current, moves
 * time on, then takes input, queued work, steps, rendering and destruction in a fixed order, so a
 * later stage sees what the earlier ones did. A service is found through `slots` by its type's
 * number, while `held` owns it and remembers the order of making for the destructor.
 */
#include "runtime/scene/world.h"

#include <atomic>

#include "runtime/core/guarded.h"
#include "runtime/input/input.h"
#include "runtime/physics/triggers.h"

namespace orvale {
namespace {

thread_local World* current = nullptr;

}  // namespace

World::World(Clock& clock) : clock(clock) {
    MakeCurrent();
}

World::~World() {
    // Another world may be current while this one is torn down. That one is put back at the end,
    // but a world that was itself current leaves none.
    World* const previous = current == this ? nullptr : current;
    MakeCurrent();
    TellShown([](Component& component) { component.OnApplicationQuit(); });
    SceneManager::Empty(scenes.Tops(), HideReason::Quit);
    life.EndFrame();
    queue.Close();
    while (!held.empty()) {
        Held newest = std::move(held.back());
        held.pop_back();
        // The slot is cleared before `newest` is destroyed at the end of this pass, so Find no
        // longer returns a service that is going.
        slots[newest.slot] = nullptr;
    }
    current = previous;
}

World& World::Current() {
    ORVALE_ASSERT(current != nullptr);
    return *current;
}

void World::MakeCurrent() {
    current = this;
}

void World::RunFrame() {
    MakeCurrent();
    AdvanceTime();
    life.BeginFrame();

    OnPollDevice.Raise();
    queue.Drain();
    life.RunStarts();
    RunFixedSteps();
    life.RunFrameSteps();
    routines.Run(RoutinePhase::Timed);
    life.RunLateSteps();
    OnRender.Raise();
    routines.Run(RoutinePhase::EndOfFrame);
    life.DestroyDoomed();
    scenes.CarryOutOrders();

    life.EndFrame();
    State<Input>().EndFrame();
}

void World::AdvanceTime() {
    const ClockStep step = clock.Tick();
    time = {time.frame + 1, time.now + step.world, static_cast<float>(step.world), time.realNow + step.real};
}

void World::RunFixedSteps() {
    // What is left over waits for a later frame: from 0, a time of 0.05 gives two steps and leaves
    // fixedTime at 0.04.
    while (fixedTime + kFixedStep <= time.now) {
        fixedTime += kFixedStep;
        life.RunFixedSteps();
        UpdateTriggers();
    }
}

void World::SetFocused(bool value) {
    if (std::exchange(focused, value) != value) TellShown([value](Component& each) { each.OnApplicationFocus(value); });
}

void World::SetPaused(bool value) {
    if (std::exchange(paused, value) != value) TellShown([value](Component& each) { each.OnApplicationPause(value); });
}

template <class Hook>
void World::TellShown(Hook hook) {
    for (Component* component : scenes.FindAll<Component>()) {
        if (component->Shown()) Guarded("an application hook", [&] { hook(*component); });
    }
}

std::size_t World::NewSlot() {
    // One count serves every world in the process, and worlds on different threads may ask for a
    // number at once.
    static std::atomic<std::size_t> next = 0;
    return next++;
}

void World::Hold(std::size_t slot, std::shared_ptr<void> object) {
    if (slot >= slots.size()) slots.resize(slot + 1);
    ORVALE_ASSERT(slots[slot] == nullptr);
    slots[slot] = object.get();
    held.push_back({slot, std::move(object)});
}

}  // namespace orvale
