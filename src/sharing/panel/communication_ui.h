#pragma once

#include "platform/audio/audio_source.h"
#include "runtime/scene/singleton.h"
#include "sharing/panel/communication_call.h"
#include "sharing/panel/emote_toggle.h"

namespace orvale {

// The trainee's communication panel: the emotes and the microphone, in a column to the right of whatever stands before
// the wall that the trainee faces.
class CommunicationUI : public Singleton<CommunicationUI> {
public:
    // Shows or hides the emotes. Showing them in the input scene takes the device's name from there; anything else
    // switches off the emote that is on.
    void ChangeActive(bool active);
    void ClearButtonState();
    static void CallConnect(const std::string& roomName) { CommunicationCall::StartCallApp(roomName); }
    void SetName(std::string_view name) { nameArea->SetText(name); }
    // Except in the input scene, whose rigs sound their own clicks.
    void PlayClickSound();

    // None for a value that has no button.
    EmoteToggle* ToggleOf(Constants::EmoteType emote) const;

    CommunicationCall* call = nullptr;
    // The emote that is on; the toggles write it.
    Constants::EmoteType buttonState = Constants::EmoteType::None;

private:
    void OnCreate() override;
    void OnStep() override;

    Node* emotePanel = nullptr;
    Text* nameArea = nullptr;
    RaisedHand* hand = nullptr;
    EmoteAgree* agree = nullptr;
    EmoteDisagree* disagree = nullptr;
    AudioSource* se = nullptr;
};

}  // namespace orvale
