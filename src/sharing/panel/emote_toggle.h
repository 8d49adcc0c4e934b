#pragma once

#include "engine/settings/constants.h"
#include "media/play_panel/panel_button.h"

namespace orvale {

// One emote of the communication panel: a small button while it is off, a big one while it is on. Every switch is
// reported to the trainer.
class EmoteToggle : public Component {
public:
    EmoteToggle(Constants::EmoteType emote, Icon icon, std::string caption)
        : emote(emote), icon(icon), caption(std::move(caption)) {}

    void Enable();
    void Disable();

private:
    void OnCreate() override;
    void OnClick();
    void Show();
    void Report(std::string_view flag) const;

    Constants::EmoteType emote;
    Icon icon;
    std::string caption;
    bool on = false;

    PanelButton* button = nullptr;
    PanelButton* bigButton = nullptr;
    Text* label = nullptr;
};

struct RaisedHand : EmoteToggle {
    RaisedHand() : EmoteToggle(Constants::EmoteType::Hand, Icon::Hand, "挙手") {}
};

struct EmoteAgree : EmoteToggle {
    EmoteAgree() : EmoteToggle(Constants::EmoteType::Agree, Icon::Ring, "はい") {}
};

struct EmoteDisagree : EmoteToggle {
    EmoteDisagree() : EmoteToggle(Constants::EmoteType::Disagree, Icon::Close, "いいえ") {}
};

}  // namespace orvale
