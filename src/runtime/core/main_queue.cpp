/*
 * Post appends work under a mutex and wakes a waiter; Drain swaps the whole list out and runs it
 * with the mutex free.
 */
#include "runtime/core/main_queue.h"

#include <condition_variable>
#include <mutex>
#include <vector>

#include "runtime/core/guarded.h"

namespace orvale {

struct MainQueue::Shared {
    std::mutex mutex;
    std::condition_variable posted;
    std::vector<std::function<void()>> pending;
    bool closed = false;

    std::vector<std::function<void()>> Take() {
        std::lock_guard lock(mutex);
        // Work that posts while Drain runs it neither deadlocks nor extends that drain; it waits
        // for the next.
        return std::exchange(pending, {});
    }
};

MainQueue::MainQueue() : shared(std::make_shared<Shared>()) {}

void MainQueue::Post(std::function<void()> work) const {
    std::lock_guard lock(shared->mutex);
    if (shared->closed) return;
    shared->pending.push_back(std::move(work));
    shared->posted.notify_one();
}

void MainQueue::Drain() const {
    for (const auto& work : shared->Take()) Guarded("posted work", work);
}

void MainQueue::WaitForWork(std::chrono::milliseconds limit) const {
    std::unique_lock lock(shared->mutex);
    shared->posted.wait_for(lock, limit, [this] { return !shared->pending.empty(); });
}

void MainQueue::Close() const {
    {
        std::lock_guard lock(shared->mutex);
        shared->closed = true;
    }
    // Comes after closing, so that no Post can slip in behind it; the dropped work is destroyed
    // outside the lock.
    shared->Take();
}

}  // namespace orvale
