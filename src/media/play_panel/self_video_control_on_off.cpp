/*
 * Keeps the self-study controls dimmed from the moment their area is shown until the tracker has
 * both a checked marker and a panorama player. Each showing starts the check again, and outside
 * self training the check switches the area off instead.
 */
#include "media/play_panel/self_video_control_on_off.h"

#include "engine/settings/settings.h"
#include "media/tracking/video_content_manager.h"

namespace orvale {

Routine SelfVideoControlOnOff::Check() {
    VideoContentManager& tracker = *VideoContentManager::Instance();
    // Lowered before the wait, or a flag left from an earlier scenario could end it too soon.
    tracker.isMarkerChecked = false;
    if (Settings::Get().TrainingMode != Constants::ClientTrainingMode::Self) {
        GetNode().SetActive(false);
        co_return;
    }
    DisableVideoControl();
    // A course sets the flag ahead of its movie, so the player is waited for too.
    co_await Until([&tracker] { return tracker.isMarkerChecked && tracker.panoramaPlayer; });
    EnabledVideoControl();
}

void SelfVideoControlOnOff::ChangeShow(std::string_view kind, bool enable) {
    if (kind == PAUSE) {
        selfPauseButton.SetUsable(enable);
    } else if (kind == PLAY) {
        selfPlayButton.SetUsable(enable);
    } else if (kind == BAR) {
        selfProgressBar.area->SetGroupOpacity(enable ? PanelButton::ENABLE : PanelButton::DISABLE);
        // The bar's clicks are cut off at the arming area that lies over it, not at the slider.
        EnableHitArea(selfProgressBar.arming->HandleActiveUI(), enable);
        selfProgressBar.slider->fill->SetActive(enable);
    }
}

void SelfVideoControlOnOff::EnabledVideoControl() {
    for (const std::string_view kind : {PAUSE, PLAY, BAR}) ChangeShow(kind, true);
    // The bar starts unarmed, so the first gaze click on it arms it and does not seek.
    selfProgressBar.arming->DeactivateHandle();
}

void SelfVideoControlOnOff::DisableVideoControl() {
    for (const std::string_view kind : {PAUSE, PLAY, BAR}) ChangeShow(kind, false);
}

}  // namespace orvale
