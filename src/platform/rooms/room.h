#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rooms/room_table.h"

namespace orvale {

constexpr int kMaxRoomPlayers = 50;
// Actor numbers start at 1, ascend in the order of entry, and are never reused while the room exists.
constexpr int kNoActor = 0;

struct RoomPlayer {
    int actor = kNoActor;
    std::string nickname;
    RoomTable properties;
};

struct RoomOptions {
    int maxPlayers = kMaxRoomPlayers;
    RoomTable properties;
};

// A room as its members see it. It is never empty, and its master is always one of its players.
struct ServiceRoom {
    std::string name;
    int maxPlayers = kMaxRoomPlayers;
    RoomTable properties;
    // By ascending actor number.
    std::vector<RoomPlayer> players;
    int master = kNoActor;

    RoomPlayer* FindPlayer(int actor);
    const RoomPlayer* FindPlayer(int actor) const;
};

// A room as the lobby lists it. Properties are for members only.
struct RoomSummary {
    std::string name;
    int playerCount = 0;
    int maxPlayers = 0;
    ORVALE_JSON_FIELDS(name, playerCount, maxPlayers);
};

struct RoomEvent {
    std::uint8_t code = 0;
    // Stamped by the service.
    int sender = kNoActor;
    RoomTable content;
};

// Why a room could not be created or joined. The numbers travel on the wire.
enum class RoomRefusal { Exists = 1, NotFound = 2, Full = 3, NotAdmitted = 4 };

std::string_view ToString(RoomRefusal refusal);

}  // namespace orvale
