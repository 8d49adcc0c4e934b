/*
 * Finds a room's player by actor number with a linear search, and puts a refusal into words.
 */
#include "platform/rooms/room.h"

#include <algorithm>

namespace orvale {

RoomPlayer* ServiceRoom::FindPlayer(int actor) {
    const auto found = std::ranges::find(players, actor, &RoomPlayer::actor);
    return found == players.end() ? nullptr : &*found;
}

const RoomPlayer* ServiceRoom::FindPlayer(int actor) const {
    // The other overload only searches, and its result becomes const again here.
    return const_cast<ServiceRoom*>(this)->FindPlayer(actor);
}

std::string_view ToString(RoomRefusal refusal) {
    switch (refusal) {
        case RoomRefusal::Exists: return "the room exists already";
        case RoomRefusal::NotFound: return "there is no such room";
        case RoomRefusal::Full: return "the room is full";
        case RoomRefusal::NotAdmitted: return "the account's key was not proven";
    }
    // Reached by a number outside the enumeration, such as 0.
    return "the service refused";
}

}  // namespace orvale
