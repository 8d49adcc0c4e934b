/*
 * Workers take jobs from one queue under a mutex and run them outside it. Shared values reach the
 * same queue through the freer, which has its own mutex and knows whether the jobs still live.
 */
#include "platform/device/background_jobs.h"

#include "runtime/core/guarded.h"

namespace orvale {

BackgroundJobs::BackgroundJobs(MainQueue queue, int workerCount) : queue(std::move(queue)) {
    freer->jobs = this;
    for (int index = 0; index < workerCount; ++index) {
        workers.emplace_back([this] {
            while (const auto job = WaitForJob()) Guarded("a background job", job);
        });
    }
}

BackgroundJobs::~BackgroundJobs() {
    {
        // Comes before closing, so that no free is queued after the last worker has gone; from
        // here on, values are freed by whoever lets them go.
        std::lock_guard lock(freer->mutex);
        freer->jobs = nullptr;
    }
    {
        std::lock_guard lock(mutex);
        closing = true;
    }
    changed.notify_all();
    for (std::thread& worker : workers) worker.join();
}

void BackgroundJobs::Enqueue(std::function<void()> job) {
    std::lock_guard lock(mutex);
    pending.push_back(std::move(job));
    changed.notify_one();
}

void BackgroundJobs::Free(Freer& freer, std::function<void()> free) {
    std::unique_lock lock(freer.mutex);
    if (freer.jobs) return freer.jobs->Enqueue(std::move(free));
    // Freeing may let go of another shared value and come back here on this thread, which would
    // deadlock on a held mutex.
    lock.unlock();
    free();
}

// Empty when the worker is to end.
std::function<void()> BackgroundJobs::WaitForJob() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return closing || !pending.empty(); });
    // Reached only while closing, so the workers empty the queue before they end.
    if (pending.empty()) return nullptr;
    auto job = std::move(pending.front());
    pending.pop_front();
    return job;
}

}  // namespace orvale
