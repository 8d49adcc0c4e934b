#include "classroom/roster/room_host_screen.h"

#include "classroom/room/connection_status.h"
#include "classroom/room/photon_network_manager.h"
#include "classroom/roster/user_list_view_controller.h"
#include "content/cloud/s3_connection.h"
#include "engine/scenes/scene_names.h"
#include "runtime/ui/grid_layout.h"
#include "runtime/ui/widgets.h"

namespace orvale::inline Brookvane::inline Network {
namespace {

constexpr float kDistance = 2;
constexpr Vec2 kPanelSize{1800, 1020};
constexpr float kInnerWidth = kPanelSize.x - 2 * Theme::kPadding;
constexpr float kHeaderHeight = 80;
constexpr float kHeaderY = kPanelSize.y / 2 - Theme::kPadding - kHeaderHeight / 2;
constexpr float kHeadcountWidth = 200;
constexpr Vec2 kButtonSize{400, Theme::kControlHeight};

// Five columns of ten hold a full room.
constexpr int kColumns = 5;
constexpr int kRows = 10;
constexpr Vec2 kListSize{kInnerWidth, kPanelSize.y - 2 * Theme::kPadding - kHeaderHeight - Theme::kGap};
constexpr Box kListBox{{0, -kPanelSize.y / 2 + Theme::kPadding + kListSize.y / 2}, kListSize};
constexpr Vec2 kCellSize{(kListSize.x - (kColumns + 1) * Theme::kGap) / kColumns,
                         (kListSize.y - (kRows + 1) * Theme::kGap) / kRows};

Node& AddUserGrid(Node& panel) {
    AddRoundedRectangle(panel, "Well", kListBox, Theme::kWell);
    Node& grid = AddBox(panel, "UserListView", kListBox);
    grid.Add<GridLayout>(kColumns, kCellSize, Vec2(Theme::kGap)).padding = Insets::All(Theme::kGap);
    return grid;
}

}  // namespace

void RoomHostScreen::OnCreate() {
    Node& panel = AddPanel(AddWorldCanvas(GetNode(), "HostCanvas", kDistance), "Panel", {{}, kPanelSize});
    const float right = kInnerWidth / 2;
    status =
        AddLabel(panel, "Status", {{-kHeadcountWidth / 2, kHeaderY}, {kInnerWidth - kHeadcountWidth, kHeaderHeight}},
                 "", TextRole::Title, TextAnchor::MiddleLeft);
    AddIcon(panel, "HeadcountIcon", {{right - kHeadcountWidth + Theme::kIconSize, kHeaderY}, Vec2(Theme::kIconSize)},
            Icon::Group, Theme::kAccent);
    headcount =
        AddLabel(panel, "Headcount", {{right - kHeadcountWidth / 2, kHeaderY}, {kHeadcountWidth, kHeaderHeight}}, "",
                 TextRole::Heading, TextAnchor::MiddleRight);
    UserListViewController::Instance()->ShowIn(AddUserGrid(panel));
    emptyHint = AddLabel(panel, "EmptyHint", kListBox, "受講者の入室を待っています。");
    emptyHint->color = Theme::kMutedText;
    emptyHint->SetEnabled(false);
    hostAgain = AddButton(panel, "HostAgain", {kListBox.centre, kButtonSize}, "ルームに入る", ButtonKind::Primary);
    hostAgain->OnClick.Subscribe(Host);
    hostAgain->GetNode().SetActive(false);
}

void RoomHostScreen::Host() {
    PhotonNetworkManager& connection = PhotonNetworkManager::Instance();
    connection.RoomName = SigninInfo::GetUserName();
    connection.StartAsHost();
    if (RoomService().InRoom()) return;
    ConnectionStatus::Instance()->SetStatus(ConnectionStatus::TRY_CONNECT);
    // A connection that outlasted its room does not make for the lobby by itself.
    if (RoomService().State() == RoomClientState::Connected) connection.JoinLobby();
}

void RoomHostScreen::OnStep() {
    const std::size_t trainees = UserListViewController::Instance()->Entries().size();
    status->SetText(ConnectionStatus::Instance()->GetText());
    headcount->SetText(fmt::format("{} 名", trainees));
    emptyHint->SetEnabled(trainees == 0 && RoomService().InRoom());
    hostAgain->GetNode().SetActive(!PhotonNetworkManager::Instance().isStart && !RoomService().InRoom());
}

void RoomHostEntrance::OnCreate() {
    Scenes().OnLoaded.Subscribe(*this, [](const std::string& scene, LoadMode) {
        const S3Connection* cloud = S3Connection::Instance();
        if (scene == SceneNames::kInput && cloud && cloud->isIdToken) Scenes().Load(RoomHostScreen::SceneName);
    });
}

}  // namespace orvale::inline Brookvane::inline Network
