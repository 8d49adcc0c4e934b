#include "tests/support/lan_intruder.h"

#include <boost/endian/conversion.hpp>
#include <enet/enet.h>
#include <fcntl.h>

#include "runtime/core/contract.h"
#include "tests/support/class_account.h"

namespace orvale {
namespace {

constexpr std::size_t kChannels = 3;

// The programs that a test starts must not inherit its port.
ENetHost* CreateHost(const ENetAddress* address, std::size_t peers) {
    enet_initialize();
    ENetHost* host = enet_host_create(address, peers, kChannels, 0, 0);
    if (host) fcntl(host->socket, F_SETFD, FD_CLOEXEC);
    return host;
}

}  // namespace

RecordedLanExchange::RecordedLanExchange() {
    const LanChannel loopback{.host = 0x0100007F, .trainee = 0x0100007F};
    LanHandshake host(LanHandshake::Role::Host, ClassAccount::Key(), loopback);
    LanHandshake trainee(LanHandshake::Role::Trainee, ClassAccount::Key(), loopback);
    Bytes nothing;
    trainee.Open(nothing);
    host.Open(hostNonce);
    trainee.Take(hostNonce, traineeShare);
    host.Take(traineeShare, hostShare);
    const bool proven = trainee.Take(hostShare, traineeConfirmation) == LanHandshake::Verdict::Proven &&
                        host.Take(traineeConfirmation, nothing) == LanHandshake::Verdict::Proven;
    ORVALE_ASSERT(proven);
}

std::unique_ptr<LanIntruder> LanIntruder::Host(std::uint16_t port, const char* address) {
    ENetAddress local{0, port};
    enet_address_set_host_ip(&local, address);
    ENetHost* host = CreateHost(&local, 4);
    return host ? std::unique_ptr<LanIntruder>(new LanIntruder(host, true)) : nullptr;
}

std::unique_ptr<LanIntruder> LanIntruder::Client(std::uint16_t port, const char* from) {
    ENetAddress local{0, 0};
    enet_address_set_host_ip(&local, from);
    ENetHost* host = CreateHost(&local, 1);
    if (!host) return nullptr;
    ENetAddress address{0, port};
    enet_address_set_host_ip(&address, "127.0.0.1");
    enet_host_connect(host, &address, kChannels, 0);
    return std::unique_ptr<LanIntruder>(new LanIntruder(host, false));
}

LanIntruder::~LanIntruder() {
    enet_host_destroy(host);
}

bool LanIntruder::Service() {
    ENetEvent event;
    while (enet_host_service(host, &event, 1) > 0) {
        if (event.type == ENET_EVENT_TYPE_CONNECT) peer = event.peer;
        if (event.type == ENET_EVENT_TYPE_DISCONNECT && event.peer == peer) {
            peer = nullptr;
            dropped = true;
        }
        if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
        const ENetPacket& packet = *event.packet;
        if (packet.dataLength >= 2) {
            received.emplace_back(boost::endian::load_little_u16(packet.data),
                                  Bytes(packet.data + 2, packet.data + packet.dataLength));
        }
        enet_packet_destroy(event.packet);
    }
    return true;
}

bool LanIntruder::PoseAsHost(const std::vector<std::pair<std::uint16_t, Bytes>>& messages, const AccountKey& guess) {
    Service();
    if (!posing && IsConnected()) {
        // It shares the machine, and so the address, of the trainees that it lures.
        posing.emplace(LanHandshake::Role::Host, guess, LanChannel{peer->address.host, peer->address.host});
        Bytes nonce;
        posing->Open(nonce);
        SendPacket(nonce);
        for (const auto& [type, body] : messages) Send(type, body);
    }
    for (; posing && answered < received.size(); ++answered) {
        const auto& [type, body] = received[answered];
        Bytes packet(2), reply;
        boost::endian::store_little_u16(packet.data(), type);
        packet.insert(packet.end(), body.begin(), body.end());
        posing->Take(packet, reply);
        SendPacket(reply);
    }
    return true;
}

bool LanIntruder::Replay(const RecordedLanExchange& recorded) {
    Service();
    const std::vector<const Bytes*> own = listening
                                              ? std::vector{&recorded.hostNonce, &recorded.hostShare}
                                              : std::vector{&recorded.traineeShare, &recorded.traineeConfirmation};
    // A host speaks first.
    const std::size_t due = std::min(own.size(), received.size() + (listening ? 1 : 0));
    for (; IsConnected() && replayed < due; ++replayed) SendPacket(*own[replayed]);
    return true;
}

const AccountKey& LanIntruder::Guess() {
    static const AccountKey guess = AccountKey::Derive(ClassAccount::kUser, "a guess");
    return guess;
}

bool LanIntruder::HangUp() {
    Service();
    if (!peer) return true;
    enet_peer_disconnect_now(std::exchange(peer, nullptr), 0);
    ++hungUp;
    return true;
}

void LanIntruder::Send(std::uint16_t type, ByteView body) {
    Bytes bytes(2);
    boost::endian::store_little_u16(bytes.data(), type);
    bytes.insert(bytes.end(), body.begin(), body.end());
    SendPacket(bytes);
}

void LanIntruder::SendPacket(ByteView packet) {
    if (!peer || packet.empty()) return;
    enet_peer_send(peer, 0, enet_packet_create(packet.data(), packet.size(), ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(host);
}

}  // namespace orvale
