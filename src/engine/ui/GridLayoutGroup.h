#pragma once
// GridLayoutGroup: children in cells of one size, filled row by row from the upper left.
#include "engine/ui/LayoutGroup.h"

namespace td {

enum class GridConstraint {
    Flexible,          // as many columns as fit the width
    FixedColumnCount,
    FixedRowCount,
};

class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    Vec2 PreferredSize() const override;
    /// Columns the grid uses for `childCount` children.
    int Columns(int childCount) const;

protected:
    void Arrange() override;
};

} // namespace td
