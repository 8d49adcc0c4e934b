#include "tests/support/stranger_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

#include "tests/support/local_room_server.h"
#include "tests/support/loopback_address.h"

namespace orvale {
namespace {

constexpr std::uint8_t kBinary = 2;
constexpr std::uint8_t kClose = 8;
constexpr std::uint8_t kPing = 9;
constexpr std::uint8_t kPong = 10;

}  // namespace

StrangerSocket::StrangerSocket(const std::string& source, std::uint16_t port) {
    descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in local = LoopbackAddress(source, 0);
    const sockaddr_in remote = LoopbackAddress("127.0.0.1", port);
    const int yes = 1;
    setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    if (bind(descriptor, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        connect(descriptor, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) != 0) {
        close(descriptor);
        descriptor = -1;
    }
}

StrangerSocket::StrangerSocket(StrangerSocket&& other) noexcept
    : descriptor(std::exchange(other.descriptor, -1)), ended(other.ended), closeReason(std::move(other.closeReason)) {}

StrangerSocket::~StrangerSocket() {
    if (descriptor >= 0) close(descriptor);
}

bool StrangerSocket::Upgrade(const std::string& path, const std::string& headers) {
    if (descriptor < 0) return false;
    const std::string request = "GET " + path +
                                " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                                "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n" +
                                headers + "\r\n";
    if (send(descriptor, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
        return false;
    }
    std::string answer;
    while (!answer.ends_with("\r\n\r\n")) {
        std::uint8_t byte = 0;
        if (!ReadExactly(&byte, 1, Milliseconds(10000))) return false;
        answer += static_cast<char>(byte);
    }
    return answer.starts_with("HTTP/1.1 101");
}

void StrangerSocket::SendBinary(ByteView payload) {
    SendFrame(kBinary, payload);
}

std::optional<Bytes> StrangerSocket::ReceiveBinary(Milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::optional<Frame> frame =
               ReceiveFrame(std::chrono::duration_cast<Milliseconds>(deadline - std::chrono::steady_clock::now()))) {
        if (frame->opcode == kBinary) return std::move(frame->payload);
    }
    return std::nullopt;
}

std::optional<std::string> StrangerSocket::AwaitClose(Milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        ReceiveFrame(std::chrono::duration_cast<Milliseconds>(deadline - std::chrono::steady_clock::now()));
    }
    if (!ended) return std::nullopt;
    return closeReason;
}

// Client frames are masked, here with a mask of zeros, which leaves the payload as it is.
void StrangerSocket::SendFrame(std::uint8_t opcode, ByteView payload) {
    Bytes frame{static_cast<std::uint8_t>(0x80 | opcode)};
    if (payload.size() < 126) {
        frame.push_back(static_cast<std::uint8_t>(0x80 | payload.size()));
    } else if (payload.size() <= 0xFFFF) {
        frame.insert(frame.end(), {0x80 | 126, static_cast<std::uint8_t>(payload.size() >> 8),
                                   static_cast<std::uint8_t>(payload.size())});
    } else {
        frame.push_back(0x80 | 127);
        for (int shift = 56; shift >= 0; shift -= 8)
            frame.push_back(static_cast<std::uint8_t>(payload.size() >> shift));
    }
    frame.insert(frame.end(), 4, 0);
    frame.insert(frame.end(), payload.begin(), payload.end());
    std::size_t sent = 0;
    while (descriptor >= 0 && sent < frame.size()) {
        const ssize_t count = send(descriptor, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) return;
        sent += static_cast<std::size_t>(count);
    }
}

std::optional<StrangerSocket::Frame> StrangerSocket::ReceiveFrame(Milliseconds limit) {
    if (ended || descriptor < 0) return std::nullopt;
    std::uint8_t head[2];
    if (!ReadExactly(head, 2, limit)) return std::nullopt;
    std::uint64_t size = head[1] & 0x7F;
    const int extra = size == 126 ? 2 : size == 127 ? 8 : 0;
    if (extra) {
        std::uint8_t length[8];
        if (!ReadExactly(length, extra, limit)) return std::nullopt;
        size = 0;
        for (int i = 0; i < extra; ++i) size = size << 8 | length[i];
    }
    Frame frame{static_cast<std::uint8_t>(head[0] & 0x0F), Bytes(size)};
    if (size && !ReadExactly(frame.payload.data(), size, limit)) return std::nullopt;
    if (frame.opcode == kPing) SendFrame(kPong, frame.payload);
    if (frame.opcode == kClose) {
        ended = true;
        if (frame.payload.size() > 2) closeReason.assign(frame.payload.begin() + 2, frame.payload.end());
        return std::nullopt;
    }
    return frame;
}

bool StrangerSocket::ReadExactly(std::uint8_t* into, std::size_t size, Milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (size > 0) {
        pollfd waiting{descriptor, POLLIN, 0};
        const auto left = std::chrono::duration_cast<Milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() < 0 || poll(&waiting, 1, static_cast<int>(left.count())) <= 0) return false;
        const ssize_t count = recv(descriptor, into, size, 0);
        if (count <= 0) {
            ended = true;
            return false;
        }
        into += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}

std::optional<RoomTable> AwaitRoomFrame(StrangerSocket& socket, RoomOperation operation) {
    while (const std::optional<Bytes> message = socket.ReceiveBinary()) {
        const std::optional<RoomFrame> frame = DecodeFrame(*message, kReplyLimits);
        if (frame && frame->operation == operation) return frame->head;
    }
    return std::nullopt;
}

Bytes GreetRooms(StrangerSocket& socket) {
    socket.SendBinary(EncodeFrame(
        {RoomOperation::Hello, {{"protocol", 1}, {"appId", LocalRoomServer::kAppId}, {"appVersion", "1.0"}}}));
    const std::optional<RoomTable> welcome = AwaitRoomFrame(socket, RoomOperation::Welcome);
    const Bytes* challenge = welcome ? welcome->GetBytes("challenge") : nullptr;
    return challenge ? *challenge : Bytes();
}

std::optional<int> EnterRoom(StrangerSocket& socket, const AccountKey& key, const std::string& name) {
    const Bytes challenge = GreetRooms(socket);
    const RoomOperation operation = RoomOperation::JoinOrCreateRoom;
    RoomTable head{{"name", name}};
    head.SetBytes("key", key.PublicKey(kRoomKeyPurpose));
    head.SetBytes("signature", key.Sign(kRoomKeyPurpose, AdmissionMessage(challenge, operation, name)));
    socket.SendBinary(EncodeFrame({operation, std::move(head)}));
    const std::optional<RoomTable> joined = AwaitRoomFrame(socket, RoomOperation::JoinedRoom);
    return joined ? joined->GetInt("actor") : std::nullopt;
}

}  // namespace orvale
