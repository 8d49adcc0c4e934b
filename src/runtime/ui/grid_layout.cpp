/*
 * Arranges children by a running index that skips inactive and doomed ones, so they leave no gaps.
 */
#include "runtime/ui/grid_layout.h"

#include <algorithm>

namespace orvale {

void GridLayout::Arrange() {
    const int perRow = std::max(columns, 1);
    int index = 0;
    for (Node* child = GetNode().FirstChild(); child; child = child->NextSibling()) {
        if (!child->ActiveSelf() || child->Doomed()) continue;
        const int row = index / perRow;
        const int column = index++ % perRow;
        // Without padding, cells of 100 spaced by 10 in two columns put the fourth child's centre
        // at 160, 160.
        const Vec2 centre = Vec2(padding.left, padding.top) + Vec2(column, row) * (cellSize + spacing) + cellSize / 2.f;
        child->SetAnchors({0, 1}, {0, 1});
        child->SetPivot({0.5f, 0.5f});
        child->SetSize(cellSize);
        child->SetLocalPosition({centre.x, -centre.y, 0});
    }
}

}  // namespace orvale
