#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/core/event.h"
#include "runtime/core/main_queue.h"
#include "runtime/scene/clock.h"
#include "runtime/scene/lifecycle.h"
#include "runtime/scene/node.h"
#include "runtime/scene/scene_manager.h"

namespace orvale {

struct FrameTime {
    // Counts from 1; 0 before the first frame.
    std::uint64_t frame = 0;
    // Seconds since the world began.
    double now = 0;
    // Seconds since the previous frame.
    float delta = 0;
    // Seconds of real time since the world began, which a stall or a speed-up does not change.
    double realNow = 0;
};

// One running application: its scenes, its time, its services and all of its class-wide state. Code reaches the world
// that is current on its thread, so one process can hold several.
class World {
public:
    static constexpr double kFixedStep = 0.02;

    // The new world becomes the current one.
    explicit World(Clock& clock);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    // Tells the components of the quit, destroys every node, then the services, the newest first.
    ~World();

    static World& Current();
    void MakeCurrent();

    // Makes the world current and runs one frame.
    void RunFrame();
    // The device's share of a frame.
    Event<> OnPollDevice;
    Event<> OnRender;

    // From the device. Only a change reaches the components.
    void SetFocused(bool value);
    void SetPaused(bool value);
    bool Paused() const { return paused; }

    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    // What the main loop aims for where no display paces it.
    int targetFrameRate = 60;

    const MainQueue& Queue() const { return queue; }
    const FrameTime& GetTime() const { return time; }
    SceneManager& GetScenes() { return scenes; }
    Lifecycle& Life() { return life; }
    RoutineScheduler& Routines() { return routines; }

    // Makes the world's one T; Implementation may be a class derived from it.
    template <class T, class Implementation = T, class... Args>
    Implementation& Provide(Args&&... args) {
        auto made = std::make_shared<Implementation>(std::forward<Args>(args)...);
        Hold(Slot<T>(), std::shared_ptr<T>(made));
        return *made;
    }
    // The same for a T that a factory has made.
    template <class T>
    T& Adopt(std::unique_ptr<T> made) {
        T& adopted = *made;
        Hold(Slot<T>(), std::shared_ptr<T>(std::move(made)));
        return adopted;
    }
    template <class T>
    T* Find() const {
        const std::size_t slot = Slot<T>();
        return slot < slots.size() ? static_cast<T*>(slots[slot]) : nullptr;
    }

private:
    struct Held {
        std::size_t slot;
        std::shared_ptr<void> object;
    };

    static std::size_t NewSlot();
    template <class T>
    static std::size_t Slot() {
        static const std::size_t slot = NewSlot();
        return slot;
    }
    void Hold(std::size_t slot, std::shared_ptr<void> object);

    void AdvanceTime();
    void RunFixedSteps();
    template <class Hook>
    void TellShown(Hook hook);

    Clock& clock;
    FrameTime time;
    double fixedTime = 0;
    MainQueue queue;
    RoutineScheduler routines;
    Lifecycle life;
    SceneManager scenes;
    std::vector<void*> slots;
    std::vector<Held> held;
    bool focused = true;
    bool paused = false;
    bool quitRequested = false;
};

inline const FrameTime& Time() {
    return World::Current().GetTime();
}

inline SceneManager& Scenes() {
    return World::Current().GetScenes();
}

// A service that start-up has provided.
template <class T>
T& Service() {
    T* service = World::Current().Find<T>();
    ORVALE_ASSERT(service != nullptr);
    return *service;
}

// Class-wide state: the world's one T, made on first use.
template <class T>
T& State() {
    World& world = World::Current();
    T* state = world.Find<T>();
    return state ? *state : world.Provide<T>();
}

}  // namespace orvale
