#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/crypto/account_key.h"
#include "platform/rooms/room_protocol.h"
#include "runtime/core/bytes.h"

namespace orvale {

// A WebSocket client made by hand, blocking, on a loopback address of its own choosing (127.0.0.2, say), so that a
// test can play one address that crowds the service while the class connects from another. It answers pings.
class StrangerSocket {
public:
    using Milliseconds = std::chrono::milliseconds;

    // Connects over TCP; Connected() tells whether that worked.
    StrangerSocket(const std::string& source, std::uint16_t port);
    StrangerSocket(StrangerSocket&& other) noexcept;
    StrangerSocket& operator=(StrangerSocket&& other) = delete;
    ~StrangerSocket();

    bool Connected() const { return descriptor >= 0; }
    // Asks for the upgrade to a WebSocket at that path, with extra header lines ending in CRLF each; false when the
    // service refuses or closes instead.
    bool Upgrade(const std::string& path = "/rooms", const std::string& headers = {});

    void SendBinary(ByteView payload);
    // The next binary message; nothing once the socket has closed or the limit passes.
    std::optional<Bytes> ReceiveBinary(Milliseconds limit = Milliseconds(10000));
    // The reason in the service's close frame, once it has closed; nothing when the limit passes first. A socket
    // that the service dropped without a close frame gives an empty reason.
    std::optional<std::string> AwaitClose(Milliseconds limit = Milliseconds(10000));

private:
    struct Frame {
        std::uint8_t opcode;
        Bytes payload;
    };

    void SendFrame(std::uint8_t opcode, ByteView payload);
    std::optional<Frame> ReceiveFrame(Milliseconds limit);
    bool ReadExactly(std::uint8_t* into, std::size_t size, Milliseconds limit);

    int descriptor = -1;
    bool ended = false;
    std::string closeReason;
};

// The room protocol over such a socket. The next frame of that operation; nothing once the socket has closed.
std::optional<RoomTable> AwaitRoomFrame(StrangerSocket& socket, RoomOperation operation);
// Says hello, and returns the challenge of the welcome.
Bytes GreetRooms(StrangerSocket& socket);
// Says hello and enters the room of that name and key, making it when it is not there, and returns its actor number;
// nothing when the service will not have it.
std::optional<int> EnterRoom(StrangerSocket& socket, const AccountKey& key, const std::string& name);

}  // namespace orvale
