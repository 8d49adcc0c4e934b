/*
 * Fills the two side panels of the login: each draws a background over its whole node and sets a
 * chooser into the padded room inside.
 */
#include "accounts/login/setting_panels.h"

#include "accounts/notices.h"
#include "frontend/widgets/menu_widgets.h"
#include "frontend/widgets/play_mode_chooser.h"
#include "frontend/widgets/storage_chooser.h"

namespace orvale {
namespace {

// Returns the room inside it.
Box AddBackground(Node& node) {
    AddMenuPanel(node, {{}, node.Size()});
    return {{}, node.Size() - 2 * Theme::kPadding};
}

}  // namespace

void QD_StoragePanel::OnCreate() {
    const Box inside = AddBackground(GetNode());
    // The reload runs the scene's OnStart again, which updates the paths before the account data
    // is set.
    AddBox(GetNode(), "StorageSelector", inside).Add<StorageChooser>().OnChosen.Subscribe(Notices::ReloadLogin);
}

void QD_PlayModePanel::OnCreate() {
    constexpr float kTitleHeight = 56;
    Node& node = GetNode();
    const Box inside = AddBackground(node);
    Column column(inside);
    AddLabel(node, "Title", column.Next(kTitleHeight), "再生モード", TextRole::Heading, TextAnchor::MiddleLeft);
    // Takes the height that the title's 56 and one gap leave.
    AddBox(node, "PlayModes", column.Next(inside.size.y - kTitleHeight - Theme::kGap)).Add<PlayModeChooser>();
}

}  // namespace orvale
