#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/crypto/account_key.h"
#include "platform/rooms/room.h"
#include "platform/rooms/web_socket.h"
#include "runtime/core/event.h"
#include "runtime/core/main_queue.h"

namespace orvale {

struct RoomFrame;
enum class RoomOperation : std::uint8_t;

struct RoomServiceSettings {
    WebSocketOptions socket;
    std::string appId;
    // Clients of different versions do not see each other's rooms.
    std::string appVersion;
    // Of the account whose classroom the client enters. The service keeps a room for the key that made it and admits
    // to it only a client that signs the connection's challenge with the same key. Without one, no room is entered.
    AccountKey key;
};

enum class RoomClientState {
    Disconnected,
    Connecting,
    Connected,  // Accepted by the service, and in neither the lobby nor a room.
    JoiningLobby,
    InLobby,
    JoiningRoom,
    InRoom,
    LeavingRoom,
    Disconnecting,
};

std::string_view ToString(RoomClientState state);

// What has passed over a connection since it was opened.
struct RoomTraffic {
    struct Flow {
        std::int64_t frames = 0;
        std::int64_t bytes = 0;
        // The share of the members' messages to each other.
        std::int64_t messages = 0;
        std::int64_t messageBytes = 0;
    };

    std::chrono::steady_clock::time_point since = std::chrono::steady_clock::now();
    Flow in;
    Flow out;
};

// One connection to the room service, used on the main loop only. A request returns whether it was sent, which it is
// not in the wrong state; its outcome is an event, raised from the main queue after the state has been updated.
class RoomClient : public Object {
public:
    explicit RoomClient(MainQueue queue);
    ~RoomClient() override;

    // Only while disconnected.
    bool Connect(RoomServiceSettings settings);
    // What was sent before still arrives.
    void Disconnect();

    RoomClientState State() const { return state; }
    // Accepted by the service, and not disconnecting.
    bool IsConnected() const;
    // Connected, with no join or leave under way.
    bool IsReady() const;
    bool InRoom() const { return state == RoomClientState::InRoom; }
    // Milliseconds; 0 when there is no measurement.
    int Ping() const;
    const RoomTraffic& Traffic() const { return traffic; }

    // These need a ready client outside a room. A refusal leaves it where it was, in the lobby or not.
    bool JoinLobby();
    bool LeaveLobby();
    bool CreateRoom(const std::string& name, const RoomOptions& options = {});
    bool JoinRoom(const std::string& name);
    bool JoinOrCreateRoom(const std::string& name, const RoomOptions& options = {});

    bool LeaveRoom();

    // Null outside a room. What these point at is valid until the main queue is next drained.
    const ServiceRoom* CurrentRoom() const { return InRoom() ? &*room : nullptr; }
    const RoomPlayer* Master() const;
    const RoomPlayer* FindPlayer(int actor) const;
    // By ascending actor number; empty outside a room.
    std::span<const RoomPlayer> Players() const;
    // Outside a room its actor number is kNoActor.
    const RoomPlayer& LocalPlayer() const;
    bool IsMaster() const;

    // In any state. The key that later entries prove, in place of that of the settings it connected with: another
    // account may have signed in since.
    void SetAccountKey(AccountKey key) { this->key = std::move(key); }
    // In any state. The nickname and the properties that the client gives itself travel with it into every room.
    void SetNickname(std::string nickname);
    void SetLocalProperties(const RoomTable& changes);
    // A change is merged into the cached table at once, then echoed to every member, its writer included.
    bool SetRoomProperties(const RoomTable& changes);
    // Another member's only as the master.
    bool SetPlayerProperties(int actor, const RoomTable& changes);
    // Any member may ask. It takes effect with `onMasterChanged`, which naming the present master does not raise.
    bool RequestMaster(int actor);

    bool SendToOthers(std::uint8_t code, const RoomTable& content, Delivery delivery = Delivery::Reliable);
    bool SendTo(int actor, std::uint8_t code, const RoomTable& content, Delivery delivery = Delivery::Reliable);

    // Once per connection, just ahead of the first `onReady`.
    Event<> onConnected;
    // The state became Connected: after connecting, and after leaving a room.
    Event<> onReady;
    // Also when connecting failed. A member is told `onLeftRoom` first.
    Event<const Closure&> onDisconnected;

    Event<> onJoinedLobby;
    Event<> onLeftLobby;
    // The whole list: after `onJoinedLobby`, and whenever it changes.
    Event<const std::vector<RoomSummary>&> onRoomList;

    // Just ahead of `onJoinedRoom`.
    Event<> onCreatedRoom;
    Event<RoomRefusal> onCreateFailed;
    Event<> onJoinedRoom;
    Event<RoomRefusal> onJoinFailed;
    Event<> onLeftRoom;

    Event<const RoomPlayer&> onPlayerEntered;
    Event<const RoomPlayer&> onPlayerLeft;
    // When the master leaves, the lowest actor succeeds it, and this follows `onPlayerLeft`.
    Event<const RoomPlayer&> onMasterChanged;
    // The table is the one that was written, with none for a removed key.
    Event<const RoomTable&> onRoomProperties;
    Event<const RoomPlayer&, const RoomTable&> onPlayerProperties;
    Event<const RoomEvent&> onEvent;

private:
    bool IsReadyOutsideRoom() const;
    bool Send(const RoomFrame& frame, Delivery delivery = Delivery::Reliable);
    bool Enter(RoomOperation operation, const std::string& name, const RoomOptions& options);
    bool SendEvent(RoomTable head, const RoomTable& content, Delivery delivery);

    // Each of these is false for a frame that breaks the protocol.
    bool ReceiveOutsideRoom(const RoomFrame& frame);
    bool ReceiveInRoom(const RoomFrame& frame);
    bool Joined(const RoomTable& head);
    bool PlayerLeft(const RoomTable& head);
    bool ChangeMaster(int actor);

    void Receive(const Bytes& message);
    void Refused(const RoomTable& head);
    void CatchUpOnSelf();
    void PropertiesChanged(const RoomTable& head, RoomPlayer* player);
    void EventArrived(const RoomFrame& frame);
    void BecomeReady(const Event<>& cause);
    void Closed(Closure closure);

    MainQueue queue;
    std::unique_ptr<WebSocket> socket;
    AccountKey key;
    // Of this connection, from the service's welcome.
    Bytes challenge;
    RoomTraffic traffic;
    RoomClientState state = RoomClientState::Disconnected;
    // Where a refused join returns to.
    RoomClientState stateBeforeJoin = RoomClientState::Connected;
    // The local player as it enters a room.
    RoomPlayer self;
    std::optional<ServiceRoom> room;
    int localActor = kNoActor;
    // Own writes whose echo is still to come, by actor; the room's are under kNoActor. They are laid over whatever
    // arrives before it, so that the cache never goes back to a value that this client has already replaced.
    std::map<int, std::deque<RoomTable>> unconfirmed;
};

}  // namespace orvale
