#include "platform/lan/enet_link.h"

#include <arpa/inet.h>
#include <enet/enet.h>
#include <enet/protocol.h>
#include <fcntl.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/c_handle.h"
#include "platform/lan/descriptor.h"
#include "platform/lan/lan_address.h"
#include "platform/lan/lan_handshake.h"
#include "platform/rooms/flow_limits.h"
#include "runtime/core/log.h"
#include "runtime/core/repeat_summary.h"

namespace orvale {
namespace {

using namespace std::chrono_literals;

// Proven connections: a full classroom, and as many again whose dead connections have yet to time out.
constexpr std::size_t kProvenSlots = 112;
constexpr int kSocketBufferSize = 4 * 1024 * 1024;
constexpr int kEventsPerTurn = 256;
// ENet resends and pings only while it is serviced.
constexpr std::chrono::milliseconds kServiceInterval = 15ms;
constexpr std::chrono::milliseconds kLinger = 500ms;
constexpr enet_uint32 kConnectLimitMs = 3000;
constexpr enet_uint32 kSilenceLimitMs = 8000;

// What ENet keeps: the proven, the unproven, and as many again of those that are being let go.
std::size_t PeersFor(const LanAdmission& admission) {
    return kProvenSlots + 2 * static_cast<std::size_t>(std::max(admission.unprovenSlots, 1));
}

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The fixed part of each command, and where in it the length of the data that follows is, if any does.
struct CommandLayout {
    std::size_t size = 0;
    std::size_t dataLengthAt = 0;
};

CommandLayout LayoutOf(std::uint8_t command) {
    switch (command & ENET_PROTOCOL_COMMAND_MASK) {
        case ENET_PROTOCOL_COMMAND_ACKNOWLEDGE: return {sizeof(ENetProtocolAcknowledge)};
        case ENET_PROTOCOL_COMMAND_CONNECT: return {sizeof(ENetProtocolConnect)};
        case ENET_PROTOCOL_COMMAND_VERIFY_CONNECT: return {sizeof(ENetProtocolVerifyConnect)};
        case ENET_PROTOCOL_COMMAND_DISCONNECT: return {sizeof(ENetProtocolDisconnect)};
        case ENET_PROTOCOL_COMMAND_PING: return {sizeof(ENetProtocolPing)};
        case ENET_PROTOCOL_COMMAND_SEND_RELIABLE:
            return {sizeof(ENetProtocolSendReliable), offsetof(ENetProtocolSendReliable, dataLength)};
        case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE:
            return {sizeof(ENetProtocolSendUnreliable), offsetof(ENetProtocolSendUnreliable, dataLength)};
        case ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED:
            return {sizeof(ENetProtocolSendUnsequenced), offsetof(ENetProtocolSendUnsequenced, dataLength)};
        case ENET_PROTOCOL_COMMAND_SEND_FRAGMENT:
        case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT:
            return {sizeof(ENetProtocolSendFragment), offsetof(ENetProtocolSendFragment, dataLength)};
        case ENET_PROTOCOL_COMMAND_BANDWIDTH_LIMIT: return {sizeof(ENetProtocolBandwidthLimit)};
        case ENET_PROTOCOL_COMMAND_THROTTLE_CONFIGURE: return {sizeof(ENetProtocolThrottleConfigure)};
        default: return {};
    }
}

std::uint16_t ReadBigEndian16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

// Whether a datagram asks ENet for a new connection: it is addressed to no peer yet and carries a connect command.
// Reading stops where ENet's does, at the first command that does not fit.
bool AsksToConnect(std::span<const std::uint8_t> datagram, bool checksummed) {
    if (datagram.size() < sizeof(enet_uint16)) return false;
    const std::uint16_t field = ReadBigEndian16(datagram, 0);
    const int peerId = field & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
    // ENet drops a compressed datagram, having no decompressor here.
    if (peerId != ENET_PROTOCOL_MAXIMUM_PEER_ID || (field & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) != 0) return false;
    std::size_t at = (field & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0 ? sizeof(ENetProtocolHeader)
                                                                        : offsetof(ENetProtocolHeader, sentTime);
    if (checksummed) at += sizeof(enet_uint32);
    while (at + sizeof(ENetProtocolCommandHeader) <= datagram.size()) {
        const std::uint8_t command = datagram[at];
        const CommandLayout layout = LayoutOf(command);
        if (layout.size == 0 || at + layout.size > datagram.size()) return false;
        if ((command & ENET_PROTOCOL_COMMAND_MASK) == ENET_PROTOCOL_COMMAND_CONNECT) return true;
        if (layout.dataLengthAt != 0) at += ReadBigEndian16(datagram, at + layout.dataLengthAt);
        at += layout.size;
    }
    return false;
}

using Host = CHandle<ENetHost, enet_host_destroy>;
using Packet = CHandle<ENetPacket, enet_packet_destroy>;

Result<Host> CreateHost(const ENetAddress* address, std::size_t peers) {
    if (enet_initialize() != 0) return Fail("enet_initialize failed");
    Host host(enet_host_create(address, peers, kLanChannels, 0, 0));
    if (!host) return Fail("enet_host_create: {}", std::strerror(errno));
    host->maximumPacketSize = kMaxLanPacketSize;
    host->maximumWaitingData = kMaxBacklog;
    fcntl(host->socket, F_SETFD, FD_CLOEXEC);
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, kSocketBufferSize);
    enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, kSocketBufferSize);
    return host;
}

// The packet counts towards the backlog until ENet is done with it.
Packet CreatePacket(const Bytes& bytes, int channel, std::size_t& backlog) {
    const enet_uint32 flags =
        channel == kReliableChannel ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
    Packet packet(enet_packet_create(bytes.data(), bytes.size(), flags));
    ORVALE_ASSERT(packet);
    backlog += BacklogCost(bytes.size());
    packet->userData = &backlog;
    packet->freeCallback = [](ENetPacket* done) {
        *static_cast<std::size_t*>(done->userData) -= BacklogCost(done->dataLength);
    };
    return packet;
}

class Worker : public EnetLink {
public:
    // With `connecting`, it is a trainee's end, at `ownAddress`; otherwise the host's, which holds its peers to the
    // budget while a client trusts its host.
    Worker(MainQueue queue, Host created, const AccountKey& key, int firstId, std::optional<SendBudget> budget,
           const LanAdmission& admission, ENetPeer* connecting = nullptr, std::uint32_t ownAddress = 0)
        : EnetLink(std::move(queue)),
          budget(budget),
          admission(admission),
          role(connecting ? LanHandshake::Role::Trainee : LanHandshake::Role::Host),
          key(key),
          ownAddress(ownAddress),
          slots(created->peerCount),
          host(std::move(created)),
          port(host->address.port),
          nextId(firstId) {
        if (connecting) SlotOf(connecting).id = firstId;
        if (!connecting) host->intercept = &Worker::Intercept;
        thread = std::jthread([this](const std::stop_token& stop) { Run(stop); });
    }
    ~Worker() override { Worker::Close(); }

