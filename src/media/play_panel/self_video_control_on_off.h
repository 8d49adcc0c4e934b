#pragma once

#include <string_view>

#include "media/play_panel/gaze_progress_bar.h"
#include "media/play_panel/panel_button.h"

namespace orvale {

// On the self-study area, which is activated as a scenario starts. It hides the area outside self training. Pause, play
// and the bar are dimmed until the tracker follows a panorama, and so stay dimmed for any other movie.
class SelfVideoControlOnOff final : public Component {
public:
    static constexpr std::string_view PAUSE = "pause";
    static constexpr std::string_view PLAY = "play";
    static constexpr std::string_view BAR = "bar";

    SelfVideoControlOnOff(PanelButton& pause, PanelButton& play, GazeProgressBar bar)
        : selfPauseButton(pause), selfPlayButton(play), selfProgressBar(bar) {}

    // Any other kind than these three changes nothing.
    void ChangeShow(std::string_view kind, bool enable);
    void EnabledVideoControl();
    void DisableVideoControl();

private:
    void OnShown() override { StartRoutine(Check()); }
    Routine Check();

    PanelButton& selfPauseButton;
    PanelButton& selfPlayButton;
    GazeProgressBar selfProgressBar;
};

}  // namespace orvale
