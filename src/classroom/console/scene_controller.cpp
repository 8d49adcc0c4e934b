#include "classroom/console/scene_controller.h"

#include "classroom/console/console_setup.h"
#include "classroom/lan/project_network_manager.h"
#include "classroom/messages/messanger_controller.h"
#include "classroom/roster/user_list_view_controller.h"

namespace orvale::inline Brookvane::inline Orvale::inline PC {
namespace {

constexpr double kSecondsBeforeHosting = 1;

// A picture may arrive before its headset's name.
std::string CaptionOf(int connectionId) {
    const UserListEntry* entry = UserListViewController::Instance()->Find(connectionId);
    return entry ? entry->name : "";
}

}  // namespace

void SceneController::OnCreate() {
    command->ExecuteCommand.Subscribe(*this, std::bind_front(&SceneController::Command_ExecuteCommand, this));
    command->ExecuteSceneCommand.Subscribe(*this, std::bind_front(&SceneController::Command_ExecuteSceneCommand, this));
    video->SendZoomTargetCommand = std::bind_front(&SceneController::SendZoomTargetController, this);
    UserListViewController::Instance()->onClearShowVideo.Subscribe(*this, [this] { video->UpdateTextures({}); });
    if (ProjectNetworkManager* lan = ProjectNetworkManager::Instance()) {
        lan->onStartServerEvent.Subscribe(*this, [this] { hosting = Hosting::Running; });
        lan->onStopServerEvent.Subscribe(*this, [this] { OnStopServer(); });
    }
}

void SceneController::OnHidden(HideReason) {
    connectSoon.Stop();
    DisconnectNetwork();
}

Routine SceneController::ConnectAfterWait() {
    hosting = Hosting::NotYet;
    co_await Seconds(kSecondsBeforeHosting);
    ConnectNetwork();
}

void SceneController::ConnectNetwork() {
    if (!ConsoleSetup::HasKey()) {
        hosting = Hosting::NoAccount;
        return;
    }
    ProjectNetworkManager* lan = ProjectNetworkManager::Instance();
    hosting = lan && lan->StartAsHost() ? Hosting::Running : Hosting::Stopped;
}

void SceneController::DisconnectNetwork() {
    ProjectNetworkManager* lan = ProjectNetworkManager::Instance();
    if (lan && hosting == Hosting::Running) lan->StopHost();
}

void SceneController::HostAgain() {
    connectSoon.Stop();
    DisconnectNetwork();
    ConnectNetwork();
}

void SceneController::OnStopServer() {
    hosting = Hosting::Stopped;
    zoomedConnectionId.reset();
    Show({}, {});
}

void SceneController::ApplicationQuit() {
    World::Current().RequestQuit();
}

void SceneController::OnStep() {
    if (hosting != Hosting::Running) return;
    const std::set<int>& live = ProjectNetworkManager::Instance()->ConnectionIds();
    neighbours::ForgetPicturesExcept(live);

    std::vector<int> ids;
    std::vector<HeadsetView> views;
    for (const int id : live) {
        TexturePtr picture = newestPicture(id);
        if (!picture) continue;
        ids.push_back(id);
        views.push_back({std::move(picture), CaptionOf(id)});
    }
    Show(std::move(ids), views);
}

void SceneController::Show(std::vector<int> ids, std::span<const HeadsetView> views) {
    if (ids == connectionIds) return video->UpdateTextures(views);
    connectionIds = std::move(ids);
    video->SetTextures(views);
}

std::optional<int> SceneController::ConnectionOfCell(int index) const {
    return index >= 0 && index < std::ssize(connectionIds) ? std::optional(connectionIds[index]) : std::nullopt;
}

std::vector<int> SceneController::GetTargetConnectionIndexes() const {
    std::vector<int> targets;
    for (const int index : video->GetSelectedIndexes()) {
        if (const std::optional<int> id = ConnectionOfCell(index)) targets.push_back(*id);
    }
    return targets;
}

void SceneController::Command_ExecuteCommand(MsgType msgType) const {
    for (const int target : GetTargetConnectionIndexes()) {
        if (msgType == MsgType::Disconnect) Messages().disconnect->Send(target);
        if (msgType == MsgType::ApplicationQuit) Messages().applicationQuit->Send(target);
    }
}

void SceneController::Command_ExecuteSceneCommand(MsgType /*msgType*/, int index) const {
    for (const int target : GetTargetConnectionIndexes()) Messages().jump->Send(index, target);
}

void SceneController::SendZoomTargetController(int index) {
    const std::vector<int> targets = GetTargetConnectionIndexes();
    std::set<int> addressees(targets.begin(), targets.end());
    if (zoomedConnectionId) addressees.insert(*zoomedConnectionId);
    zoomedConnectionId = ConnectionOfCell(index);
    if (zoomedConnectionId) addressees.insert(*zoomedConnectionId);
    for (const int id : addressees) neighbours::SendZoomFlag(id, id == zoomedConnectionId);
}

}  // namespace orvale::inline Brookvane::inline Orvale::inline PC
