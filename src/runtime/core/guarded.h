#pragma once

#include <exception>

#include "runtime/core/log.h"

namespace orvale {

// Runs one piece of a frame, so that an exception costs that piece alone.
template <class Work>
void Guarded(const char* what, Work&& work) {
    try {
        work();
    } catch (const std::exception& exception) {
        Log::Error("Uncaught exception in {}: {}", what, exception.what());
    }
}

}  // namespace orvale