    void Close() override {
        EnetLink::Close();
        thread.request_stop();
        waiter.Wake();
    }
    bool IsClosed() const override { return finished; }

    std::uint16_t Port() const override { return port; }

    void Send(int connectionId, std::shared_ptr<const Bytes> packet, int channel) override {
        Order({connectionId, std::move(packet), channel});
    }
    void Disconnect(int connectionId) override { Order({connectionId}); }

private:
    // With no packet, it is a disconnect.
    struct Command {
        int connectionId;
        std::shared_ptr<const Bytes> packet;
        int channel;
    };

    // What is known of the peer with the same index.
    struct Slot {
        std::optional<int> id;
        std::optional<SendAllowance> allowance;
        // Until both ends have proven the key; nothing else passes meanwhile.
        std::optional<LanHandshake> proving;
        std::chrono::steady_clock::time_point provingUntil;
        // When the host first saw its connect request waiting for an answer; the latest are not stamped yet.
        std::optional<std::chrono::steady_clock::time_point> requestedAt;
        // Both ends proved the key, and the connection was announced.
        bool proven = false;
        std::size_t unacknowledged = 0;
        std::atomic<std::size_t> undelivered = 0;
    };

    void Order(Command command) {
        const std::lock_guard lock(mutex);
        if (commands.empty()) waiter.Wake();
        commands.push_back(std::move(command));
    }

    void Run(const std::stop_token& stop) {
        serving = this;
        while (!stop.stop_requested()) {
            Obey();
            if (!Service()) waiter.Wait(host->socket, kServiceInterval);
            Expire();
            drops.Flush(SteadySeconds());
            ignored.Flush(SteadySeconds());
        }
        Obey();
        Linger();
        host.reset();
        finished = true;
    }

