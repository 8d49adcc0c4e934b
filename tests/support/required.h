#pragma once

#include <stdexcept>

#include "runtime/core/result.h"

namespace orvale {

// For what a fixture cannot do without: a failure is thrown, which fails the test with its message.
template <class T>
T Required(Result<T> result) {
    if (!result) throw std::runtime_error(result.Failure().message);
    return std::move(*result);
}

}  // namespace orvale
