/*
 * Speaks the room protocol over a WebSocket and keeps a local copy of the room. A request checks
 * the state, moves it on and sends a frame; the reply comes through Receive, which picks its
 * handler by whether `room` is set. Property writes change the copy at once and wait in
 * `unconfirmed` until the service sends them back. Subscribers may destroy the client or change
 * its state, so code that has more to do after raising an event first checks a Ref and, where it
 * matters, the state.
 */
#include "platform/rooms/room_client.h"

#include "platform/rooms/room_protocol.h"
#include "runtime/core/guarded.h"
#include "runtime/core/log.h"
#include "runtime/core/numbers.h"

namespace orvale {
namespace {

// An Event frame counts in both pairs of totals, so the difference between them is the protocol's
// own traffic.
void Count(RoomTraffic::Flow& flow, const RoomFrame& frame, std::size_t size) {
    ++flow.frames;
    flow.bytes += size;
    if (frame.operation != RoomOperation::Event) return;
    ++flow.messages;
    flow.messageBytes += size;
}

// A table that is written back whole holds other members' entries too, which must not follow the writer elsewhere.
RoomTable NewsIn(const RoomTable& written, const RoomTable& known) {
    RoomTable news;
    for (const auto& [key, value] : written) {
        // Against known {a: 1, b: 2}, a written {a: 1, b: 3, c: 4} leaves b and c as news.
        const RoomValue* present = known.Find(key);
        if (!present || *present != value) news.Set(key, value);
    }
    return news;
}

}  // namespace

using enum RoomClientState;

std::string_view ToString(RoomClientState state) {
    switch (state) {
        case Disconnected: return "Disconnected";
        case Connecting: return "Connecting";
        case Connected: return "Connected";
        case JoiningLobby: return "JoiningLobby";
        case InLobby: return "InLobby";
        case JoiningRoom: return "JoiningRoom";
        case InRoom: return "InRoom";
        case LeavingRoom: return "LeavingRoom";
        case Disconnecting: return "Disconnecting";
    }
    return {};
}

RoomClient::RoomClient(MainQueue queue) : queue(std::move(queue)) {}

RoomClient::~RoomClient() = default;

bool RoomClient::Connect(RoomServiceSettings settings) {
    if (state != Disconnected) return false;
    state = Connecting;
    traffic = {};
    // The key stays with the client, because Enter signs with it on each later attempt to get into
    // a room.
    key = std::exchange(settings.key, {});
    // A challenge belongs to one connection; Welcome brings the next.
    challenge.clear();
    socket = std::make_unique<WebSocket>(queue, settings.socket);
    // The settings end with this call, so the handler keeps copies of what Hello needs.
    socket->onOpened.Subscribe([this, appId = settings.appId, appVersion = settings.appVersion] {
        Send(
            {RoomOperation::Hello, {{"protocol", kRoomProtocolVersion}, {"appId", appId}, {"appVersion", appVersion}}});
    });
    socket->onBinary.Subscribe([this](const Bytes& message) { Receive(message); });
    socket->onClosed.Subscribe([this](const Closure& closure) { Closed(closure); });
    return true;
}

// Only starts the closing. The room and the socket are released in Closed, once the socket reports
// its end.
void RoomClient::Disconnect() {
    if (state == Disconnected) return;
    state = Disconnecting;
    socket->Close();
}

bool RoomClient::IsConnected() const {
    return state != Disconnected && state != Connecting && state != Disconnecting;
}

bool RoomClient::IsReady() const {
    return IsReadyOutsideRoom() || InRoom();
}

bool RoomClient::IsReadyOutsideRoom() const {
    return state == Connected || state == InLobby;
}

int RoomClient::Ping() const {
    // The socket exists in every state that IsConnected accepts; after Closed it is null.
    return IsConnected() ? TruncateToInt(socket->RoundTrip().count()) : 0;
}

bool RoomClient::JoinLobby() {
    if (!IsReadyOutsideRoom()) return false;
    state = JoiningLobby;
    return Send({RoomOperation::JoinLobby});
}

bool RoomClient::LeaveLobby() {
    if (state != InLobby) return false;
    state = Connected;
    // The service sends no answer to this request, so the state changes at once and the event goes
    // through the queue. The client may be gone by the time it runs, which the Ref reveals.
    queue.Post([client = Ref(this)] {
        if (client) client->onLeftLobby.Raise();
    });
    return Send({RoomOperation::LeaveLobby});
}

bool RoomClient::CreateRoom(const std::string& name, const RoomOptions& options) {
    return Enter(RoomOperation::CreateRoom, name, options);
}

bool RoomClient::JoinRoom(const std::string& name) {
    // Enter builds the same head for all three operations, so a plain join sends default options
    // along.
    return Enter(RoomOperation::JoinRoom, name, {});
}

bool RoomClient::JoinOrCreateRoom(const std::string& name, const RoomOptions& options) {
    return Enter(RoomOperation::JoinOrCreateRoom, name, options);
}

bool RoomClient::Enter(RoomOperation operation, const std::string& name, const RoomOptions& options) {
    if (!IsReadyOutsideRoom()) return false;
    // Refused goes back to this state, and ReceiveOutsideRoom uses it to tell whether the lobby's
    // room lists are still wanted.
    stateBeforeJoin = std::exchange(state, JoiningRoom);
    RoomTable head{{"name", name},
                   {"maxPlayers", options.maxPlayers},
                   {"properties", options.properties.AsValue()},
                   {"player", PlayerToTable(self).AsValue()}};
    // Without a key the service refuses, and the refusal comes the usual way.
    if (!key.Empty()) {
        head.SetBytes("key", key.PublicKey(kRoomKeyPurpose));
        // The signature is made over this connection's challenge, the operation and the room's
        // name, so it stands for this one request.
        head.SetBytes("signature", key.Sign(kRoomKeyPurpose, AdmissionMessage(challenge, operation, name)));
    }
    return Send({operation, std::move(head)});
}

bool RoomClient::LeaveRoom() {
    if (!InRoom()) return false;
    // `room` stays set until LeftRoom arrives, so frames already on their way still go to
    // ReceiveInRoom, which drops them.
    state = LeavingRoom;
    return Send({RoomOperation::LeaveRoom});
}

const RoomPlayer* RoomClient::Master() const {
    return InRoom() ? room->FindPlayer(room->master) : nullptr;
}

const RoomPlayer* RoomClient::FindPlayer(int actor) const {
    return InRoom() ? room->FindPlayer(actor) : nullptr;
}

std::span<const RoomPlayer> RoomClient::Players() const {
    return InRoom() ? room->players : std::span<const RoomPlayer>();
}

const RoomPlayer& RoomClient::LocalPlayer() const {
    // The local player is found for certain: Joined refuses a room without it, and ReceiveInRoom
    // refuses a PlayerLeft that names it.
    return InRoom() ? *room->FindPlayer(localActor) : self;
}

bool RoomClient::IsMaster() const {
    return InRoom() && room->master == localActor;
}

void RoomClient::SetNickname(std::string nickname) {
    // `self` outlives the room and goes into the head of the next Enter.
    self.nickname = std::move(nickname);
    if (!InRoom()) return;
    room->FindPlayer(localActor)->nickname = self.nickname;
    Send({RoomOperation::Nickname, {{"nickname", self.nickname}}});
}

void RoomClient::SetLocalProperties(const RoomTable& changes) {
    if (InRoom()) {
        SetPlayerProperties(localActor, changes);
    } else {
        self.properties.Merge(changes);
    }
}

bool RoomClient::SetRoomProperties(const RoomTable& changes) {
    if (!InRoom()) return false;
    // Writes to the room are filed under kNoActor, which no player can have, as actor numbers
    // start at 1.
    const RoomTable& written = unconfirmed[kNoActor].emplace_back(changes);
    room->properties.Merge(written);
    return Send({RoomOperation::RoomProperties, {{"properties", written.AsValue()}}});
}

bool RoomClient::SetPlayerProperties(int actor, const RoomTable& changes) {
    // Members may write their own properties, and the master those of everyone. FindPlayer gives
    // null outside a room, so that case ends here too.
    if (!FindPlayer(actor) || (actor != localActor && !IsMaster())) return false;
    const RoomTable& written = unconfirmed[actor].emplace_back(changes);
    RoomTable& cached = room->FindPlayer(actor)->properties;
    // This has to come before the merge into `cached`; afterwards nothing written would differ
    // from it, and `self` would miss the change.
    if (actor == localActor) self.properties.Merge(NewsIn(written, cached));
    cached.Merge(written);
    return Send({RoomOperation::PlayerProperties, {{"actor", actor}, {"properties", written.AsValue()}}});
}

bool RoomClient::RequestMaster(int actor) {
    // Unlike a property write, this changes nothing locally. The master moves when the service's
    // Master frame arrives.
    return FindPlayer(actor) && Send({RoomOperation::Master, {{"actor", actor}}});
}

bool RoomClient::SendToOthers(std::uint8_t code, const RoomTable& content, Delivery delivery) {
    return SendEvent({{"code", code}}, content, delivery);
}

bool RoomClient::SendTo(int actor, std::uint8_t code, const RoomTable& content, Delivery delivery) {
    // The actor in the head is what sets a message to one member apart from one to all others.
    return SendEvent({{"code", code}, {"actor", actor}}, content, delivery);
}

bool RoomClient::SendEvent(RoomTable head, const RoomTable& content, Delivery delivery) {
    if (!InRoom()) return false;
    const Bytes body = EncodeTable(content);
    if (body.size() > kMaxEventContentSize) {
        Log::Error("A room event of {} bytes is too long to send", body.size());
        return false;
    }
    // The service learns from the head that it may drop the message, while the socket is told
    // through the `delivery` argument.
    if (delivery == Delivery::Unreliable) head.Set("unreliable", true);
    return Send({RoomOperation::Event, std::move(head), body}, delivery);
}

bool RoomClient::Send(const RoomFrame& frame, Delivery delivery) {
    Bytes encoded = EncodeFrame(frame);
    // The size must be taken before the bytes are moved into the socket.
    Count(traffic.out, frame, encoded.size());
    return socket->SendBinary(std::move(encoded), delivery);
}

void RoomClient::Receive(const Bytes& message) {
    const std::optional<RoomFrame> frame = DecodeFrame(message, kReplyLimits);
    if (frame) Count(traffic.in, *frame, message.size());
    // A handler returns false for a frame that does not fit the state or the room, and that ends
    // the connection just as an undecodable frame does. After true nothing of the client is
    // touched, since a subscriber may have destroyed it.
    if (frame && (room ? ReceiveInRoom(*frame) : ReceiveOutsideRoom(*frame))) return;
    Closed({CloseCause::Lost, "the service broke the protocol"});
}

bool RoomClient::ReceiveOutsideRoom(const RoomFrame& frame) {
    const RoomOperation operation = frame.operation;
    if (operation == RoomOperation::Welcome && state == Connecting) {
        if (const Bytes* given = frame.head.GetBytes("challenge")) challenge = *given;
        BecomeReady(onConnected);
    } else if (operation == RoomOperation::JoinedLobby && state == JoiningLobby) {
        state = InLobby;
        onJoinedLobby.Raise();
    } else if (operation == RoomOperation::RoomList) {
        std::vector<RoomSummary> rooms;
        if (const RoomValue* list = frame.head.Find("rooms")) FromJson(*list, rooms);
        // A list can cross with a request that changes the state, so one that comes at another
        // time is dropped and not treated as a breach.
        if (state == InLobby || (state == JoiningRoom && stateBeforeJoin == InLobby)) onRoomList.Raise(rooms);
    } else if (operation == RoomOperation::Refused && state == JoiningRoom) {
        Refused(frame.head);
    } else {
        return operation == RoomOperation::JoinedRoom && state == JoiningRoom && Joined(frame.head);
    }
    return true;
}

bool RoomClient::ReceiveInRoom(const RoomFrame& frame) {
    if (state == LeavingRoom) {
        if (frame.operation != RoomOperation::LeftRoom) return true;
        // The room goes first, so that a subscriber to onLeftRoom already finds the client outside
        // and can enter another.
        room.reset();
        BecomeReady(onLeftRoom);
        return true;
    }
    // A head without an actor yields kNoActor, which matches no player; operations that need one
    // then fail.
    const int actor = frame.head.GetInt("actor").value_or(kNoActor);
    RoomPlayer* player = room->FindPlayer(actor);
    switch (frame.operation) {
        case RoomOperation::Event: EventArrived(frame); return true;
        case RoomOperation::RoomProperties: PropertiesChanged(frame.head, nullptr); return true;
        case RoomOperation::PlayerProperties:
            if (player) PropertiesChanged(frame.head, player);
            return player != nullptr;
        case RoomOperation::Nickname:
            if (player) player->nickname = frame.head.GetText("nickname").value_or("");
            return player != nullptr;
        case RoomOperation::PlayerEntered:
            // Players are in ascending order, so the last has the highest number: after 1, 2 and 5
            // a newcomer must have at least 6. This also rules out duplicates.
            if (actor <= room->players.back().actor) return false;
            // Subscribers get a copy, because they may cause the player list to change or vanish
            // while the event runs.
            onPlayerEntered.Raise(RoomPlayer(room->players.emplace_back(PlayerFromTable(frame.head))));
            return true;
        case RoomOperation::PlayerLeft: return player && actor != localActor && PlayerLeft(frame.head);
        case RoomOperation::Master: return ChangeMaster(actor);
        default: return false;
    }
}

bool RoomClient::Joined(const RoomTable& head) {
    ServiceRoom joined = RoomFromTable(head);
    localActor = head.GetInt("actor").value_or(kNoActor);
    // Both must be present before the room is accepted, as LocalPlayer and Master rely on finding
    // them.
    if (!joined.FindPlayer(localActor) || !joined.FindPlayer(joined.master)) return false;
    room = std::move(joined);
    // Actor numbers start again in each room, so writes left from the last one would be taken for
    // those of other players here.
    unconfirmed.clear();
    // The bare name would find the method InRoom here.
    state = RoomClientState::InRoom;
    // Comes before the events, so that their subscribers see the local player as it is now.
    CatchUpOnSelf();

    const Ref<RoomClient> alive(this);
    if (head.GetBool("created").value_or(false)) onCreatedRoom.Raise();
    // A subscriber to onCreatedRoom may have left already.
    if (alive && InRoom()) onJoinedRoom.Raise();
    return true;
}

// Publishes what the local player changed about itself while its join was under way.
void RoomClient::CatchUpOnSelf() {
    const RoomPlayer& entered = LocalPlayer();
    if (entered.nickname != self.nickname) SetNickname(self.nickname);
    if (entered.properties == self.properties) return;
    RoomTable changes = self.properties;
    for (const auto& [key, value] : entered.properties) {
        // A property dropped from `self` during the join is still in the room's copy, so it is
        // written as null.
        if (!changes.Contains(key)) changes.Set(key, nullptr);
    }
    SetLocalProperties(changes);
}

void RoomClient::Refused(const RoomTable& head) {
    // Restored before the event, so that a subscriber can try another room at once.
    state = stateBeforeJoin;
    // A missing reason becomes 0, which is no enumerator and is reported through onJoinFailed.
    const RoomRefusal refusal{head.GetInt("reason").value_or(0)};
    (refusal == RoomRefusal::Exists ? onCreateFailed : onJoinFailed).Raise(refusal);
}

bool RoomClient::PlayerLeft(const RoomTable& head) {
    // A copy, since the player is erased before subscribers hear of it. The actor is present in
    // the head, because ReceiveInRoom has found the player by it.
    const RoomPlayer left = *room->FindPlayer(*head.GetInt("actor"));
    const int master = head.GetInt("master").value_or(kNoActor);
    if (master == left.actor || !room->FindPlayer(master)) return false;
    std::erase_if(room->players, [&](const RoomPlayer& player) { return player.actor == left.actor; });
    unconfirmed.erase(left.actor);
    // The master is replaced before any event. When master 1 leaves 1, 2 and 3 and the service
    // names 2, subscribers to onPlayerLeft already see 2, and onMasterChanged follows.
    const bool succeeded = std::exchange(room->master, master) != master;

    const Ref<RoomClient> alive(this);
    onPlayerLeft.Raise(left);
    if (alive && InRoom() && succeeded) ChangeMaster(master);
    return true;
}

bool RoomClient::ChangeMaster(int actor) {
    const RoomPlayer* master = room->FindPlayer(actor);
    if (!master) return false;
    room->master = actor;
    onMasterChanged.Raise(RoomPlayer(*master));
    return true;
}

// Of the player or, with none, of the room.
void RoomClient::PropertiesChanged(const RoomTable& head, RoomPlayer* player) {
    const RoomTable changes = TableAt(head, "properties");
    std::deque<RoomTable>& ownWrites = unconfirmed[player ? player->actor : kNoActor];
    // The service returns this client's writes in the order they were sent, so each one that comes
    // back confirms the oldest still waiting.
    if (head.GetInt("sender") == localActor && !ownWrites.empty()) ownWrites.pop_front();

    RoomTable& cached = player ? player->properties : room->properties;
    cached.Merge(changes);
    // Later writes go on top again. After writing {a: 1} and then {a: 2}, the return of the first
    // sets a back to 1, and the waiting second makes it 2 again.
    for (const RoomTable& write : ownWrites) cached.Merge(write);

    if (player) return onPlayerProperties.Raise(RoomPlayer(*player), changes);
    onRoomProperties.Raise(changes);
}

// The content is another member's work, so a malformed one costs only itself.
void RoomClient::EventArrived(const RoomFrame& frame) {
    // The body was written by another member, so the depth allowed in requests applies.
    std::optional<RoomTable> content = DecodeTable(frame.body, kRequestLimits.depth);
    if (!content) return;
    onEvent.Raise({static_cast<std::uint8_t>(frame.head.GetInt("code").value_or(0)),
                   frame.head.GetInt("sender").value_or(kNoActor), std::move(*content)});
}

void RoomClient::BecomeReady(const Event<>& cause) {
    state = Connected;
    const Ref<RoomClient> alive(this);
    cause.Raise();
    // If a subscriber to `cause` has already begun something, such as joining the lobby, the
    // client is no longer ready and onReady is not raised.
    if (alive && state == Connected) onReady.Raise();
}

void RoomClient::Closed(Closure closure) {
    // Room, state and socket are all cleared before the events, so that a subscriber may call
    // Connect again. `closure` is a copy and outlives the socket.
    const bool wasMember = std::exchange(room, std::nullopt).has_value();
    state = Disconnected;
    socket.reset();
    if (closure.cause != CloseCause::Requested) Log::Info("The room connection ended: {}", closure.reason);

    const Ref<RoomClient> alive(this);
    if (wasMember) Guarded("leaving the room", [this] { onLeftRoom.Raise(); });
    if (alive) onDisconnected.Raise(closure);
}

}  // namespace orvale
