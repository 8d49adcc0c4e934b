#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/world_ui.h"
#include "media/channels/media_player_pano.h"
#include "media/play_panel/panel_button.h"
#include "platform/audio/audio_source.h"
#include "runtime/scene/singleton.h"

namespace orvale {

// The play panel, low in front of the wall that the trainee faces: a button for each camera of a panorama, and the
// self-study controls. It also holds the panels that a plot makes with an empty ui_kind.
class PlayController final : public Singleton<PlayController, UIController> {
public:
    // Makes the service, at start-up and after the progress tracker. It is kept across scenes.
    static PlayController& Create() { return Node::Create("PlayController").Add<PlayController>(); }

    PlayController() : Singleton(WorldUIPanel::Build) {}

    // The multi-camera area.
    void ShowControllerUI(bool show) { controllerUI->SetActive(show); }
    // For the current channel, if that is a panorama. With fewer than two cameras the area is hidden.
    void ShowMultiCameraButton();
    // Removes the buttons.
    void RefreshMultiCameraButton();
    // Removes them and hides the area, when the panorama is over.
    void CloseMultiCameraArea();
    void ChangePlayControllerUISize(int count);

    // The self-study area: the node of SelfVideoControlOnOff, which is inactive between scenarios.
    Node& SelfStudyArea() const { return *selfStudyArea; }
    void ResetSelfVideoControllUI();

    UIController* const controllerCanvas = this;
    // The scenario was ended early; the end of the scenario reads and clears it.
    bool isForcePlayStop = false;
    // For each panorama that starts.
    std::int64_t panoBufsize = 1;

private:
    struct CameraButton {
        std::int64_t cameraId;
        PanelButton* button;
    };

    void OnCreate() override;
    void OnStep() override;
    void OnCreatePanel(UIPanel& panel, const std::string& panelId, float x, float y, float z) override;

    void BuildCameraArea(Node& canvas);
    void AddCameraRow(Node& row, const std::vector<std::int64_t>& cameraIds);
    void BuildSelfStudyArea(Node& canvas);
    void BindSelfStudyButtons();
    void ShowAsPaused(bool paused);
    void ShowSelfVideoControl(bool open);
    void StopScenario();
    void FaceWall();

    Canvas* fixedCanvas = nullptr;
    AudioSource* se = nullptr;

    Node* controllerUI = nullptr;
    Node* buttonPanel = nullptr;
    Node* camChangeArea = nullptr;
    Node* camChangeAreaTwo = nullptr;
    std::vector<CameraButton> camChangeButtons;
    Ref<MediaPlayerPano> cameraChannel;

    Node* selfStudyArea = nullptr;
    Node* selfVideoControl = nullptr;
    Node* opener = nullptr;
    PanelButton* selfPauseButton = nullptr;
    PanelButton* selfPlayButton = nullptr;
    PanelButton* selfStopButton = nullptr;
    PanelButton* selfOpenButton = nullptr;
    PanelButton* selfCloseButton = nullptr;
};

}  // namespace orvale
