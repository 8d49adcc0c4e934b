#include "engine/ui/grids.h"

#include <algorithm>

namespace orvale::inline AppExtensions {

void UIGrid::Refresh() {
    const int fixed = horizontal ? columnLength : rowLength;
    if (fixed <= 0) return;
    const std::vector<Node*> children = GetNode().Children();
    const int count = static_cast<int>(children.size());
    const int needed = (count + fixed - 1) / fixed;
    const int columns = horizontal ? fixed : needed;
    const int rows = horizontal ? needed : fixed;

    const Vec2 cells(columns, rows);
    for (int i = 0; i < count; ++i) {
        const Vec2 lowerLeft(i % columns, rows - 1 - i / columns);
        children[i]->Stretch();
        children[i]->SetAnchors(lowerLeft / cells, (lowerLeft + 1.f) / cells);
    }
}

void CustomGridLayoutGroup::Arrange() {
    columns = ColumnCount;
    const Vec2 cells(std::max(ColumnCount, 1), std::max(RowCount, 1));
    const Vec2 margins(padding.left + padding.right, padding.top + padding.bottom);
    cellSize = (GetNode().Size() - margins - spacing * (cells - 1.f)) / cells;
    GridLayout::Arrange();
}

}  // namespace orvale::inline AppExtensions
