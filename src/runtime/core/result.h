#pragma once

#include <fmt/format.h>

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "runtime/core/contract.h"

namespace orvale {

// An expected failure. The message names the call that failed and is fit for a log.
struct Error {
    std::string message;
};

template <class... Args>
Error Fail(fmt::format_string<Args...> format, Args&&... args) {
    return {fmt::format(format, std::forward<Args>(args)...)};
}

// A value, or the reason why there is none.
template <class T = void>
class [[nodiscard]] Result {
public:
    Result(T value) : outcome(std::move(value)) {}
    Result(Error error) : outcome(std::move(error)) {}

    explicit operator bool() const { return outcome.index() == 0; }
    T& operator*() & { return *operator->(); }
    const T& operator*() const& { return *operator->(); }
    T&& operator*() && { return std::move(*operator->()); }
    T* operator->() { return const_cast<T*>(std::as_const(*this).operator->()); }
    const T* operator->() const {
        ORVALE_ASSERT(outcome.index() == 0);
        return std::get_if<0>(&outcome);
    }
    T ValueOr(T fallback) const { return *this ? **this : std::move(fallback); }
    const Error& Failure() const { return std::get<1>(outcome); }

private:
    std::variant<T, Error> outcome;
};

// Success (`return {};`), or the reason for the failure.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error failure) : error(std::move(failure)) {}

    explicit operator bool() const { return !error; }
    const Error& Failure() const { return error.value(); }

private:
    std::optional<Error> error;
};

}  // namespace orvale
