#include "sharing/panel/communication_call.h"

#include "runtime/core/log.h"
#include "sharing/call/call_app_manager.h"
#include "sharing/panel/tile_button.h"

namespace orvale {
namespace {

constexpr Box kButton{{0, 20}, {104, 72}};
constexpr Box kLabel{{0, -42}, {150, 32}};

CallAppManager& Manager() {
    return *CallAppManager::Instance();
}

}  // namespace

void CommunicationCall::StartCallApp(const std::string& roomName) {
    Manager().RoomName = roomName;
    Manager().SetupCallApp();
}

void CommunicationCall::SetMute(bool active) {
    if (!Manager().App()) return;
    Manager().isMute = active;
    Manager().App()->SetMute(active);
}

bool CommunicationCall::GetMuteState() {
    return !Manager().App() || Manager().App()->IsMute();
}

void CommunicationCall::CleanupCallApp() {
    Manager().CleanupCallApp();
    ChangeActive(false);
}

void CommunicationCall::OnCreate() {
    const auto click = [this] { OnClickMicButton(); };
    micOnButton = &AddTileButton(GetNode(), "MicOnButton", kButton, Icon::Microphone, ButtonKind::Primary, click);
    micOffButton = &AddTileButton(GetNode(), "MicOffButton", kButton, Icon::MicrophoneOff, ButtonKind::Normal, click);
    micText = &AddLabel(GetNode(), "MicText", kLabel, "", TextRole::Caption);
    micText->color = Theme::kText;
}

void CommunicationCall::OnShown() {
    shownAsMuted = Manager().isMute;
    ShowState();
}

void CommunicationCall::OnStep() {
    Log::Debug("CommunicationCall : Update : ");
}

void CommunicationCall::OnClickMicButton() {
    shownAsMuted = !shownAsMuted;
    SetMute(shownAsMuted);
    ShowState();
}

void CommunicationCall::ShowState() {
    micOnButton->Show(!shownAsMuted);
    micOffButton->Show(shownAsMuted);
    micText->SetText(shownAsMuted ? "ミュート中" : "通話中");
}

}  // namespace orvale
