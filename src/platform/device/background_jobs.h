#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/core/main_queue.h"
#include "runtime/core/request.h"
#include "runtime/core/result.h"

namespace orvale {

// A few worker threads for decoding, encoding and bulk disk work. Jobs start in the order they were given; with one
// worker they also end in that order.
class BackgroundJobs {
public:
    explicit BackgroundJobs(MainQueue queue, int workerCount = 3);
    // Finishes every job that was given, so that no write is lost at exit.
    ~BackgroundJobs();

    // `job` runs on a worker, so it captures by value and leaves the world alone. It reports failure in its value,
    // usually a Result; an exception from a job that returns a Result becomes its failure, and from any other job is a
    // broken contract. The request of a job that returns nothing yields an empty Result<>. Jobs cannot be cancelled.
    template <class Job>
    auto Run(Job job) {
        using Value = decltype(Attempt(job));
        Completion<Value> completion;
        Enqueue([queue = queue, completion, job = std::make_shared<Job>(std::move(job))] {
            queue.Post([completion, value = std::make_shared<Value>(Attempt(*job))] {
                completion.Deliver(std::move(*value));
            });
        });
        return completion.GetRequest();
    }

    // For a job whose end nobody waits for. Unlike Run, from any thread.
    void Enqueue(std::function<void()> job);

    // Shares `value` and has a worker free it once its last owner, on whichever thread, lets go: freeing a picture of
    // a hundred megabytes takes longer than a frame has. Once the workers have ended, it is freed where it is let go.
    template <class T>
    std::shared_ptr<const T> ShareFreeingInBackground(T value) {
        return {new T(std::move(value)), [freer = freer](const T* owned) { Free(*freer, [owned] { delete owned; }); }};
    }
    // The same, with `companion` let go at once by the last owner, before the value is freed: a budget's share of
    // the value, say, which is then free for the next picture however busy the workers are.
    template <class T, class Companion>
    std::shared_ptr<const T> ShareFreeingInBackground(T value, Companion companion) {
        auto held = std::make_shared<Companion>(std::move(companion));
        return {new T(std::move(value)), [freer = freer, held = std::move(held)](const T* owned) mutable {
                    held.reset();
                    Free(*freer, [owned] { delete owned; });
                }};
    }

private:
    // Outlives the jobs for the owners of shared values.
    struct Freer {
        std::mutex mutex;
        BackgroundJobs* jobs = nullptr;
    };

    static void Free(Freer& freer, std::function<void()> free);
    template <class Job, class Returned = std::invoke_result_t<Job&>>
    static auto Attempt(Job& job) -> std::conditional_t<std::is_void_v<Returned>, Result<>, Returned> {
        try {
            if constexpr (std::is_void_v<Returned>) {
                job();
                return {};
            } else {
                return job();
            }
        } catch (const std::exception& exception) {
            if constexpr (std::is_void_v<Returned> || std::is_convertible_v<Error, Returned>) {
                return Fail("Background job: {}", exception.what());
            } else {
                BrokenContract(exception.what(), __FILE_NAME__, __LINE__);
            }
        }
    }

    std::function<void()> WaitForJob();

    MainQueue queue;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> pending;
    bool closing = false;
    std::vector<std::thread> workers;
    std::shared_ptr<Freer> freer = std::make_shared<Freer>();
};

}  // namespace orvale
