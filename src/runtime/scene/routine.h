#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

#include "runtime/scene/routine_state.h"

namespace orvale {

namespace detail {

template <class T>
struct Returned {
    void return_value(T returned) { value.emplace(std::move(returned)); }
    std::optional<T> value;
};

template <>
struct Returned<void> {
    void return_void() {}
};

}  // namespace detail

// A coroutine, and a copyable handle on it. Calling the function runs nothing; the routine begins when it is
//   - started on a component (Component::StartRoutine), which then owns it, or
//   - awaited, which makes it a nested part of the waiter: the two stop and restart together.
// Awaiting one that has begun elsewhere waits for its end, and never resumes if it is stopped.
//
// Take parameters by value, and capture nothing in a coroutine lambda. A member routine of an Object is never resumed
// once that object is destroyed, whoever runs it; one that must outlive it is static and takes a Ref.
template <class T>
class RoutineOf {
public:
    struct promise_type;

    RoutineOf() = default;

    explicit operator bool() const { return state != nullptr; }
    bool Running() const { return state && state->Running(); }
    bool Done() const { return state && state->Done(); }

    // Cancels the request being waited for. Asked by the routine itself, it takes effect at its next wait.
    void Stop() const {
        if (auto kept = state) kept->Stop();
    }

    auto operator co_await() const { return Awaiter(state); }

private:
    friend class Component;

    class Awaiter : public RoutineState::Join {
    public:
        using Join::Join;

        T await_resume() {
            Rethrow();
            if constexpr (!std::is_void_v<T>) {
                ORVALE_ASSERT(awaited != nullptr);
                auto& value = *std::coroutine_handle<promise_type>::from_address(awaited->Frame()).promise().value;
                // Another holder of the routine may want the value too.
                if constexpr (std::is_copy_constructible_v<T>) {
                    return value;
                } else {
                    return std::move(value);
                }
            }
        }
    };

    explicit RoutineOf(std::shared_ptr<RoutineState> state) : state(std::move(state)) {}

    std::shared_ptr<RoutineState> state;
};

template <class T>
struct RoutineOf<T>::promise_type : detail::Returned<T> {
    promise_type() = default;
    template <class First, class... Rest>
    explicit promise_type(First& first, Rest&...) {
        if constexpr (std::is_convertible_v<First*, const Object*>) subject = &first;
    }

    RoutineOf get_return_object() {
        auto made = std::make_shared<RoutineState>(std::coroutine_handle<promise_type>::from_promise(*this),
                                                   std::move(subject));
        state = made.get();
        return RoutineOf(std::move(made));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void unhandled_exception() { state->Throw(std::current_exception()); }

    RoutineState* state = nullptr;
    Ref<const Object> subject;
};

using Routine = RoutineOf<void>;

}  // namespace orvale
