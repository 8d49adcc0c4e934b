/*
 * Takes each client from its hello through the lobby into a room and back out. Handle passes a
 * frame on by how far the client has come: to Greet without a realm, to HandleOutsideRoom without
 * a room, and otherwise to the room itself. A failure returned from any of these closes the
 * connection, while a refused entry is only answered. Clients hold plain pointers to their realm
 * and room, which stay valid because std::map does not move its elements. Enter and Leave keep the
 * rooms, the count of rooms per address and the lobby's list in step.
 */
#include "room_server/room_service.h"

#include "platform/crypto/account_key.h"
#include "platform/crypto/random.h"
#include "runtime/core/log.h"

namespace orvale {
namespace {

// So many that the room list still fits into one message.
constexpr std::size_t kMaxRooms = 2000;

// Nothing means that the client may enter. For a missing room only JoinRoom is refused, since the
// other two operations make it; for a present one CreateRoom is refused even if there is space.
std::optional<RoomRefusal> WhyRefuse(RoomOperation operation, const HostedRoom* room) {
    if (!room) return operation == RoomOperation::JoinRoom ? std::optional(RoomRefusal::NotFound) : std::nullopt;
    if (operation == RoomOperation::CreateRoom) return RoomRefusal::Exists;
    return room->IsFull() ? std::optional(RoomRefusal::Full) : std::nullopt;
}

}  // namespace

void RoomService::Opened(ClientConnection& connection) {
    clients.emplace(&connection, Client{connection});
}

// The connection must have been through Opened, or at() throws. Close does not call back into the
// service, so the client's entry is still there when this returns; Closed removes it later.
void RoomService::ReceivedBinary(ClientConnection& connection, ByteView message) {
    const Result<> handled = Handle(clients.at(&connection), message);
    if (handled) return;
    Log::Debug("Closing a room client: {}", handled.Failure().message);
    connection.Close(handled.Failure().message);
}

void RoomService::Closed(ClientConnection& connection) {
    Client& client = clients.at(&connection);
    // Leaving comes first, because Leave still uses the realm, which may be erased just below.
    if (client.room) Leave(client);
    if (Realm* realm = client.realm) {
        realm->lobby.erase(&connection);
        // The realm goes with its last client. The lookup ends before the erasure, as the version
        // used as key lies inside the element that is erased.
        if (--realm->clientCount == 0) realms.erase(realms.find(realm->version));
    }
    clients.erase(&connection);
}

Result<> RoomService::Handle(Client& client, ByteView message) {
    const std::optional<RoomFrame> frame = DecodeFrame(message, kRequestLimits);
    if (!frame) return Fail("malformed frame");
    if (!client.realm) return Greet(client, *frame);
    if (!client.room) return HandleOutsideRoom(client, *frame);
    // Leaving is handled here and not in the room, because it may destroy the room.
    if (frame->operation != RoomOperation::LeaveRoom) return client.room->Handle(client.actor, *frame);
    Leave(client);
    SendFrame(client.connection, {RoomOperation::LeftRoom});
    return {};
}

Result<> RoomService::Greet(Client& client, const RoomFrame& frame) {
    if (frame.operation != RoomOperation::Hello) return Fail("hello expected");
    if (frame.head.GetInt("protocol") != kRoomProtocolVersion) return Fail("unsupported protocol version");
    // A missing id fails as well, since an empty optional equals no text.
    if (frame.head.GetText("appId") != appId) return Fail("unknown application id");
    const std::string version = frame.head.GetText("appVersion").value_or("");
    // Clients of different versions never see each other's rooms or lobby. The first client of a
    // version makes its realm, and the count keeps it until the last one is gone.
    client.realm = &realms.try_emplace(version, Realm{version}).first->second;
    ++client.realm->clientCount;
    client.connection.SetStanding(Standing::Greeted);
    // Made anew for each connection and kept, since ProvenRoom checks later signatures against it.
    client.challenge = RandomBytes(kChallengeSize);
    RoomTable welcome;
    welcome.SetBytes("challenge", client.challenge);
    SendFrame(client.connection, {RoomOperation::Welcome, std::move(welcome)});
    return {};
}

Result<> RoomService::HandleOutsideRoom(Client& client, const RoomFrame& frame) {
    switch (frame.operation) {
        case RoomOperation::JoinLobby:
            // The list is sent at once, because AnnounceRooms runs only when a room is entered or
            // left. Joining twice leaves one entry in the set and sends the list again.
            client.realm->lobby.insert(&client.connection);
            client.connection.SetStanding(Standing::Joined);
            SendFrame(client.connection, {RoomOperation::JoinedLobby});
            client.connection.SendBinary(client.realm->RoomList(), Delivery::Reliable);
            return {};
        case RoomOperation::LeaveLobby: client.realm->lobby.erase(&client.connection); return {};
        case RoomOperation::CreateRoom:
        case RoomOperation::JoinRoom:
        case RoomOperation::JoinOrCreateRoom: return Enter(client, frame);
        default: return Fail("unexpected operation outside a room");
    }
}

Result<> RoomService::Enter(Client& client, const RoomFrame& frame) {
    const ServiceRoom wanted = RoomFromTable(frame.head);
    RoomPlayer player = PlayerFromTable(TableAt(frame.head, "player"));
    // Checked before anything is changed, so a failure leaves neither a room nor a count behind.
    if (!WithinLimits(wanted.name, wanted.properties) || !WithinLimits(player.nickname, player.properties)) {
        return Fail("a name or its properties are too large");
    }

    const std::optional<RoomId> id = ProvenRoom(client, frame, wanted.name);
    Realm& realm = *client.realm;
    const auto found = id ? realm.rooms.find(*id) : realm.rooms.end();
    const HostedRoom* present = found == realm.rooms.end() ? nullptr : &found->second;
    // Without a proven id the client learns only that it is not admitted, not whether such a room
    // exists. Past this check the id is known to hold a value.
    const std::optional<RoomRefusal> refusal =
        id ? WhyRefuse(frame.operation, present) : std::optional(RoomRefusal::NotAdmitted);
    if (refusal) {
        SendFrame(client.connection, {RoomOperation::Refused, {{"reason", *refusal}}});
        return {};
    }
    // Both limits concern only an entry that would make a room, so joining an existing one works
    // even when they are reached.
    if (!present && realm.rooms.size() >= kMaxRooms) return Fail("there are too many rooms");
    const std::string& address = client.connection.Address();
    if (!present && roomsMade[address] >= roomsPerAddress) return Fail("this address has made all the rooms it may");

    const int maxPlayers = std::clamp(wanted.maxPlayers, 1, kMaxRoomPlayers);
    client.roomId = *id;
    // Counted under the address that makes the room, which the room keeps as its maker, so that
    // Leave can take it off the same count.
    if (!present) ++roomsMade[address];
    // An existing room is returned as it is: the size and properties that a joining client sent
    // have no effect on it.
    client.room = &realm.rooms.try_emplace(*id, wanted.name, maxPlayers, wanted.properties, address).first->second;
    client.actor = client.room->Admit(client.connection, std::move(player));
    client.connection.SetStanding(Standing::Seated);
    // Taken out of the lobby before the announcement, so the client is not sent a list that it no
    // longer needs.
    realm.lobby.erase(&client.connection);
    realm.AnnounceRooms();
    return {};
}

// Empty unless the client has signed this entry, on this connection, with the key that it names.
std::optional<RoomService::RoomId> RoomService::ProvenRoom(const Client& client, const RoomFrame& frame,
                                                           const std::string& name) {
    const Bytes* publicKey = frame.head.GetBytes("key");
    const Bytes* signature = frame.head.GetBytes("signature");
    if (!publicKey || !signature) return std::nullopt;
    // The signature covers the challenge, the operation and the name. One given for joining
    // therefore does not serve for creating, nor for another room.
    const Bytes message = AdmissionMessage(client.challenge, frame.operation, name);
    if (!VerifySignature(*publicKey, message, *signature)) return std::nullopt;
    return RoomId{name, *publicKey};
}

void RoomService::Leave(Client& client) {
    // Cleared first, so that a later Closed does not leave the room a second time.
    HostedRoom& room = *std::exchange(client.room, nullptr);
    room.Remove(client.actor);
    client.connection.SetStanding(Standing::Joined);
    // The count goes down only when the room is empty, even if its maker left long before. Both
    // the maker and the room are read before the erasure, after which the reference is dead.
    if (room.IsEmpty()) {
        const auto made = roomsMade.find(room.Maker());
        if (--made->second == 0) roomsMade.erase(made);
        client.realm->rooms.erase(client.roomId);
    }
    client.realm->AnnounceRooms();
}

SharedBytes RoomService::Realm::RoomList() const {
    std::vector<RoomSummary> list;
    list.reserve(rooms.size());
    for (const auto& [id, room] : rooms) list.push_back(room.Summary());
    return std::make_shared<Bytes>(EncodeFrame({RoomOperation::RoomList, {{"rooms", ToJson(list)}}}));
}

// The list is encoded once and shared by the whole lobby, and not at all when nobody is there.
void RoomService::Realm::AnnounceRooms() const {
    if (lobby.empty()) return;
    const SharedBytes list = RoomList();
    for (ClientConnection* connection : lobby) connection->SendBinary(list, Delivery::Reliable);
}

}  // namespace orvale
