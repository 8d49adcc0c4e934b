#pragma once

#include "runtime/scene/node.h"

namespace orvale {

// Places the active children of its node in equal cells, row by row from the upper left, in every late step.
class GridLayout : public Component {
public:
    explicit GridLayout(int columns = 1, Vec2 cellSize = {100, 100}, Vec2 spacing = {0, 0})
        : columns(columns), cellSize(cellSize), spacing(spacing) {}

    // For those who cannot wait for the late step.
    virtual void Arrange();

    int columns;
    Vec2 cellSize;
    Vec2 spacing;
    Insets padding;

protected:
    void OnLateStep() override { Arrange(); }
};

}  // namespace orvale
