#include "classroom/room/room_event_log.h"

#include "classroom/network_utility.h"
#include "classroom/room/custom_properties.h"
#include "runtime/core/log.h"

namespace orvale::inline Brookvane::inline Network {
namespace {

using namespace PhotonCustomPropertiesConst;

void LogJoinedRoom() {
    const ServiceRoom& room = *RoomService().CurrentRoom();
    Log::Debug("OnJoinedRoom");
    Log::Debug("RoomName: {}", room.name);
    Log::Debug("HostName: {}", RoomService().Master()->nickname);
    Log::Debug("ROOM_CUSTOM_FUGA : {}", room.properties.GetText(TAG_ROOM_CUSTOM).value_or(""));
    Log::Debug("Slots: {0} / {1}", room.players.size(), room.maxPlayers);
}

void LogRoomList(const std::vector<RoomSummary>& rooms) {
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        Log::Debug("----------[{}]-----------", i);
        Log::Debug("RoomName: {}", rooms[i].name);
        Log::Debug("Slots: {} / {}", rooms[i].playerCount, rooms[i].maxPlayers);
        Log::Debug("---------------------");
    }
    Log::Debug("OnRoomListUpdate roomList.Count:{}", rooms.size());
}

void LogPlayerEntered(const RoomPlayer& player) {
    const RoomPlayer& master = *RoomService().Master();
    Log::Debug("newPlayer.NickName : {}", player.nickname);
    Log::Debug("newPlayer.PLAYER_CUSTOM_HOGE : {}", player.properties.Describe(TAG_PLAYER_CUSTOM));
    Log::Debug("OnPlayerEnteredRoom newPlayer:{}", player.nickname);
    Log::Debug("マスタークライアント：{} / {}", master.nickname, master.actor);
}

void LogRoomProperties(const RoomTable& changes) {
    Log::Debug("OnRoomPropertiesUpdate : *********************");
    for (const auto& [key, value] : changes) Log::Debug("{} / {}", key, changes.Describe(key));
    Log::Debug("OnRoomPropertiesUpdate : +++++++++++++++++++++");
}

}  // namespace

void LogRoomEvents(RoomClient& client, const Object& owner) {
    client.onConnected.Subscribe(owner, [] { Log::Debug("OnConnected"); });
    client.onReady.Subscribe(owner, [] { Log::Debug("OnConnectedToMaster"); });
    client.onJoinedLobby.Subscribe(owner, [] { Log::Debug("OnJoinedLobby"); });
    client.onLeftLobby.Subscribe(owner, [] { Log::Debug("OnLeftLobby"); });
    client.onRoomList.Subscribe(owner, LogRoomList);
    client.onCreateFailed.Subscribe(owner, [](RoomRefusal) { Log::Debug("OnCreateRoomFailed"); });
    client.onJoinedRoom.Subscribe(owner, LogJoinedRoom);
    client.onLeftRoom.Subscribe(owner, [] { Log::Debug("OnLeftRoom"); });
    client.onPlayerEntered.Subscribe(owner, LogPlayerEntered);
    client.onPlayerLeft.Subscribe(
        owner, [](const RoomPlayer& player) { Log::Debug("OnPlayerLeftRoom leftPlayer:{}", player.nickname); });
    client.onMasterChanged.Subscribe(owner, [](const RoomPlayer& master) {
        Log::Debug("新しいマスタークライアント：{} / {}", master.nickname, master.actor);
    });
    client.onRoomProperties.Subscribe(owner, LogRoomProperties);
}

}  // namespace orvale::inline Brookvane::inline Network
