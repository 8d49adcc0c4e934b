#pragma once

#include <functional>
#include <memory>
#include <thread>

#include "runtime/core/main_queue.h"

namespace orvale {

// Where calls and cameras open and close their devices, which takes too long for a frame. Keep one for a whole world:
// it works in order, so a device is released before its next user asks for it, and its destructor waits for that work.
class MediaThread {
public:
    explicit MediaThread(MainQueue mainQueue);
    ~MediaThread();

    const MainQueue& Main() const { return main; }
    const MainQueue& Work() const { return work; }

private:
    void Run();

    MainQueue main;
    MainQueue work;
    bool stopping = false;
    std::thread thread;
};

// The main loop's handle to an object that is made, used and destroyed on the media thread.
template <class T>
class OnMediaThread {
public:
    template <class... Args>
    explicit OnMediaThread(const MediaThread& thread, Args... args) : work(thread.Work()) {
        work.Post([slot = slot, args...] { *slot = std::make_unique<T>(args...); });
    }
    OnMediaThread(const OnMediaThread&) = delete;
    OnMediaThread& operator=(const OnMediaThread&) = delete;
    ~OnMediaThread() {
        work.Post([slot = std::move(slot)] { slot->reset(); });
    }

    void Post(std::function<void(T&)> task) const {
        work.Post([slot = slot, task = std::move(task)] { task(**slot); });
    }

private:
    MainQueue work;
    std::shared_ptr<std::unique_ptr<T>> slot = std::make_shared<std::unique_ptr<T>>();
};

}  // namespace orvale
