#pragma once

#include <set>
#include <span>
#include <vector>

#include "classroom/console/ui_video_cell.h"

namespace orvale::inline Brookvane::inline Orvale::inline PC {

// What a cell shows.
struct HeadsetView {
    TexturePtr picture;
    std::string caption;
};

// Cells in rows, any of which may be selected. An index past the last cell shows and selects nothing.
class UIVideoList : public Component {
public:
    using ClickedEvent = Event<int>;
    static constexpr const char* AnimationParameter_Select = UIVideoCell::kSelect;

    struct Grid {
        int cellCount;
        int columns;
        Vec2 cellSize;
    };

    // The cells are named "Cell_0" and so on, and stand around the node's centre.
    explicit UIVideoList(Grid grid) : grid(grid) {}

    // For other headsets than before: it also empties the selection.
    void SetTextures(std::span<const HeadsetView> views);
    // For the same headsets.
    void UpdateTextures(std::span<const HeadsetView> views) const;
    TexturePtr GetTexture(int index) const;
    int GetCellLength() const { return static_cast<int>(cells.size()); }

    void Select(int index);
    void Clear();
    void Refresh() const;
    // Ascending.
    std::vector<int> GetSelectedIndexes() const { return {selected.begin(), selected.end()}; }

    // Toggles the cell.
    void OnSingleClick(int index);
    void OnDoubleClick(int index) const { OnDoubleClicked.Raise(index); }

    ClickedEvent OnSingleClicked;
    ClickedEvent OnDoubleClicked;

private:
    void OnCreate() override;
    Box PlaceOf(int index) const;

    Grid grid;
    std::vector<Ref<UIVideoCell>> cells;
    std::set<int> selected;
};

}  // namespace orvale::inline Brookvane::inline Orvale::inline PC
