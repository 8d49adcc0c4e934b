#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "runtime/core/object.h"

namespace orvale {

class RoutineState;

// The two moments of a frame at which routines resume.
enum class RoutinePhase { Timed, EndOfFrame };

// What a suspended routine waits for. It lives in the routine's frame, so waiting allocates nothing.
class Wait {
public:
    enum class Verdict { Pending, Over, Never };

    // Asked when the wait begins, then once a frame.
    virtual Verdict Poll() = 0;
    virtual RoutinePhase Phase() const { return RoutinePhase::Timed; }
    virtual void OnStopped() {}
    virtual void OnRestarted() {}

    bool await_ready() const { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiter) {
        waiter.promise().state->WaitFor(*this);
    }
    void await_resume() const {}

protected:
    ~Wait() = default;
    static Verdict OverIf(bool over) { return over ? Verdict::Over : Verdict::Pending; }
};

// The routines that one component runs.
class RoutineSet {
public:
    RoutineSet() = default;
    RoutineSet(const RoutineSet&) = delete;
    RoutineSet& operator=(const RoutineSet&) = delete;
    ~RoutineSet() { StopAll(); }

    void StopAll();

private:
    friend class RoutineState;
    std::vector<std::shared_ptr<RoutineState>> running;
};

// One coroutine. Nested ones form a chain from a root, which is what runs or stops, down to a leaf, which is what
// waits.
class RoutineState : public std::enable_shared_from_this<RoutineState> {
public:
    class Join;

    RoutineState(std::coroutine_handle<> frame, Ref<const Object> subject)
        : frame(frame), subject(std::move(subject)) {}
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState() { frame.destroy(); }

    bool Running() { return status != Status::Done && Root().status == Status::Running; }
    bool Done() const { return status == Status::Done; }
    void* Frame() const { return frame.address(); }

    // The caller keeps the state alive across these two.
    void Start(RoutineSet& set);
    void Stop();

    void WaitFor(Wait& awaited) { wait = &awaited; }
    void Throw(std::exception_ptr thrown) { exception = std::move(thrown); }

private:
    friend class RoutineScheduler;

    // A nested routine is Idle in itself. An Abandoned one waits for something that will never come.
    enum class Status { Idle, Running, Done, Abandoned };

    RoutineState& Root();
    RoutineState& Leaf();
    void Advance();
    void Finish();
    void Halt(Status next);
    void LeaveCaller();
    void LeaveOwner();

    std::coroutine_handle<> frame;
    Ref<const Object> subject;
    std::exception_ptr exception;
    Status status = Status::Idle;
    bool begun = false;
    bool executing = false;
    RoutineState* caller = nullptr;
    RoutineState* callee = nullptr;
    Wait* wait = nullptr;
    RoutineSet* owner = nullptr;
    std::size_t placeInOwner = 0;
    // Tells one run from the next, for the scheduler and for those who wait.
    std::uint32_t stops = 0;
    int joins = 0;
};

// The wait for another routine: nests it when it has not begun, and otherwise watches it.
class RoutineState::Join : public Wait {
public:
    explicit Join(std::shared_ptr<RoutineState> awaited) : awaited(std::move(awaited)) {}
    Join(const Join&) = delete;
    Join& operator=(const Join&) = delete;
    ~Join();

    bool await_ready() const { return !awaited || awaited->Done(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> suspended) {
        Begin(*suspended.promise().state);
    }

    Verdict Poll() override;

protected:
    void Rethrow() const;

    std::shared_ptr<RoutineState> awaited;

private:
    void Begin(RoutineState& suspended);

    RoutineState* waiter = nullptr;
    std::uint32_t stopsSeen = 0;
};

// Resumes a world's routines, in the order they were started.
class RoutineScheduler {
public:
    void Run(RoutinePhase phase);
    // How many end-of-frame passes have begun.
    std::uint64_t EndsOfFrame() const { return endsOfFrame; }

private:
    friend class RoutineState;

    struct Entry {
        std::weak_ptr<RoutineState> root;
        std::uint32_t stops;
    };

    std::vector<Entry> entries;
    std::uint64_t endsOfFrame = 0;
};

}  // namespace orvale
