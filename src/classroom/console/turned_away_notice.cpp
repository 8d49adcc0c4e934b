/*
 * Polls the network manager for the last refused connection and shows or hides one panel to match.
 * OnCreate builds the panel hidden, and OnStep decides from the age of the refusal whether it is
 * seen, with shownAt spacing out the changes.
 */
#include "classroom/console/turned_away_notice.h"

#include "classroom/lan/project_network_manager.h"

namespace orvale::inline Brookvane::inline Orvale::inline PC {
namespace {

constexpr double kSecondsBetweenChanges = 1;
constexpr double kSecondsShown = 30;
constexpr std::string_view kMappedPrefix = "::ffff:";

// As the trainer knows it: dotted IPv4.
std::string Plain(const std::string& address) {
    // An IPv4 address mapped into IPv6 loses the seven characters of the prefix. Other text passes
    // unchanged.
    return address.starts_with(kMappedPrefix) ? address.substr(kMappedPrefix.size()) : address;
}

}  // namespace

void TurnedAwayNotice::OnCreate() {
    Node& screen = GetNode();
    screen.Add<Canvas>(DrawLayer::FixedUi, Space::Screen);
    Node& panel = AddPanel(screen, "Panel", kBox, PanelKind::Raised);
    constexpr Vec2 kIconSize{28, 28};
    const float iconX = -kBox.size.x / 2 + Theme::kGap + kIconSize.x / 2;
    AddIcon(panel, "Icon", {{iconX, 0}, kIconSize}, Icon::Warning, Theme::kWarning);
    // Positions count from the panel's middle. The text runs from here to one gap before the right
    // edge at 380, so its centre is half the sum of both edges and its width their difference.
    const float textLeft = iconX + kIconSize.x / 2 + Theme::kGap;
    const Box textBox{{(textLeft + kBox.size.x / 2 - Theme::kGap) / 2, 0},
                      {kBox.size.x / 2 - Theme::kGap - textLeft, kBox.size.y}};
    message = AddLabel(panel, "Message", textBox, "", TextRole::Body, TextAnchor::MiddleLeft);
    panel.SetActive(false);
}

void TurnedAwayNotice::OnStep() {
    const double now = Time().now;
    // Negative until the first notice. After a notice is written, text and visibility rest for a
    // second; while none is due, shownAt stays put and the check runs in every step.
    if (shownAt >= 0 && now - shownAt < kSecondsBetweenChanges) return;
    const ProjectNetworkManager* lan = ProjectNetworkManager::Instance();
    std::optional<ProjectNetworkManager::TurnedAway> turnedAway;
    // Without a manager turnedAway stays empty, which hides the panel.
    if (lan) turnedAway = lan->LastTurnedAway();
    const bool recent = turnedAway && now - turnedAway->lastAt < kSecondsShown;
    GetNode().FirstChild()->SetActive(recent);
    if (!recent) return;
    message->SetText(
        fmt::format("接続を拒否した端末があります：{}（{} 回）", Plain(turnedAway->address), turnedAway->count));
    shownAt = now;
}

}  // namespace orvale::inline Brookvane::inline Orvale::inline PC
