#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>

#include "runtime/core/request.h"
#include "runtime/scene/routine_state.h"

// What a routine can co_await, besides another routine.
namespace orvale {

// Resumes in the next frame, after the frame steps.
class NextFrame final : public Wait {
public:
    NextFrame();
    Verdict Poll() override;

private:
    std::uint64_t frame;
};

// Resumes once the current frame is rendered.
class EndOfFrame final : public Wait {
public:
    EndOfFrame() { Arm(); }
    Verdict Poll() override;
    RoutinePhase Phase() const override { return RoutinePhase::EndOfFrame; }
    void OnRestarted() override { Arm(); }

private:
    void Arm();

    std::uint64_t passes = 0;
};

// Resumes after that much of the world's time, and not before the next frame. Time spent stopped does not count.
class Seconds : public Wait {
public:
    explicit Seconds(double seconds);
    Verdict Poll() override;
    void OnStopped() override;
    void OnRestarted() override;

private:
    std::uint64_t frame;
    double due;
    double stoppedAt = 0;
};

// Resumes as soon as the condition holds, at once if it does now, or when `limit` seconds are up. Yields whether it
// held.
template <class Condition>
class Until final : public Seconds {
public:
    explicit Until(Condition condition, double limit = std::numeric_limits<double>::infinity())
        : Seconds(limit), condition(std::move(condition)) {}

    Verdict Poll() override {
        held = static_cast<bool>(condition());
        return held ? Verdict::Over : Seconds::Poll();
    }
    bool await_resume() const { return held; }

private:
    Condition condition;
    bool held = false;
};

template <class T>
class RequestWait final : public Wait {
public:
    explicit RequestWait(Request<T> request) : request(std::move(request)) {}

    Verdict Poll() override { return OverIf(request.Done()); }
    void OnStopped() override { request.Cancel(); }
    T await_resume() const { return std::move(request.Value()); }

private:
    Request<T> request;
};

// Yields the request's value, moved out of it.
template <class T>
RequestWait<T> operator co_await(Request<T> request) {
    return RequestWait<T>(std::move(request));
}

}  // namespace orvale
