#include "tests/support/room_flooder.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace orvale {
namespace {

constexpr std::size_t kBatchBytes = 2 * 1000 * 1000;
constexpr std::size_t kMaxBatch = 200;
constexpr std::uint8_t kFloodCode = 57;
constexpr std::uint8_t kEchoCode = 0;
// A flooder that reconnects of its own accord would start each time with a full budget, were budgets kept per
// connection.
constexpr std::chrono::milliseconds kReconnectPeriod{200};

}  // namespace

RoomFlooder::RoomFlooder(RoomServiceSettings settings, std::string room, std::size_t eventSize)
    : thread([this, settings = std::move(settings), room = std::move(room), eventSize](const std::stop_token& stop) {
          Flood(settings, room, eventSize, stop);
      }) {}

std::optional<Closure> RoomFlooder::Ending() const {
    const std::lock_guard lock(mutex);
    return ending;
}

void RoomFlooder::Flood(const RoomServiceSettings& settings, const std::string& room, std::size_t eventSize,
                        const std::stop_token& stop) {
    const MainQueue queue;
    RoomClient client(queue);
    int inFlight = 0;
    bool over = false;
    client.onReady.Subscribe([&] { client.JoinRoom(room); });
    client.onJoinedRoom.Subscribe([&] { entered = true; });
    client.onEvent.Subscribe([&](const RoomEvent& event) { inFlight -= event.code == kEchoCode; });
    client.onDisconnected.Subscribe([&](const Closure& closure) {
        const std::lock_guard lock(mutex);
        ending = closure;
        over = true;
    });
    client.Connect(settings);

    RoomTable content;
    content.SetBytes("bytes", Bytes(eventSize, 0x5A));
    const std::size_t batch = std::clamp<std::size_t>(kBatchBytes / std::max<std::size_t>(eventSize, 1), 1, kMaxBatch);
    while (!stop.stop_requested() && !over) {
        queue.WaitForWork(std::chrono::milliseconds(1));
        queue.Drain();
        if (!client.InRoom() || inFlight >= 2) continue;
        for (std::size_t i = 0; i < batch; ++i) client.SendToOthers(kFloodCode, content);
        inFlight += client.SendTo(client.LocalPlayer().actor, kEchoCode, {});
    }
    client.Disconnect();
}

ReconnectFlood FloodByReconnecting(const MainQueue& queue, RoomClient& receiver, const RoomServiceSettings& settings,
                                   const std::string& room, int sockets, std::chrono::milliseconds duration) {
    using Clock = std::chrono::steady_clock;
    const std::int64_t before = receiver.Traffic().in.bytes;
    const std::size_t alone = receiver.Players().size();
    struct Socket {
        std::unique_ptr<RoomFlooder> flooder;
        Clock::time_point connected;
    };
    std::vector<Socket> flooders(sockets);
    ReconnectFlood flood;
    const Clock::time_point start = Clock::now();
    while (Clock::now() < start + duration) {
        for (auto& [flooder, connected] : flooders) {
            if (flooder && !flooder->Ending() && Clock::now() < connected + kReconnectPeriod) continue;
            flooder.reset();
            flooder = std::make_unique<RoomFlooder>(settings, room);
            connected = Clock::now();
            ++flood.connections;
        }
        queue.WaitForWork(std::chrono::milliseconds(2));
        queue.Drain();
    }
    flooders.clear();
    flood.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const Clock::time_point limit = Clock::now() + std::chrono::seconds(10);
    while (receiver.Players().size() > alone && Clock::now() < limit) {
        queue.WaitForWork(std::chrono::milliseconds(2));
        queue.Drain();
    }
    flood.relayedBytes = static_cast<double>(receiver.Traffic().in.bytes - before);
    return flood;
}

}  // namespace orvale
