#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "runtime/core/main_queue.h"

namespace orvale {

// Keeps the threads of movie players, which outlive their movies so that closing one never holds a frame. Copies share
// the threads, and the last copy waits for them. Main loop only.
class MovieHost {
public:
    explicit MovieHost(MainQueue mainQueue) : queue(std::move(mainQueue)) {}

    const MainQueue& Queue() const { return queue; }

    void Launch(std::function<void()> work) const {
        std::erase_if(*threads, [](const std::future<void>& thread) {
            return thread.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
        threads->push_back(std::async(std::launch::async, std::move(work)));
    }

    // A movie fails when it has made no progress for this long while it should.
    std::chrono::milliseconds stallLimit = std::chrono::seconds(30);

private:
    MainQueue queue;
    std::shared_ptr<std::vector<std::future<void>>> threads = std::make_shared<std::vector<std::future<void>>>();
};

}  // namespace orvale
