#pragma once

#include <string>

#include "media/play_panel/panel_button.h"

namespace orvale {

// The microphone panel, with which a trainee whom the trainer has given the word mutes and unmutes itself.
class CommunicationCall : public Component {
public:
    static void StartCallApp(const std::string& roomName);
    // Ignored while there is no call component.
    static void SetMute(bool active);
    // True without a call.
    static bool GetMuteState();
    // Also hides this panel.
    void CleanupCallApp();

    void ChangeActive(bool active) { GetNode().SetActive(active); }

    // From the trainer's start of a call to its end.
    bool calling = false;

private:
    void OnCreate() override;
    void OnShown() override;
    void OnStep() override;
    void OnClickMicButton();
    void ShowState();

    bool shownAsMuted = false;
    PanelButton* micOnButton = nullptr;
    PanelButton* micOffButton = nullptr;
    Text* micText = nullptr;
};

}  // namespace orvale
