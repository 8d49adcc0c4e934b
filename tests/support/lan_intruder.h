#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/lan/lan_handshake.h"
#include "runtime/core/bytes.h"

struct _ENetHost;
struct _ENetPeer;

namespace orvale {

// What two genuine ends under the class account's key said to each other on one connection on loopback, whole
// packets, as one who listened recorded it.
struct RecordedLanExchange {
    RecordedLanExchange();

    Bytes hostNonce, traineeShare, hostShare, traineeConfirmation;
};

// The other end of a LAN connection as an intruder plays it: it speaks ENet and the packets' wire form, but holds no
// classroom key. Nothing runs in the background; Service() it from the condition that a test waits for.
class LanIntruder {
public:
    // Listens, as a host of its own that a forged announcement points at.
    static std::unique_ptr<LanIntruder> Host(std::uint16_t port, const char* address = "0.0.0.0");
    // Connects to that port of 127.0.0.1, from the address given.
    static std::unique_ptr<LanIntruder> Client(std::uint16_t port, const char* from = "0.0.0.0");
    ~LanIntruder();

    // Takes what has arrived; true, so that it fits in a condition.
    bool Service();
    bool IsConnected() const { return peer != nullptr; }
    // It was connected, and the other end has let it go.
    bool WasDropped() const { return dropped; }

    // The type, then the body; on channel 0, which is reliable.
    void Send(std::uint16_t type, ByteView body = {});
    // A whole packet, type and all; nothing for none.
    void SendPacket(ByteView packet);

    // Services it as a host to whoever connects: its nonce, at once the messages, and then, in answer to the trainee's
    // share, the rest of the handshake as a host would make it under `guess`, which it takes for the classroom key.
    // True.
    bool PoseAsHost(const std::vector<std::pair<std::uint16_t, Bytes>>& messages, const AccountKey& guess = Guess());
    // A key of the class account under a password that is not its own.
    static const AccountKey& Guess();

    // Services it as a client that plays the trainee's half of a recorded exchange, or as a host that plays the
    // host's: each packet in its turn, as the other end's last one arrives. True.
    bool Replay(const RecordedLanExchange& recorded);

    // Services it as a host that lets whoever connects go at once, before any handshake. True.
    bool HangUp();
    // How many it let go so.
    int hungUp = 0;

    // What arrived, as its type and body.
    std::vector<std::pair<std::uint16_t, Bytes>> received;

private:
    LanIntruder(_ENetHost* host, bool listening) : host(host), listening(listening) {}

    _ENetHost* host;
    const bool listening;
    _ENetPeer* peer = nullptr;
    bool dropped = false;
    std::optional<LanHandshake> posing;
    std::size_t answered = 0;
    std::size_t replayed = 0;
};

}  // namespace orvale
