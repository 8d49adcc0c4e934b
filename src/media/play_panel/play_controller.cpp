/*
 * Builds and runs the panel that stands before the trainee: camera buttons made anew for each
 * panorama, and self-study controls made once and then shown or hidden. Each step turns the panel
 * to the faced wall, places the opener beside the camera area and marks the camera being shown.
 * The buttons act on the panorama's channel, the content tracker or the plot manager. The camera
 * rows depend on the panel's size, so that is set before they are filled.
 */
#include "media/play_panel/play_controller.h"

#include <algorithm>

#include "engine/common.h"
#include "engine/neighbours.h"
#include "engine/plot/plot_manager.h"
#include "engine/settings/settings.h"
#include "engine/sound/tick.h"
#include "engine/ui/ui_metrics.h"
#include "media/neighbours.h"
#include "media/play_panel/self_video_control_on_off.h"
#include "media/tracking/video_content_manager.h"
#include "media/video.h"

namespace orvale {
namespace {

// Metres, and degrees below the horizon: under the action, yet inside a window's view.
constexpr float kPanelDistance = 2.5f;
constexpr float kPanelPitch = 23;
// A plot's panels stand this much nearer than the fixed canvas's plane.
constexpr float kPlotPanelLead = 90;

// The camera panel is measured in steps of this many UI units.
constexpr float kCameraPanelUnit = 48;
// In steps: the panel's height with one row of cameras, then its width for a single camera.
constexpr float oneStep = 2.5f;
constexpr float oneLine = 3.3f;
constexpr float kWidthPerCamera = 2.2f;
constexpr float kTwoRowsStretch = 1.44f;
constexpr int kCamerasInFirstRow = 5;
constexpr Vec2 kCameraButtonSize{100, 56};
constexpr float kCameraButtonGap = 8;
constexpr float kCameraCaptionHeight = 44;

constexpr Vec2 kButtonSize{Theme::kControlHeight};
constexpr Box kControlBlock{{0, 128}, {940, 104}};

// `below` runs from the parent's top edge down to the node. Anchored there, the caption and rows
// keep their places when the panel's height changes.
Node& HangFromTop(Node& node, float below) {
    node.SetAnchors({0.5f, 1}, {0.5f, 1});
    node.SetLocalPosition({0, -below, 0});
    return node;
}

}  // namespace

void PlayController::OnCreate() {
    Node& root = GetNode();
    root.KeepAcrossScenes();
    root.Add<TraceToCenter>().positon = true;
    fixedCanvas = &root.Add<Canvas>();
    // The lead added here is taken off again in OnCreatePanel, so a plot's panels end up at
    // UIMetrics::kPlaneDistance, with the canvas's plane 90 behind them.
    fixedCanvas->planeDistance = UIMetrics::kPlaneDistance + kPlotPanelLead;
    se = &root.Add<AudioSource>(MakeTick());

    Node& canvas = AddWorldCanvas(root, "PlayPanel", kPanelDistance, 0, kPanelPitch);
    // Over the scenario's own panels, which stand further away.
    canvas.Get<Canvas>()->sortOrder = 1;
    BuildCameraArea(canvas);
    BuildSelfStudyArea(canvas);
    BindSelfStudyButtons();
    ResetSelfVideoControllUI();
}

void PlayController::OnStep() {
    FaceWall();
    // Worked out at each step, because the camera panel changes its width with the number of
    // cameras and may be hidden, which puts the opener back in the middle.
    const float besideCameras = buttonPanel->Size().x / 2 + Theme::kGap + opener->Size().x / 2;
    opener->SetLocalPosition({controllerUI->Active() ? besideCameras : 0, 0, 0});
    for (const auto& [cameraId, button] : camChangeButtons) {
        // Asks the player instead of remembering the last click, so a camera changed by other
        // means is marked too. Without a channel, no button is marked.
        const bool current = cameraChannel && cameraChannel->Player().ShownCameraId() == cameraId;
        button->SetKind(current ? ButtonKind::Primary : ButtonKind::Normal);
    }
}

void PlayController::FaceWall() {
    const Settings& settings = Settings::Get();
    // In this case the panel keeps the rotation it has, which ResetSelfVideoControllUI sets to
    // none.
    if (settings.isQD && settings.Pack != Settings::kSelfStudyPack) return;
    switch (neighbours::FacedWall()) {
        case Constants::Orientation::North: return GetNode().SetLocalRotation(kNoRotation);
        case Constants::Orientation::South: return GetNode().SetLocalEuler({0, 180, 0});
        case Constants::Orientation::East: return GetNode().SetLocalEuler({0, 90, 0});
        case Constants::Orientation::West: return GetNode().SetLocalEuler({0, -90, 0});
        // Keeps the last rotation until a wall is known again.
        case Constants::Orientation::Unknown: return;
    }
}

void PlayController::OnCreatePanel(UIPanel& panel, const std::string&, float x, float y, float) {
    // The cast holds because the constructor hands WorldUIPanel::Build to the base as the maker of
    // panels. The id and the last coordinate are not used.
    auto& worldPanel = static_cast<WorldUIPanel&>(panel);
    worldPanel.SetFixedCanvas(*fixedCanvas);
    worldPanel.SetAngles(x, y);
    worldPanel.SetDistance(fixedCanvas->planeDistance - kPlotPanelLead);
}

void PlayController::BuildCameraArea(Node& canvas) {
    controllerUI = &canvas.AddChild("ControllerUI");
    // A second row grows downwards, away from the control block.
    buttonPanel = &AddPanel(*controllerUI, "ButtonPanel", {.centre = {0, oneStep * kCameraPanelUnit / 2}});
    buttonPanel->SetPivot({0.5f, 1});
    Text& caption = AddLabel(*buttonPanel, "Caption", {.size = {200, 36}}, "カメラ", TextRole::Caption);
    HangFromTop(caption.GetNode(), kCameraCaptionHeight / 2 + Theme::kEdgeWidth);
    // The first row's centre is 44 + 28 = 72 below the top, so it covers 44 to 100. The second's
    // is 72 + 56 + 4 = 132, covering 104 to 160.
    const float firstRow = kCameraCaptionHeight + kCameraButtonSize.y / 2;
    camChangeArea = &HangFromTop(buttonPanel->AddChild("CamChangeArea"), firstRow);
    camChangeAreaTwo =
        &HangFromTop(buttonPanel->AddChild("CamChangeAreaTwo"), firstRow + kCameraButtonSize.y + kCameraButtonGap / 2);
    ShowControllerUI(false);
}

void PlayController::ShowMultiCameraButton() {
    // The old buttons go first, whatever the new channel is, so a repeated call does not leave two
    // sets.
    RefreshMultiCameraButton();
    cameraChannel = dynamic_cast<MediaPlayerPano*>(Video::Instance().MediaPlayer().CurrentMediaPlayerComponent());
    // An empty frame would only hide the movie.
    if (!cameraChannel) return ShowControllerUI(false);
    const std::vector<std::int64_t>& ids = cameraChannel->GetCameraIds();
    // Must come before the rows are added, since AddCameraRow fits its buttons to the panel's
    // width. With two cameras or more, this method fills the area but leaves showing it to the
    // caller.
    ChangePlayControllerUISize(static_cast<int>(ids.size()));
    if (ids.size() < 2) return ShowControllerUI(false);

    std::vector<std::int64_t> first;
    std::vector<std::int64_t> second;
    // The row follows from the id itself, not from its place in the list: ids 0 to 4 go in the
    // first row and 5 upwards in the second.
    for (const std::int64_t id : ids) (id < kCamerasInFirstRow ? first : second).push_back(id);
    AddCameraRow(*camChangeArea, first);
    AddCameraRow(*camChangeAreaTwo, second);
}

void PlayController::AddCameraRow(Node& row, const std::vector<std::int64_t>& cameraIds) {
    if (cameraIds.empty()) return;
    const auto count = static_cast<float>(cameraIds.size());
    // A short second row is spaced like a full first one. With seven cameras, its two buttons are
    // sized as if there were five, so both rows have buttons of equal width.
    const auto widest = std::max<float>(count, std::min(cameraChannel->GetCameraNum(), kCamerasInFirstRow));
    // The pitch is 108 where there is room. Five buttons share a panel 475.2 wide, so theirs is
    // below 95.04 and the buttons shrink with it.
    const float pitch =
        std::min(kCameraButtonSize.x + kCameraButtonGap, (buttonPanel->Size().x - 2 * Theme::kGap) / widest);
    // Starts at the leftmost centre so that the row is centred: three buttons at a pitch of 108
    // stand at -108, 0 and 108.
    Box box{{-pitch * (count - 1) / 2, 0}, {pitch - kCameraButtonGap, kCameraButtonSize.y}};
    for (const std::int64_t id : cameraIds) {
        PanelButton& button =
            PanelButton::AddTo(row, fmt::format("camChangeButton_{}", id), box, fmt::to_string(id + 1));
        button.SetAction([this, id] {
            se->Play();
            // The channel is looked up at the click, as it may have gone since the button was
            // made.
            if (cameraChannel) cameraChannel->CameraChange(id);
        });
        camChangeButtons.push_back({id, &button});
        box.centre.x += pitch;
    }
}

void PlayController::RefreshMultiCameraButton() {
    // The list is emptied before the nodes are destroyed, so OnStep is not left with pointers to
    // removed buttons.
    for (const CameraButton& camera : std::exchange(camChangeButtons, {})) camera.button->GetNode().Destroy();
}

void PlayController::CloseMultiCameraArea() {
    RefreshMultiCameraButton();
    ShowControllerUI(false);
}

void PlayController::ChangePlayControllerUISize(int count) {
    // The width stops growing at four columns. Two cameras give 5.5 by 2.5 steps, or 264 by 120
    // units; six give 9.9 by 3.6 steps, or 475.2 by 172.8.
    const int columns = std::min(count, kCamerasInFirstRow - 1);
    const Vec2 size{oneLine + static_cast<float>(columns - 1) * kWidthPerCamera,
                    count < kCamerasInFirstRow ? oneStep : oneStep * kTwoRowsStretch};
    buttonPanel->SetSize(size * kCameraPanelUnit);
}

void PlayController::BuildSelfStudyArea(Node& canvas) {
    selfStudyArea = &canvas.AddChild("SelfVideoControlOnOff");
    selfStudyArea->SetActive(false);

    selfVideoControl = &AddPanel(*selfStudyArea, "SelfVideoControl", kControlBlock);
    const float outer = (kControlBlock.size.x - kButtonSize.x) / 2 - Theme::kGap;
    // Pause and play share this box, and ShowAsPaused shows one of them at a time.
    const Box left{{-outer, 0}, kButtonSize};
    selfPauseButton = &PanelButton::AddTo(*selfVideoControl, "SelfPause", left, "", Icon::Pause, ButtonKind::Primary);
    selfPlayButton = &PanelButton::AddTo(*selfVideoControl, "SelfPlay", left, "", Icon::Play, ButtonKind::Primary);
    selfStopButton = &PanelButton::AddTo(*selfVideoControl, "SelfStop", {{outer, 0}, kButtonSize}, "", Icon::Stop);
    // The room between the outer buttons, less three gaps. Moved right by half a gap, the bar
    // leaves two gaps on its left and one on its right.
    const float between = 2 * outer - kButtonSize.x - 3 * Theme::kGap;
    const auto bar = GazeProgressBar::AddTo(*selfVideoControl, {{Theme::kGap / 2, 0}, {between, kButtonSize.y}});

    opener = &AddPanel(*selfStudyArea, "Opener", {.size = kButtonSize + 2 * Theme::kGap});
    selfOpenButton = &PanelButton::AddTo(*opener, "SelfOpen", {.size = kButtonSize}, "", Icon::Menu);
    selfCloseButton = &PanelButton::AddTo(*opener, "SelfClose", {.size = kButtonSize}, "", Icon::Down);
    selfStudyArea->Add<SelfVideoControlOnOff>(*selfPauseButton, *selfPlayButton, bar);
}

void PlayController::BindSelfStudyButtons() {
    selfPauseButton->SetAction([this] {
        VideoContentManager::Instance()->Pause();
        ShowAsPaused(true);
    });
    selfPlayButton->SetAction([this] {
        VideoContentManager::Instance()->Play();
        ShowAsPaused(false);
    });
    selfStopButton->SetAction([this] { StopScenario(); });
    selfOpenButton->SetAction([this] { ShowSelfVideoControl(true); });
    selfCloseButton->SetAction([this] { ShowSelfVideoControl(false); });
}

void PlayController::ShowAsPaused(bool paused) {
    selfPlayButton->Show(paused);
    selfPauseButton->Show(!paused);
}

void PlayController::ShowSelfVideoControl(bool open) {
    selfVideoControl->SetActive(open);
    selfOpenButton->Show(!open);
    selfCloseButton->Show(open);
}

void PlayController::StopScenario() {
    neighbours::EndScenarioOnTrainee();
    PlotManager& plots = *Common::Instance().Plot;
    // Set while the plot is still the current one, before the manager is stopped and cleared.
    plots.Current().ForceExit = true;
    plots.Stop();
    plots.Clear();
    ResetSelfVideoControllUI();
}

// Back to the state for a new scenario: pause offered instead of play, the controls closed and the
// menu button showing. Where FaceWall applies, it turns the panel again at the next step.
void PlayController::ResetSelfVideoControllUI() {
    ShowAsPaused(false);
    ShowSelfVideoControl(false);
    GetNode().SetLocalRotation(kNoRotation);
}

}  // namespace orvale
