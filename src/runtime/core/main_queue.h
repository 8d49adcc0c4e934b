#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace orvale {

// The only road from another thread to the main loop. Copies share one queue; a world drains its own at the start of
// each frame.
class MainQueue {
public:
    MainQueue();

    // From any thread. Work runs in the order it was posted, and is dropped once the queue is closed.
    void Post(std::function<void()> work) const;

    // Runs what was posted before this call.
    void Drain() const;
    // Blocks until there is work or the time is up; for loops that have no frames to pace them.
    void WaitForWork(std::chrono::milliseconds limit) const;
    void Close() const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared;
};

}  // namespace orvale
