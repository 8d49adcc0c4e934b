/*
 * Lets a signal handler do no more than set an atomic flag, which ordinary code then polls.
 */
#include "platform/device/stop_signals.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

namespace orvale {
namespace {

// A signal handler can reach nothing but a global.
std::atomic<bool> received = false;
// A handler may interrupt the very thread that holds a lock, so the flag must work without one.
static_assert(decltype(received)::is_always_lock_free);

void Handle(int number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    sigaction(number, &action, nullptr);
}

void HandleStopSignals(void (*handler)(int)) {
    for (const int number : {SIGINT, SIGTERM}) Handle(number, handler);
}

}  // namespace

StopSignals::StopSignals() {
    // Cleared before the handlers go in; the other way round, a signal arriving in between would
    // be lost.
    received = false;
    HandleStopSignals([](int) { received = true; });
    Handle(SIGPIPE, SIG_IGN);
}

StopSignals::~StopSignals() {
    HandleStopSignals(SIG_DFL);
}

bool StopSignals::Received() const {
    return received;
}

void StopSignals::Wait() const {
    while (!Received()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

}  // namespace orvale
