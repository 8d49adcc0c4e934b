/*
 * Creates a fixed number of cells, fills them from the views by index and keeps the selection as a
 * set of indexes. The set is the truth about the selection, and Refresh copies it into the cells'
 * frames. Clicks arrive from each cell's click handler with the index captured at creation.
 */
#include "classroom/console/ui_video_list.h"

#include <fmt/format.h>

#include "classroom/console/ui_overlap_handler.h"

namespace orvale::inline Brookvane::inline Orvale::inline PC {

void UIVideoList::OnCreate() {
    for (int index = 0; index < grid.cellCount; ++index) {
        Node& node = AddBox(GetNode(), fmt::format("Cell_{}", index), PlaceOf(index));
        cells.emplace_back(node.Add<UIVideoCell>());
        UIClickEventHandler& clicks = node.Add<UIClickEventHandler>();
        clicks.onSingleClick.Subscribe(*this, [this, index] { OnSingleClick(index); });
        clicks.onDoubleClick.Subscribe(*this, [this, index] { OnDoubleClick(index); });
    }
}

Box UIVideoList::PlaceOf(int index) const {
    constexpr float kSpacing = 6;
    // Rounded up, so that a last row that is not full counts: 50 cells in 7 columns make 8 rows.
    const int rows = (grid.cellCount + grid.columns - 1) / grid.columns;
    // Counted in cells from the middle of the grid. With 10 columns and 5 rows, cell 0 is at
    // (-4.5, -2); steps of 142 by 160 and the flipped y put it at (-639, 320), the top left.
    const Vec2 fromMiddle = Vec2(index % grid.columns, index / grid.columns) - Vec2(grid.columns - 1, rows - 1) / 2.f;
    return {fromMiddle * (grid.cellSize + kSpacing) * Vec2(1, -1), grid.cellSize};
}

void UIVideoList::SetTextures(std::span<const HeadsetView> views) {
    UpdateTextures(views);
    Clear();
}

void UIVideoList::UpdateTextures(std::span<const HeadsetView> views) const {
    const HeadsetView blank;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Cells beyond the views are blanked, or they would keep the picture and name of a headset
        // that has gone.
        const HeadsetView& view = i < views.size() ? views[i] : blank;
        cells[i]->Texture().MainTexture = view.picture;
        cells[i]->SetCaption(view.caption);
    }
}

TexturePtr UIVideoList::GetTexture(int index) const {
    return index >= 0 && index < GetCellLength() ? cells[index]->Texture().MainTexture : nullptr;
}

void UIVideoList::Select(int index) {
    selected.insert(index);
    Refresh();
}

void UIVideoList::Clear() {
    selected.clear();
    Refresh();
}

void UIVideoList::Refresh() const {
    for (int i = 0; i < GetCellLength(); ++i) cells[i]->SetFrameBool(AnimationParameter_Select, selected.contains(i));
}

void UIVideoList::OnSingleClick(int index) {
    // Toggled before the event, so that a listener reads the new selection. Refresh comes after
    // it, to draw whatever the listener changed in turn.
    if (selected.erase(index) == 0) selected.insert(index);
    OnSingleClicked.Raise(index);
    Refresh();
}

}  // namespace orvale::inline Brookvane::inline Orvale::inline PC
