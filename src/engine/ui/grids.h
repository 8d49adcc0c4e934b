#pragma once

#include "runtime/ui/grid_layout.h"

namespace orvale::inline AppExtensions {

// Divides its node's rectangle evenly among the children, row by row from the top.
class UIGrid : public Component {
public:
    // Call it after changing a setting or the children.
    void Refresh();

    // Whether the number of columns is fixed, or else the number of rows.
    bool horizontal = false;
    int rowLength = 2;
    int columnLength = 3;
};

// A grid whose cells always fill its node's rectangle.
class CustomGridLayoutGroup : public GridLayout {
public:
    void Arrange() override;

    int ColumnCount = 2;
    int RowCount = 5;
};

}  // namespace orvale::inline AppExtensions