    void Obey() {
        std::unique_lock lock(mutex);
        const std::vector<Command> taken = std::exchange(commands, {});
        lock.unlock();
        for (const Command& command : taken) {
            const auto slot = std::ranges::find(slots, std::optional(command.connectionId), &Slot::id);
            if (slot == slots.end()) continue;
            ENetPeer* peer = &host->peers[slot - slots.begin()];
            if (command.packet) {
                if (!slot->proving) Transmit(peer, *command.packet, command.channel);
            } else {
                enet_peer_disconnect_later(peer, 0);
                Forget(peer);
            }
        }
    }

    void Transmit(ENetPeer* peer, const Bytes& bytes, int channel) {
        std::size_t& backlog = SlotOf(peer).unacknowledged;
        if (channel != kReliableChannel && backlog > kUnreliableBacklog) return;
        if (backlog > kMaxBacklog) return Drop(peer, "it fell too far behind");
        Packet packet = CreatePacket(bytes, channel, backlog);
        if (enet_peer_send(peer, channel, packet.get()) == 0) std::ignore = packet.release();
    }

    // True when there may be more to do at once.
    bool Service() {
        for (int i = 0; i < kEventsPerTurn; ++i) {
            ENetEvent event;
            if (enet_host_service(host.get(), &event, 0) <= 0) return false;
            if (event.type == ENET_EVENT_TYPE_CONNECT) Connected(event.peer);
            if (event.type == ENET_EVENT_TYPE_RECEIVE) Received(event.peer, Packet(event.packet));
            if (event.type == ENET_EVENT_TYPE_DISCONNECT) Lost(event.peer);
        }
        return true;
    }

    void Connected(ENetPeer* peer) {
        enet_peer_timeout(peer, 0, kSilenceLimitMs, kSilenceLimitMs);
        // ENet would answer jitter by dropping unreliable packets at random; the backlog decides that here.
        enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_SCALE, 0);
        if (role == LanHandshake::Role::Host && !Admit(peer)) return;
        Slot& slot = SlotOf(peer);
        if (budget) slot.allowance.emplace(*budget);
        const Result<LanChannel> channel = ChannelOf(peer);
        if (!channel) return Refuse(peer, channel.Failure().message);
        slot.proving.emplace(role, key, *channel);
        slot.provingUntil = std::chrono::steady_clock::now() + admission.handshakeLimit;
        Bytes opening;
        const LanHandshake::Verdict verdict = slot.proving->Open(opening);
        if (!opening.empty()) Transmit(peer, opening, kReliableChannel);
        if (verdict == LanHandshake::Verdict::Failed) Refuse(peer, slot.proving->Failure());
    }

    // The host listening on every address takes the one from which it answers the trainee.
    Result<LanChannel> ChannelOf(const ENetPeer* peer) const {
        if (role == LanHandshake::Role::Trainee) return LanChannel{.host = peer->address.host, .trainee = ownAddress};
        if (host->address.host != ENET_HOST_ANY) {
            return LanChannel{.host = host->address.host, .trainee = peer->address.host};
        }
        const Result<std::uint32_t> own = LocalLanAddressTowards(peer->address.host, peer->address.port);
        if (!own) return own.Failure();
        return LanChannel{.host = *own, .trainee = peer->address.host};
    }

    // ENet takes a peer for each connect request and keeps it until the client answers, or for seconds when it never
    // does; so the requests are held to the same shares as the connections proving the key, before ENet sees them.
    static int ENET_CALLBACK Intercept(ENetHost* host, ENetEvent*) {
        const std::span datagram(static_cast<const std::uint8_t*>(host->receivedData), host->receivedDataLength);
        if (!AsksToConnect(datagram, host->checksum != nullptr)) return 0;
        return serving->AdmitRequest(host->receivedAddress.host) ? 0 : 1;
    }

