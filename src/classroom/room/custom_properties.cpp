/*
 * Reads and changes single keys in the property tables of the room and its players. A change
 * copies the present table, sets the key in the copy and sends the whole copy to the room service,
 * so the other keys go out with the values they had.
 */
#include "classroom/room/custom_properties.h"

#include "classroom/network_utility.h"
#include "runtime/core/numbers.h"

namespace orvale::inline Brookvane::inline Network::PhotonCustomPropertiesManager {
namespace {

using namespace PhotonCustomPropertiesConst;

constexpr int kNoRequest = -1;

const RoomTable* TableOf(PropertyKind kind, int actor) {
    const RoomClient& client = RoomService();
    if (kind == KIND_ROOM) return client.InRoom() ? &client.CurrentRoom()->properties : nullptr;
    const RoomPlayer* player = kind == KIND_PLAYER ? &client.LocalPlayer() : client.FindPlayer(actor);
    return player ? &player->properties : nullptr;
}

void Publish(PropertyKind kind, int actor, RoomTable table, const std::string& key, RoomValue value) {
    table.Set(key, std::move(value));
    switch (kind) {
        case KIND_ROOM: RoomService().SetRoomProperties(table); break;
        case KIND_PLAYER: RoomService().SetLocalProperties(table); break;
        case KIND_PLAYER_OTHER: RoomService().SetPlayerProperties(actor, table); break;
    }
}

}  // namespace

void Entry(PropertyKind kind, const std::string& key, const std::string& value, int actor) {
    const RoomTable* table = TableOf(kind, actor);
    if (!table) return;
    // Text that is no integer is stored under "ChangeHost" as -1, the same as an erased request:
    // "7" gives 7, "abc" gives -1.
    Publish(kind, actor, *table, key,
            key == TAG_CHANGE_HOST ? RoomValue(ParseInt(value).value_or(kNoRequest)) : RoomValue(value));
}

void Erase(PropertyKind kind, const std::string& key, int actor) {
    const RoomTable* table = TableOf(kind, actor);
    if (!table || !table->Contains(key)) return;
    Publish(kind, actor, *table, key, key == TAG_CHANGE_HOST ? RoomValue(kNoRequest) : RoomValue());
}

RoomTable RoomProperties() {
    const RoomTable* table = TableOf(KIND_ROOM, kNoActor);
    return table ? *table : RoomTable();
}

std::optional<int> ChangeHostOf(const RoomTable& properties) {
    const std::optional<int> actor = properties.GetInt(TAG_CHANGE_HOST);
    // A missing key is already nullopt and passes through, -1 turns into nullopt, and 7 stays 7.
    return actor == kNoRequest ? std::nullopt : actor;
}

}  // namespace orvale::inline Brookvane::inline Network::PhotonCustomPropertiesManager
