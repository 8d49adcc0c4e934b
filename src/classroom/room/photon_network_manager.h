#pragma once

#include <string>
#include <vector>

#include "classroom/network_utility.h"
#include "runtime/scene/singleton.h"

namespace orvale::inline Brookvane::inline Network {

// The application's connection to the classroom room, as a trainer or as a trainee: connecting, the lobby, and getting
// in and out. What happens inside the room is up to TrainerMembership and TraineeMembership, which share its node.
// RoomService() tells the connection's state and takes the nickname.
class PhotonNetworkManager : public Singleton<PhotonNetworkManager> {
public:
    // Made on first use, and kept across scenes.
    static PhotonNetworkManager& Instance();
    static RoomOptions CreationOptions();

    // Both return before the connection exists, and always true.
    bool StartAsClient();
    bool StartAsHost();
    void ConnectToPhotonServer();
    static RoomServiceSettings InitAppSettings();

    // As soon as the client is ready; once `isStart` is clear, it falls to Self mode instead.
    void JoinLobby();
    void LeaveLobby();
    void CreateRoom();
    void JoinRoom(const std::string& roomName);
    void LeaveRoom();

    // The name under which the service knows the room: `RoomName`, marked in the development environment.
    std::string Room() const;

    std::string RoomName;
    bool IsHost = false;
    // The connection is wanted. A trainee that leaves its room clears it.
    bool isStart = false;
    // This trainer is handing its room to another, and has given it away.
    bool changeHost = false;
    bool lostAuthority = false;

    Event<> onStartServerEvent;
    Event<> onStopServerEvent;
    Event<> onStartClientEvent;
    Event<> onStopClientEvent;

private:
    void OnCreate() override;
    void Begin(const Event<>& startEvent);
    Routine WaitForLobby();
    Routine HostAgain();

    void OnJoinedLobby();
    void OnRoomListUpdate(const std::vector<RoomSummary>& rooms);
    void OnCreatedRoom() const;
    void OnJoinRoomFailed(RoomRefusal refusal);
    void OnTrainerDisconnected();
    // The trainer's notice that its connection, and with it its room, is lost.
    static void ShowRoomLost();
    void OnTraineeDisconnected();

    Routine lobbyWait;
    Routine hostRetry;
    // The last room list held the classroom, and no failed join has been repeated on the strength of it.
    bool mayRetryJoin = false;
};

}  // namespace orvale::inline Brookvane::inline Network
