#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/rooms/flow_limits.h"
#include "platform/rooms/room_client.h"

namespace orvale {

// A hostile member: on a thread of its own it enters the room and sends events of the given size to all the others as
// fast as the service takes them, until the service closes it or the flooder is destroyed. It keeps two batches in
// flight, each followed by an event to itself, so that its own queue never overflows before the service's does.
class RoomFlooder {
public:
    static constexpr std::size_t kEventSize = 100 * 1000;

    RoomFlooder(RoomServiceSettings settings, std::string room, std::size_t eventSize = kEventSize);
    // Whether it got into the room.
    bool Entered() const { return entered; }
    // How its connection ended, once it has.
    std::optional<Closure> Ending() const;

private:
    void Flood(const RoomServiceSettings& settings, const std::string& room, std::size_t eventSize,
               const std::stop_token& stop);

    std::atomic<bool> entered = false;
    mutable std::mutex mutex;
    std::optional<Closure> ending;
    std::jthread thread;
};

// What a receiver in the room got while `sockets` flooders of one address sent as fast as they could, each coming back
// at once whenever the service closed it, and reconnecting of its own accord five times a second besides.
struct ReconnectFlood {
    double relayedBytes = 0;
    double seconds = 0;
    int connections = 0;

    // Over what that many senders may send in that time, each with a budget of its own.
    double OverBudget(int sockets, const SendBudget& budget = {}) const {
        return relayedBytes / (sockets * (budget.bytesPerSecond * seconds + budget.burstBytes));
    }
};

// The receiver is in the room already; the flooders use its settings.
ReconnectFlood FloodByReconnecting(const MainQueue& queue, RoomClient& receiver, const RoomServiceSettings& settings,
                                   const std::string& room, int sockets, std::chrono::milliseconds duration);

}  // namespace orvale