    // Whether ENet may take a connect request from that address. Requests waiting for an answer count as connections
    // proving the key. At the address's own limit, its oldest request gives way, since a real trainee answers at once
    // and only a stranger leaves one waiting; when the whole share is full, the address that holds the most of it
    // gives one up, unless the newcomer's holds as many.
    bool AdmitRequest(std::uint32_t address) {
        const auto unproven = [&](std::size_t i) { return HalfOpen(i) || slots[i].proving.has_value(); };
        const auto heldBy = [&](std::uint32_t from) { return HeldBy(from, unproven); };
        const int own = heldBy(address);
        if (own >= admission.unprovenPerAddress) {
            const std::optional<std::size_t> oldest = OldestRequest(address);
            if (!oldest) return Ignore(address, "too many connections from that address are proving the classroom key");
            LetGo(*oldest, "a newer one from that address took the place of one that went unanswered");
            return true;
        }
        int held = 0;
        std::optional<std::uint32_t> victim;
        int victimHeld = 0;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (!unproven(i)) continue;
            ++held;
            const int byVictim = heldBy(host->peers[i].address.host);
            if (byVictim > victimHeld) {
                victim = host->peers[i].address.host;
                victimHeld = byVictim;
            }
        }
        if (held < admission.unprovenSlots) return true;
        if (!victim || victimHeld <= own) return Ignore(address, "every slot for unproven connections is taken");
        if (const std::optional<std::size_t> oldest = OldestRequest(*victim)) {
            LetGo(*oldest, "its slot for an unproven connection went to a newcomer");
        } else if (const std::optional<std::size_t> handshake = OldestHandshake(*victim)) {
            Refuse(&host->peers[*handshake], "its slot for proving the classroom key went to a newcomer");
        } else {
            return Ignore(address, "every slot for unproven connections is taken");
        }
        return true;
    }

    // Of the slots that `counted` picks, those of that address.
    int HeldBy(std::uint32_t address, const auto& counted) const {
        int held = 0;
        for (std::size_t i = 0; i < slots.size(); ++i) held += counted(i) && host->peers[i].address.host == address;
        return held;
    }

    // ENet's peer is taken and waits for the client to answer.
    bool HalfOpen(std::size_t i) const {
        const ENetPeerState state = host->peers[i].state;
        return state >= ENET_PEER_STATE_CONNECTING && state <= ENET_PEER_STATE_CONNECTION_SUCCEEDED;
    }

    // Of those still waiting for the client's answer: one that has just come is about to be connected.
    std::optional<std::size_t> OldestRequest(std::uint32_t address) const {
        std::optional<std::size_t> oldest;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const ENetPeer& peer = host->peers[i];
            if (peer.state != ENET_PEER_STATE_ACKNOWLEDGING_CONNECT || peer.address.host != address) continue;
            if (!oldest || StampOf(i) < StampOf(*oldest)) oldest = i;
        }
        return oldest;
    }

    std::chrono::steady_clock::time_point StampOf(std::size_t i) const {
        return slots[i].requestedAt.value_or(std::chrono::steady_clock::time_point::max());
    }

    // Silently: a client that never answered is told nothing.
    void LetGo(std::size_t i, std::string reason) {
        Ignore(host->peers[i].address.host, std::move(reason));
        enet_peer_reset(&host->peers[i]);
        slots[i].requestedAt.reset();
    }

    std::optional<std::size_t> OldestHandshake(std::uint32_t address) const {
        std::optional<std::size_t> oldest;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (!slots[i].proving || host->peers[i].address.host != address) continue;
            if (!oldest || slots[i].provingUntil < slots[*oldest].provingUntil) oldest = i;
        }
        return oldest;
    }

    // Always false, for the request that is turned away.
    bool Ignore(std::uint32_t address, std::string reason) {
        ignored.Note(FormatLanAddress(address), std::move(reason), SteadySeconds());
        return false;
    }

    // Whether a newcomer may start its handshake. An address that keeps failing the proof waits first. When the
    // unproven share is full, the address let in most often lately gives up its oldest connection, unless the
    // newcomer's came as often: a stranger who comes back as fast as it can counts for more with every connection,
    // and a trainee, which came once, can be put out only by as many addresses again that come once each.
    bool Admit(ENetPeer* peer) {
        const auto now = std::chrono::steady_clock::now();
        const std::uint32_t address = peer->address.host;
        if (!failures.Admits(address, now)) {
            Refuse(peer, "that address failed to prove the classroom key too often");
            return false;
        }
        const auto proving = [&](std::size_t i) { return slots[i].proving.has_value(); };
        if (HeldBy(address, proving) >= admission.unprovenPerAddress) {
            Refuse(peer, "too many connections from that address are proving the classroom key");
            return false;
        }
        const double own = recent.Of(address, now);
        std::optional<std::size_t> victim;
        double victimCount = 0;
        int unproven = 0;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (!proving(i)) continue;
            ++unproven;
            const double count = recent.Of(host->peers[i].address.host, now);
            if (!victim || count > victimCount ||
                (count == victimCount && slots[i].provingUntil < slots[*victim].provingUntil)) {
                victim = i;
                victimCount = count;
            }
        }
        if (unproven >= admission.unprovenSlots) {
            if (!victim || victimCount <= own) {
                Refuse(peer, "every slot for proving the classroom key is taken");
                return false;
            }
            Refuse(&host->peers[*victim], "its slot for proving the classroom key went to a newcomer");
        }
        recent.Admitted(address, now);
        return true;
    }

    void Prove(ENetPeer* peer, const Packet& packet) {
        Slot& slot = SlotOf(peer);
        Bytes reply;
        const LanHandshake::Verdict verdict = slot.proving->Take({packet->data, packet->dataLength}, reply);
        if (!reply.empty()) Transmit(peer, reply, kReliableChannel);
        if (verdict == LanHandshake::Verdict::Failed) return Refuse(peer, slot.proving->Failure());
        if (verdict != LanHandshake::Verdict::Proven) return;
        slot.proving.reset();
        slot.proven = true;
        if (role == LanHandshake::Role::Host) failures.Proved(peer->address.host);
        // A trainee's end numbered its only connection at the start.
        const LanConnection connection{slot.id.value_or(nextId), FormatLanAddress(peer->address.host)};
        if (!slot.id) ++nextId;
        slot.id = connection.id;
        Deliver([connection](LanLink& link) { link.onConnected.Raise(connection); });
    }

    // The connecting end hears of it, in place of a disconnect; the host's tells of the client that it turned away,
    // but nothing of a connection that it never announced.
    void Refuse(ENetPeer* peer, std::string reason) {
        Slot& slot = SlotOf(peer);
        if (role == LanHandshake::Role::Host && slot.proving && slot.proving->TestedAGuess()) {
            failures.Failed(peer->address.host, std::chrono::steady_clock::now());
        }
        slot.proving.reset();
        if (const std::optional<int> id = std::exchange(slot.id, std::nullopt)) {
            Deliver([id, reason](LanLink& link) { link.onRefused.Raise(*id, reason); });
        } else if (role == LanHandshake::Role::Host) {
            Deliver([address = FormatLanAddress(peer->address.host), reason](LanLink& link) {
                link.onTurnedAway.Raise(address, reason);
            });
        }
        // A trainee's refusals are logged where they are heard of, summed up per host.
        if (role == LanHandshake::Role::Trainee) return Cut(peer);
        Drop(peer, reason);
    }

    // The other end hung up, or never answered. A host that a trainee has not seen prove the key counts as refused,
    // whatever it was, so that the trainee looks for the real one instead of coming back to it; a client that hangs
    // up unproven is turned away like one that failed, since a trainee whose key is not the host's leaves so.
    void Lost(ENetPeer* peer) {
        Slot& slot = SlotOf(peer);
        if (slot.proving) {
            slot.proving->Abandoned();
            return Refuse(peer, slot.proving->Failure());
        }
        if (role == LanHandshake::Role::Trainee && slot.id && !slot.proven) {
            return Refuse(peer, "no LAN host answered at that address");
        }
        Forget(peer);
    }

    void Expire() {
        const auto now = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (role == LanHandshake::Role::Host) ExpireRequest(i, now);
            if (slots[i].proving && slots[i].provingUntil < now) {
                Refuse(&host->peers[i], "the handshake did not finish in time");
            }
        }
    }

    // A request that is never answered would keep its peer for as long as ENet's own timeout; it is let go sooner.
    void ExpireRequest(std::size_t i, std::chrono::steady_clock::time_point now) {
        std::optional<std::chrono::steady_clock::time_point>& since = slots[i].requestedAt;
        if (!HalfOpen(i)) {
            since.reset();
        } else if (!since) {
            since = now;
        } else if (now - *since > admission.handshakeLimit) {
            LetGo(i, "it went unanswered");
        }
    }

    void Received(ENetPeer* peer, Packet packet) {
        Slot& slot = SlotOf(peer);
        if (slot.allowance) {
            if (const auto excess = slot.allowance->Spend(packet->dataLength)) return Drop(peer, *excess);
        }
        if (slot.proving) return Prove(peer, packet);
        if (!slot.id) return;
        if (slot.undelivered > kMaxBacklog) return Drop(peer, "it sends more than can be handled");
        slot.undelivered += BacklogCost(packet->dataLength);
        Deliver([&slot, id = *slot.id, bytes = Bytes(packet->data, packet->data + packet->dataLength)](LanLink& link) {
            slot.undelivered -= BacklogCost(bytes.size());
            link.onPacket.Raise(id, bytes);
        });
    }

    void Drop(ENetPeer* peer, std::string_view reason) {
        drops.Note(fmt::format("{}: {}", FormatLanAddress(peer->address.host), reason), {}, SteadySeconds());
        Cut(peer);
    }

    void Cut(ENetPeer* peer) {
        enet_peer_disconnect_now(peer, 0);
        Forget(peer);
    }

    void Forget(ENetPeer* peer) {
        SlotOf(peer).proving.reset();
        SlotOf(peer).proven = false;
        if (const std::optional<int> id = std::exchange(SlotOf(peer).id, std::nullopt)) {
            Deliver([id](LanLink& link) { link.onDisconnected.Raise(*id); });
        }
    }

    void Linger() {
        // Refuses newcomers.
        host->duplicatePeers = 0;
        const std::span peers(host->peers, host->peerCount);
        const auto isOpen = [](const ENetPeer& peer) { return peer.state != ENET_PEER_STATE_DISCONNECTED; };
        for (ENetPeer& peer : peers) enet_peer_disconnect_later(&peer, 0);
        const auto deadline = std::chrono::steady_clock::now() + kLinger;
        while (std::chrono::steady_clock::now() < deadline) {
            const bool more = Service();
            if (std::ranges::none_of(peers, isOpen)) return;
            if (!more) waiter.Wait(host->socket, kServiceInterval);
        }
        for (ENetPeer& peer : peers) enet_peer_disconnect_now(&peer, 0);
    }

    Slot& SlotOf(const ENetPeer* peer) { return slots[peer - host->peers]; }

    const std::optional<SendBudget> budget;
    const LanAdmission admission;
    ProofFailures failures{admission};
    RecentAdmissions recent;
    const LanHandshake::Role role;
    const AccountKey key;
    const std::uint32_t ownAddress;
    // Ahead of the host, whose packets point into it.
    std::vector<Slot> slots;
    Host host;
    const std::uint16_t port;
    int nextId;
    std::atomic<bool> finished = false;
    // A stranger can have its connections dropped as fast as it makes them.
    RepeatSummary drops{[](const std::string& addressAndReason, const std::string&, int count) {
        Log::Warning("Dropping the LAN connection to {}{}", addressAndReason,
                     count > 1 ? fmt::format(" ({} times)", count) : "");
    }};

    // A stranger can send connect requests as fast as it likes.
    RepeatSummary ignored{[](const std::string& address, const std::string& reason, int count) {
        Log::Warning("Turning away LAN connect requests from {}: {}{}", address, reason,
                     count > 1 ? fmt::format(" ({} times)", count) : "");
    }};
    // The worker whose host is being serviced on this thread, for ENet's callback, which carries no context.
    static thread_local Worker* serving;

    std::mutex mutex;
    std::vector<Command> commands;
    SocketWaiter waiter;
    std::jthread thread;
};

