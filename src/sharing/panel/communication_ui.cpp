#include "sharing/panel/communication_ui.h"

#include "classroom/neighbours.h"
#include "classroom/scenario_stage.h"
#include "engine/sound/tick.h"
#include "frontend/orientation/get_orientation_camera.h"
#include "frontend/rig/save_camera.h"

namespace orvale {
namespace {

using Constants::EmoteType;
using Constants::Orientation;

constexpr float kDistance = 2.5f;
// Clear of the menus and of a scenario's usual panels, and still inside a window's view.
constexpr float kColumn = 720;
// Over a projection in the slot beside it.
constexpr int kSortOrder = 20;

constexpr float kWidth = 176;
constexpr Box kEmotePanel{{kColumn, 84}, {kWidth, 484}};
constexpr Box kNameArea{{0, 204}, {kWidth - 24, 36}};
constexpr Box kCallPanel{{kColumn, -250}, {kWidth, 156}};

template <class Toggle>
Toggle* AddEmote(Node& panel, std::string name, int row) {
    constexpr float kFirstRow = 116;
    constexpr float kRowHeight = 138;
    return &AddBox(panel, std::move(name), {{0, kFirstRow - kRowHeight * static_cast<float>(row)}}).Add<Toggle>();
}

std::optional<float> YawOf(Orientation wall) {
    switch (wall) {
        case Orientation::North: return 0;
        case Orientation::South: return 180;
        case Orientation::East: return 90;
        case Orientation::West: return -90;
        case Orientation::Unknown: break;
    }
    return std::nullopt;
}

}  // namespace

void CommunicationUI::ChangeActive(bool active) {
    if (active && InInputScene()) {
        SetName(neighbours::DeviceName());
    } else {
        ClearButtonState();
    }
    emotePanel->SetActive(active);
}

void CommunicationUI::ClearButtonState() {
    if (EmoteToggle* toggle = ToggleOf(buttonState)) toggle->Disable();
}

void CommunicationUI::PlayClickSound() {
    const SaveCamera* rigs = SaveCamera::Instance();
    if (!InInputScene() || !rigs || !rigs->GetHeadObject()) se->Play();
}

EmoteToggle* CommunicationUI::ToggleOf(EmoteType emote) const {
    switch (emote) {
        case EmoteType::Hand: return hand;
        case EmoteType::Agree: return agree;
        case EmoteType::Disagree: return disagree;
        default: return nullptr;
    }
}

void CommunicationUI::OnCreate() {
    se = &GetNode().Add<AudioSource>(MakeTick());
    Node& canvas = AddWorldCanvas(GetNode(), "CommunicationCanvas", kDistance);
    canvas.Get<Canvas>()->sortOrder = kSortOrder;

    emotePanel = &AddPanel(canvas, "EmotePanel", kEmotePanel);
    nameArea = &AddLabel(*emotePanel, "NameArea", kNameArea, "", TextRole::Caption);
    hand = AddEmote<RaisedHand>(*emotePanel, "RaisedHand", 0);
    agree = AddEmote<EmoteAgree>(*emotePanel, "EmoteAgree", 1);
    disagree = AddEmote<EmoteDisagree>(*emotePanel, "EmoteDisagree", 2);
    ChangeActive(false);

    call = &AddPanel(canvas, "CallPanel", kCallPanel).Add<CommunicationCall>();
    call->ChangeActive(call->calling);
}

void CommunicationUI::OnStep() {
    if (const std::optional<float> yaw = YawOf(GetOrientationCamera::Instance()->nowOrientation)) {
        GetNode().SetLocalEuler({0, *yaw, 0});
    }
}

}  // namespace orvale
