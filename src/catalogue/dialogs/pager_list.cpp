/*
 * Creates a fixed set of row views once and refills them for each page. SetShowContent gives every
 * view a row or null, and the view then sets its name, icon and status text.
 */
#include "catalogue/dialogs/pager_list.h"

#include <fmt/format.h>

#include "catalogue/dialogs/icon_caller.h"
#include "content/storage/scenario_folder.h"

namespace orvale {
namespace {

constexpr float kInset = 24;
constexpr float kStatusWidth = 240;
constexpr float kIconSide = 30;

// A scenario whose id cannot name a folder is shown by that id, quoted, so that even an empty one has a row to see.
std::string ShownName(const JsonScenario& scenario) {
    if (ScenarioFolder(scenario)) return scenario.name;
    return fmt::format("{}「{}」", scenario.name, scenario.id);
}

}  // namespace

PagerContent::PagerContent(Node& parent, Box box) {
    Node& node = AddBox(parent, "Row", box);
    // Offsets count from the row's centre. In a row 1000 wide the status starts at 500 - 24 - 240
    // = 236, with the icon just left of it.
    const float statusLeft = box.size.x / 2 - kInset - kStatusWidth;
    const float iconX = statusLeft - Theme::kGap / 2 - kIconSide / 2;

    contentName = AddLabel(node, "Name", {}, "", TextRole::Body, TextAnchor::MiddleLeft);
    // Ends the name 30 left of the icon's centre, which is 15 short of its edge, so a long name
    // can't run under it.
    contentName->GetNode().Stretch({.left = kInset, .right = box.size.x / 2 - iconX + kIconSide});
    // Names are data, so characters that look like markup are shown as they are.
    contentName->style.markup = false;
    contentName->style.lineHeight = 1.1f;
    statusIcon = AddIcon(node, "StatusIcon", {{iconX, 0}, Vec2(kIconSide)}, Icon::Refresh);
    contentStatus = AddLabel(node, "Status", {{statusLeft + kStatusWidth / 2, 0}, {kStatusWidth, kHeight}}, "",
                             TextRole::Caption, TextAnchor::MiddleLeft);
    Show(nullptr);
}

void PagerContent::Show(const ContentRow* row) const {
    contentName->SetText(row ? ShownName(row->scenario) : "");
    SetContentStatus(row ? row->status : std::nullopt);
}

void PagerContent::SetContentStatus(std::optional<ContentStatus> kind) const {
    const std::string_view icon = kind == ContentStatus::compDL ? IconCaller::COMPLETE : IconCaller::UPDATE;
    // Without a status the empty name hides the icon, whatever was chosen above. Every status but
    // compDL shares the update icon; only the text tells notDL from the rest.
    IconCaller::Show(*statusIcon, kind ? icon : "");
    contentStatus->SetText(kind ? GetContentStatusMsg(*kind) : "");
}

std::string_view PagerContent::GetContentStatusMsg(ContentStatus kind) {
    if (kind == ContentStatus::compDL) return "ダウンロード済み";
    return kind == ContentStatus::notDL ? "新しいコンテンツです" : "更新が必要です";
}

PagerList::PagerList(Node& area) {
    constexpr float kPitch = PagerContent::kHeight;
    const float width = area.Size().x;
    for (std::size_t index = 0; index < kRowsPerPage; ++index) {
        // Upper edge of the row, from the area's centre: 6 * 62 / 2 = 186 for row 0, then 62 less
        // each time, down to -124 for row 5, which ends at -186.
        const float top = kHeight / 2 - kPitch * static_cast<float>(index);
        // A line is drawn on the border with the row above, so the first row has none and six rows
        // get five lines.
        if (index > 0)
            AddBox(area, "Line", {{0, top}, {width - 2 * kInset, 2}}).Add<Image>().color = Theme::kRaisedPanel;
        shows.emplace_back(area, Box{{0, top - kPitch / 2}, {width, kPitch}});
    }
}

void PagerList::SetShowContent(std::span<const ContentRow> rows) const {
    // Runs over the views, not the rows, so that a short last page also blanks what the page
    // before left behind.
    for (std::size_t index = 0; index < shows.size(); ++index)
        shows[index].Show(index < rows.size() ? &rows[index] : nullptr);
}

}  // namespace orvale
