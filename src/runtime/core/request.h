#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "runtime/core/contract.h"

namespace orvale {

template <class T>
class Completion;

// A value that the platform will deliver on the main loop. A routine gets it with `co_await`; anything else polls
// Done. Dropping a request does not cancel it. Main loop only.
template <class T>
class Request {
public:
    bool Done() const { return state->value.has_value(); }
    T& Value() const {
        ORVALE_ASSERT(Done());
        return *state->value;
    }

    // Ends a request that can be cancelled, with the value its producer names for that; any other runs on.
    void Cancel() const {
        if (auto cancel = std::exchange(state->cancel, nullptr)) state->value = cancel();
    }

private:
    friend class Completion<T>;

    struct State {
        std::optional<T> value;
        std::function<T()> cancel;
    };

    std::shared_ptr<State> state = std::make_shared<State>();
};

// The producer's end of a Request. It may travel through other threads, but is used on the main loop only.
template <class T>
class Completion {
public:
    Request<T> GetRequest() const { return request; }

    // `cancel` stops the work and returns what the request then yields.
    void OnCancel(std::function<T()> cancel) const { request.state->cancel = std::move(cancel); }

    // Ignored after a cancellation.
    void Deliver(T value) const {
        if (request.Done()) return;
        request.state->value = std::move(value);
        request.state->cancel = nullptr;
    }

private:
    Request<T> request;
};

}  // namespace orvale
