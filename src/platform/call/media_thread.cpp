/*
 * Runs posted tasks on one thread until the destructor's own task ends the loop.
 */
#include "platform/call/media_thread.h"

namespace orvale {

MediaThread::MediaThread(MainQueue mainQueue) : main(std::move(mainQueue)), thread([this] { Run(); }) {}

MediaThread::~MediaThread() {
    // Set on the media thread itself, so `stopping` needs no lock.
    work.Post([this] { stopping = true; });
    thread.join();
}

void MediaThread::Run() {
    while (!stopping) {
        work.WaitForWork(std::chrono::hours(1));
        work.Drain();
    }
    work.Close();
}

}  // namespace orvale
