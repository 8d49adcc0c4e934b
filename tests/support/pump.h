#pragma once

#include <chrono>
#include <functional>

#include "runtime/core/main_queue.h"

namespace orvale {

// Drains the queue until the condition holds; false when the limit passes first. The limit only bounds a failing
// test, so it is generous.
inline bool PumpUntil(const MainQueue& queue, const std::function<bool()>& condition,
                      std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        queue.WaitForWork(std::chrono::milliseconds(2));
        queue.Drain();
    }
    return true;
}

}  // namespace orvale
