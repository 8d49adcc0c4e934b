/*
 * Turns the connection's state into one line of text and shows it on a panel that hides itself
 * again. Changes go through SetStatus, which opens the panel only if the text differs from the
 * label's, and opening it restarts the hiding timer. While the panel is open, the late step keeps
 * the node with the viewer.
 */
#include "classroom/room/connection_status.h"

#include "classroom/lan/lan_endpoints.h"
#include "classroom/room/photon_network_manager.h"
#include "classroom/viewer.h"
#include "runtime/ui/widgets.h"

namespace orvale::inline Brookvane::inline Network {
namespace {

constexpr double kShownSeconds = 3;
constexpr float kDistance = 1;
constexpr float kDegreesBelowSight = 26;
constexpr Vec2 kPanelSize{680, 52};
constexpr int kSortOrder = 5;

std::string RoomPrefix() {
    return "研修ルーム<" + (NetworkUtility::IsP2P() ? "オンプレ版" : PhotonNetworkManager::Instance().Room()) + "> : ";
}

std::string TextOf(ConnectionStatus::Kind kind) {
    switch (kind) {
        case ConnectionStatus::CONNECTED: return RoomPrefix() + "接続中";
        case ConnectionStatus::DISCONNECTED: return "未接続";
        case ConnectionStatus::TRY_CONNECT: return RoomPrefix() + "接続試行中";
        case ConnectionStatus::FAILURE_CONNECT: return "未接続：インターネット接続がありません";
    }
    return {};
}

ConnectionStatus::Kind PresentKind() {
    // Over Photon only being in a room counts: a client that has got no further than the lobby
    // reads as DISCONNECTED.
    const bool connected = NetworkUtility::IsP2P() ? LanEndpoints::Get().IsNetworkActive() : RoomService().InRoom();
    return connected ? ConnectionStatus::CONNECTED : ConnectionStatus::DISCONNECTED;
}

}  // namespace

void ConnectionStatus::OnCreate() {
    BuildPanel();
    SetStatus(PresentKind());
    Scenes().OnLoaded.Subscribe(*this, [this](const std::string&, LoadMode) { OnSceneLoaded(); });
}

void ConnectionStatus::BuildPanel() {
    panel = AddWorldCanvas(GetNode(), "StatusPanel", kDistance, 0, kDegreesBelowSight, DrawLayer::Dialogs);
    panel->Get<Canvas>()->sortOrder = kSortOrder;
    AddRoundedRectangle(*panel, "Background", {{}, kPanelSize}, Theme::kRaisedPanel, kPanelSize.y / 2);
    connectionStatus =
        AddLabel(*panel, "Status", {{}, {kPanelSize.x - kPanelSize.y, kPanelSize.y}}, "", TextRole::Caption);
    connectionStatus->color = Theme::kText;
    panel->SetActive(false);
}

// It follows the head without being its child, since the head goes with its scene.
void ConnectionStatus::OnLateStep() {
    if (!panel->ActiveSelf()) return;
    if (const Node* viewer = FindViewer()) MoveToViewer(GetNode(), *viewer);
}

void ConnectionStatus::OnSceneLoaded() {
    if (NetworkUtility::IsP2P()) SetStatus(PresentKind());
}

void ConnectionStatus::SetStatus(Kind kind) {
    const std::string text = TextOf(kind);
    // The old text must be compared before it is replaced below. The controller skips the panel
    // but still gets the text, so GetText() is current there too.
    if (!NetworkUtility::IsServer() && text != GetText()) SetActive();
    connectionStatus->SetText(text);
}

void ConnectionStatus::SetActive() {
    panel->SetActive(true);
    WaitCall();
}

void ConnectionStatus::WaitCall() {
    // Without this, an earlier wait would cut the new one short: after changes at 0 and 2 seconds,
    // the panel would vanish at 3 instead of 5.
    hiding.Stop();
    hiding = StartRoutine(Wait());
}

Routine ConnectionStatus::Wait() {
    co_await Seconds(kShownSeconds);
    panel->SetActive(false);
}

}  // namespace orvale::inline Brookvane::inline Network
