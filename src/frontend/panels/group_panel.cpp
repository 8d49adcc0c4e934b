/*
 * Shows a waiting trainee a title, a text and either the group icon or the spinner, and offers
 * ways out of the wait. The guide text doubles as the panel's state: OnStep compares it with known
 * texts to decide which parts are visible, and SetGuideText notes when the download text appeared.
 * Leaving the group goes through a confirmation before any setting or connection changes.
 */
#include "frontend/panels/group_panel.h"

#include "catalogue/preparation/scenario_manager.h"
#include "catalogue/services.h"
#include "engine/settings/settings.h"
#include "frontend/guide_texts.h"
#include "frontend/neighbours.h"
#include "frontend/scene/client_mode_controller.h"
#include "frontend/widgets/confirmation.h"
#include "frontend/widgets/menu_widgets.h"
#include "platform/rooms/room_client.h"

namespace orvale {
namespace {

// High enough to leave room for the communication panel below.
constexpr Box kPanelBox{{0, 170}, {1080, 540}};
constexpr float kSignSide = 112;
constexpr float kLeaveWidth = 360;
constexpr float kCancelWidth = 320;

// Runs once the question in OnClickLeaveGroupTraing is confirmed.
void LeaveGroup() {
    ClientModeController& modes = *ClientModeController::Instance();
    modes.showGroupModeJoinDialog = false;
    modes.noSelectGroupModeJoinDialog = false;
    Settings::Get().TrainingMode = Constants::ClientTrainingMode::Self;
    neighbours::TraineeRoomClient().Disconnect();
    // An enabled connector would start the connection again by itself after a while and undo the
    // disconnect.
    neighbours::SetConnector(neighbours::Connector::Disabled);
}

}  // namespace

void GroupPanel::OnCreate() {
    Node& panel = AddMenuPanel(GetNode(), kPanelBox);
    Column column = Column::Inside(kPanelBox.size);
    column.Next(0);
    // The icon and the spinner share this box, since OnStep shows just one of them at a time.
    const Box sign{column.Next(kSignSide).centre, Vec2(kSignSide)};
    groupIcon = AddIcon(panel, "GroupIcon", sign, Icon::Group, Theme::kAccent).GetNode();
    spinner = AddSpinner(panel, sign);
    guideTitle = AddLabel(panel, "guideTitle", column.Next(60), "", TextRole::Title);
    guideText = AddLabel(panel, "guideText", column.Next(120), "", TextRole::Body, TextAnchor::UpperCenter);
    const Box cancelBox{column.Next(Theme::kControlHeight).centre, {kCancelWidth, Theme::kControlHeight}};
    Node& cancelRow = AddBox(panel, "cancelDownload", cancelBox);
    // The row holding this button is visible only while OnStep finds a manager with a transfer
    // under way.
    AddButton(cancelRow, "CancelDownload", {{}, cancelBox.size}, "キャンセル").OnClick.Subscribe([] {
        ScenarioManager::Instance()->CancelDownload();
    });
    cancelDownload = cancelRow;

    column.SkipToLast(Theme::kControlHeight);
    const Box bottom = column.Next(Theme::kControlHeight);
    AddFooter(panel, LeftOf(bottom, bottom.size.x - kLeaveWidth), TextAnchor::MiddleLeft);
    systemMenu = panel.AddChild("systemMenu");
    Button& leave =
        AddMenuRow(*systemMenu, "LeaveGroupTraining", RightOf(bottom, kLeaveWidth), Icon::Exit, "集合研修から退室");
    leave.OnClick.Subscribe(OnClickLeaveGroupTraing);
    leaveGroupTraining = leave.GetNode();
}

void GroupPanel::OnStep() {
    const bool waitsForTrainer = GuideText() == Guide::kGroupText;
    groupIcon->SetActive(waitsForTrainer);
    spinner->SetActive(!waitsForTrainer);
    leaveGroupTraining->SetActive(Settings::Get().TrainingMode == Constants::ClientTrainingMode::Group);
    const ScenarioManager* preparation = ScenarioManager::Instance();
    // The wait counts from when the download text appeared: if that was at 100 and
    // cancelAfterSeconds were 30, the row would show from 130 on, provided that a transfer is
    // still running.
    cancelDownload->SetActive(GuideText() == Guide::kDownloading && preparation && preparation->TransferUnderWay() &&
                              Time().now - downloadShownAt >= CatalogueSettings::Get().cancelAfterSeconds);
}

void GroupPanel::SetGuideText(std::string_view text) {
    // This must come before the base class replaces the text. Setting the same text again keeps
    // the earlier time, so repeated calls don't put off the offer to cancel.
    if (text == Guide::kDownloading && GuideText() != text) downloadShownAt = Time().now;
    GuidePanel::SetGuideText(text);
    if (text == Guide::kDownloading) systemMenu->SetActive(false);
}

void GroupPanel::OnClickLeaveGroupTraing() {
    AskToConfirm("集合研修から退室しますか?", LeaveGroup);
}

}  // namespace orvale
