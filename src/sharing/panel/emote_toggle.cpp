#include "sharing/panel/emote_toggle.h"

#include "classroom/messages/messanger_controller.h"
#include "sharing/panel/communication_ui.h"
#include "sharing/panel/tile_button.h"

namespace orvale {
namespace {

using Constants::EmoteType;

constexpr Box kSmallButton{{0, 18}, {104, 72}};
constexpr Box kBigButton{{0, 18}, {128, 88}};
constexpr Box kLabel{{0, -46}, {140, 32}};
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};

}  // namespace

void EmoteToggle::Enable() {
    on = true;
    CommunicationUI::Instance()->buttonState = emote;
    Show();
    Report("true");
}

void EmoteToggle::Disable() {
    on = false;
    // The trainer may switch off an emote that is not the one that is on.
    if (EmoteType& state = CommunicationUI::Instance()->buttonState; state == emote) state = EmoteType::None;
    Show();
    Report("false");
}

void EmoteToggle::OnCreate() {
    const auto click = [this] { OnClick(); };
    const std::string_view name = NameOf(emote);
    button = &AddTileButton(GetNode(), fmt::format("{}Button", name), kSmallButton, icon, ButtonKind::Normal, click);
    bigButton =
        &AddTileButton(GetNode(), fmt::format("Big{}Button", name), kBigButton, icon, ButtonKind::Primary, click);
    label = &AddLabel(GetNode(), "Label", kLabel, caption, TextRole::Caption);
    Show();
}

void EmoteToggle::OnClick() {
    if (on) return Disable();
    CommunicationUI::Instance()->ClearButtonState();
    Enable();
}

void EmoteToggle::Show() {
    button->Show(!on);
    bigButton->Show(on);
    label->color = on ? kGrey : kWhite;
}

void EmoteToggle::Report(std::string_view flag) const {
    Messages().communicationMessenger->Send(fmt::format("emote,{},{}", NameOf(emote), flag));
}

}  // namespace orvale