thread_local Worker* Worker::serving = nullptr;

}  // namespace

Result<std::unique_ptr<EnetLink>> EnetLink::Listen(MainQueue queue, const AccountKey& key, std::string_view address,
                                                   std::uint16_t port, int firstId, const LanAdmission& admission,
                                                   const SendBudget& budget) {
    const Result<std::uint32_t> number = ParseLanAddress(address);
    if (!number) return number.Failure();
    const ENetAddress local{*number, port};
    Result<Host> host = CreateHost(&local, PeersFor(admission));
    if (!host) return Fail("listening on {}:{}: {}", address, port, host.Failure().message);
    return std::unique_ptr<EnetLink>(
        std::make_unique<Worker>(std::move(queue), std::move(*host), key, firstId, budget, admission));
}

Result<std::unique_ptr<EnetLink>> EnetLink::Connect(MainQueue queue, const AccountKey& key, std::string_view address,
                                                    std::uint16_t port, int id) {
    const Result<std::uint32_t> number = ParseLanAddress(address);
    if (!number) return number.Failure();
    Result<Host> host = CreateHost(nullptr, 1);
    if (!host) return host.Failure();
    const Result<std::uint32_t> ownAddress = LocalLanAddressTowards(*number, port);
    if (!ownAddress) return ownAddress.Failure();
    const ENetAddress remote{*number, port};
    ENetPeer* peer = enet_host_connect(host->get(), &remote, kLanChannels, 0);
    if (!peer) return Fail("enet_host_connect failed");
    enet_peer_timeout(peer, 0, kConnectLimitMs, kConnectLimitMs);
    return std::unique_ptr<EnetLink>(std::make_unique<Worker>(std::move(queue), std::move(*host), key, id, std::nullopt,
                                                              LanAdmission{}, peer, *ownAddress));
}

}  // namespace orvale
