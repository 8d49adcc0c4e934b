#pragma once

#include <cstdint>
#include <optional>

#include "platform/rooms/room.h"

// The frames between RoomClient and the room service, as docs/room-protocol.md describes them.
namespace orvale {

constexpr int kRoomProtocolVersion = 1;
constexpr std::size_t kMaxEventContentSize = 512 * 1024;
constexpr std::size_t kMaxTableEntries = 256;
// Of the random bytes that the service's welcome gives each connection to sign.
constexpr std::size_t kChallengeSize = 32;
// The use of the account's key whose signatures admit a member to a room.
constexpr std::string_view kRoomKeyPurpose = "room";

struct FrameLimits {
    std::size_t headSize;
    // Of lists and maps inside one another.
    int depth;
};

// The service gathers and wraps what clients send, so a client accepts more than it may send.
constexpr FrameLimits kRequestLimits{.headSize = 64 * 1024, .depth = 12};
constexpr FrameLimits kReplyLimits{.headSize = 1024 * 1024, .depth = 16};

enum class RoomOperation : std::uint8_t {
    // From a client.
    Hello = 1,
    JoinLobby = 2,
    LeaveLobby = 3,
    CreateRoom = 4,
    JoinRoom = 5,
    JoinOrCreateRoom = 6,
    LeaveRoom = 7,

    // From a member, and passed on by the service.
    RoomProperties = 16,
    PlayerProperties = 17,
    Nickname = 18,
    Master = 19,
    Event = 20,

    // From the service.
    Welcome = 32,
    JoinedLobby = 33,
    RoomList = 34,
    JoinedRoom = 35,
    Refused = 36,
    LeftRoom = 37,
    PlayerEntered = 38,
    PlayerLeft = 39,
};

struct RoomFrame {
    RoomOperation operation{};
    RoomTable head;
    // An event's encoded content, which the service passes on unread.
    ByteView body;
};

Bytes EncodeFrame(const RoomFrame& frame);
// The body is a view of the message.
std::optional<RoomFrame> DecodeFrame(ByteView message, const FrameLimits& limits);

Bytes EncodeTable(const RoomTable& table);
std::optional<RoomTable> DecodeTable(ByteView bytes, int maxDepth);

// Empty unless the key holds a map.
RoomTable TableAt(const RoomTable& table, const std::string& key);

// What a client signs to create or join a room: its connection's challenge, the operation and the room's name. A
// signature is therefore worthless on another connection, for another operation and for another room.
Bytes AdmissionMessage(ByteView challenge, RoomOperation operation, std::string_view name);

RoomTable PlayerToTable(const RoomPlayer& player);
RoomPlayer PlayerFromTable(const RoomTable& table);
RoomTable RoomToTable(const ServiceRoom& room);
ServiceRoom RoomFromTable(const RoomTable& table);

}  // namespace orvale
