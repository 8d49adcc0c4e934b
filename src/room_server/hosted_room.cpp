/*
 * Holds the state of one room and keeps its members' copies in step. Admit and Remove maintain the
 * list of players, the connections and the master; Handle takes a member's frame and either relays
 * it, applies it and broadcasts the outcome, or ignores it. A failed Result is for malformed or
 * oversized requests, while one that merely came too late succeeds without effect on the room.
 * Senders must be current members, since their entries are looked up without a check.
 */
#include "room_server/hosted_room.h"

namespace orvale {
namespace {

// Twice what a table can hold. The rest of a map's entries is left for the keys that a write displaces.
constexpr std::size_t kMaxKeysPerWrite = kMaxTableEntries / 2;

// The frame is encoded once, and the connections that it goes to share the same bytes.
SharedBytes Share(const RoomFrame& frame) {
    return std::make_shared<Bytes>(EncodeFrame(frame));
}

}  // namespace

void SendFrame(ClientConnection& connection, const RoomFrame& frame) {
    connection.SendBinary(Share(frame), Delivery::Reliable);
}

bool WithinLimits(const std::string& name, const RoomTable& properties) {
    return name.size() <= kMaxNameSize && Fits(properties);
}

HostedRoom::HostedRoom(std::string name, int maxPlayers, RoomTable properties, std::string maker)
    : room{std::move(name), maxPlayers, std::move(properties)}, maker(std::move(maker)) {}

RoomSummary HostedRoom::Summary() const {
    return {room.name, static_cast<int>(members.size()), room.maxPlayers};
}

int HostedRoom::Admit(ClientConnection& connection, RoomPlayer player) {
    const bool created = IsEmpty();
    const int actor = player.actor = nextActor++;
    // Sent before the newcomer joins members, so it goes to the others alone, and before player is
    // moved from.
    Broadcast({RoomOperation::PlayerEntered, PlayerToTable(player)});
    room.players.push_back(std::move(player));
    members.emplace(actor, &connection);
    // The master has to be set before the room is written to the table below, or the first member
    // would be told of none.
    if (created) room.master = actor;

    RoomTable head = RoomToTable(room);
    head.Set("actor", actor);
    head.Set("created", created);
    SendFrame(connection, {RoomOperation::JoinedRoom, std::move(head)});
    return actor;
}

void HostedRoom::Remove(int actor) {
    members.erase(actor);
    // Only the ledger of this player goes; the room's own lies under kNoActor.
    ledgers.erase(actor);
    std::erase_if(room.players, [&](const RoomPlayer& player) { return player.actor == actor; });
    // An empty room has nobody to tell and no front player to make master.
    if (IsEmpty()) return;
    // Players are appended as they enter, so the role passes to the one who has been there
    // longest. If 1 leaves 2 and 3, the master is 2, and the frame below says so without a
    // separate Master frame.
    if (room.master == actor) room.master = room.players.front().actor;
    Broadcast({RoomOperation::PlayerLeft, {{"actor", actor}, {"master", room.master}}});
}

// A request that names a player who is not there is no fault: that player may have left a moment ago.
Result<> HostedRoom::Handle(int sender, const RoomFrame& frame) {
    // Null when the frame names nobody who is present.
    RoomPlayer* named = room.FindPlayer(frame.head.GetInt("actor").value_or(kNoActor));
    switch (frame.operation) {
        case RoomOperation::Event: return Relay(sender, frame);
        case RoomOperation::RoomProperties: return SetProperties(sender, frame, nullptr);
        case RoomOperation::PlayerProperties: return named ? SetProperties(sender, frame, named) : Result<>();
        case RoomOperation::Nickname: return SetNickname(sender, frame.head);
        case RoomOperation::Master:
            if (named) SetMaster(named->actor);
            return {};
        default: return Fail("unexpected operation inside a room");
    }
}

Result<> HostedRoom::SetProperties(int sender, const RoomFrame& frame, RoomPlayer* player) {
    const RoomTable changes = TableAt(frame.head, "properties");
    // Checked before the ledger is touched, so a refused write changes nothing.
    if (changes.AsValue().size() > kMaxKeysPerWrite) return Fail("too many properties in one write");
    // A null player stands for the room itself, whose properties any member may write.
    if (player && player->actor != sender && room.master != sender) {
        Withdraw(sender, *player, changes);
        return {};
    }
    PropertyLedger& ledger = ledgers[player ? player->actor : kNoActor];
    // The others are sent what the ledger returns, not the request as it came.
    const RoomTable made = ledger.Write(player ? player->properties : room.properties, changes, sender);

    RoomTable head{{"sender", sender}, {"properties", made.AsValue()}};
    if (player) head.Set("actor", player->actor);
    Broadcast({frame.operation, std::move(head)});
    return {};
}

// A member writes its own properties, and only the master writes another's. A write that the master role has moved
// away from in the meantime is no fault: its writer alone is told the values that stand, which undoes it there.
void HostedRoom::Withdraw(int sender, const RoomPlayer& player, const RoomTable& changes) {
    RoomTable standing;
    for (const auto& [key, value] : changes) {
        const RoomValue* present = player.properties.Find(key);
        // Null tells the writer to drop a key that the player does not have. If it wrote a and b
        // while the player has only a = 5, it gets a = 5 and b = null.
        standing.Set(key, present ? *present : RoomValue(nullptr));
    }
    const RoomTable head{{"sender", sender}, {"actor", player.actor}, {"properties", standing.AsValue()}};
    SendFrame(*members.at(sender), {RoomOperation::PlayerProperties, head});
}

Result<> HostedRoom::SetNickname(int sender, const RoomTable& head) {
    const std::optional<std::string> nickname = head.GetText("nickname");
    if (!nickname || nickname->size() > kMaxNameSize) return Fail("the nickname is missing or too long");
    room.FindPlayer(sender)->nickname = *nickname;
    Broadcast({RoomOperation::Nickname, {{"actor", sender}, {"nickname", *nickname}}}, sender);
    return {};
}

void HostedRoom::SetMaster(int actor) {
    // Naming the present master again sends nothing.
    if (std::exchange(room.master, actor) != actor) Broadcast({RoomOperation::Master, {{"actor", actor}}});
}

Result<> HostedRoom::Relay(int sender, const RoomFrame& frame) {
    // A missing code becomes -1, so the one range check for 0 to 255 refuses it too.
    const int code = frame.head.GetInt("code").value_or(-1);
    if (!std::in_range<std::uint8_t>(code)) return Fail("the event's code is missing or out of range");
    if (frame.body.size() > kMaxEventContentSize) return Fail("the event is too large");

    // The head is built anew: the sender is the number that the room knows, whatever the client
    // wrote there, and its other fields are not passed on.
    const RoomFrame stamped{RoomOperation::Event, {{"code", code}, {"sender", sender}}, frame.body};
    const Delivery delivery = frame.head.GetBool("unreliable") == true ? Delivery::Unreliable : Delivery::Reliable;
    // Asks whether the field is there, not whether it is valid. An addressee that is no number or
    // has left gets the event dropped instead of sent to everybody. Unlike a broadcast, an event
    // addressed to its own sender does come back.
    if (!frame.head.Contains("actor")) {
        Broadcast(stamped, sender, delivery);
    } else if (const auto to = members.find(frame.head.GetInt("actor").value_or(kNoActor)); to != members.end()) {
        to->second->SendBinary(Share(stamped), delivery);
    }
    return {};
}

void HostedRoom::Broadcast(const RoomFrame& frame, int except, Delivery delivery) {
    const SharedBytes message = Share(frame);
    for (const auto& [actor, connection] : members) {
        if (actor != except) connection->SendBinary(message, delivery);
    }
}

}  // namespace orvale
