/*
 * Sizes and places children in equal cells, row by row. PreferredSize and Arrange both take their
 * column count from Columns, so the measured block matches the placed one. Arrange aligns that
 * block, less padding, through AlignedStart.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace td {

int GridLayoutGroup::Columns(int n) const {
    if (n <= 0) return 1;
    switch (constraint) {
    case GridConstraint::FixedColumnCount: return std::max(1, constraintCount);
    case GridConstraint::FixedRowCount: {
        int rows = std::max(1, constraintCount);
        // Rounds up: 7 children in 3 rows need 3 columns.
        return (n + rows - 1) / rows;
    }
    case GridConstraint::Flexible: {
        auto* rt = GetComponent<RectTransform>();
        float width = rt ? rt->size().x - padding.left - padding.right : cellSize.x;
        // N columns have only N - 1 gaps, hence the extra spacing: width 320, cells 100 and
        // spacing 10 give 330 / 110 = 3. The 1e-4 keeps rounding error from dropping a column that
        // just fits.
        int cols = int(std::floor((width + spacing.x) / (cellSize.x + spacing.x) + 1e-4f));
        return std::clamp(cols, 1, n);
    }
    }
    return 1;
}

Vec2 GridLayoutGroup::PreferredSize() const {
    int n = int(Children().size());
    int cols = std::min(Columns(n), std::max(n, 1));
    int rows = n > 0 ? (n + cols - 1) / cols : 0;
    Vec2 s(float(cols) * cellSize.x + float(std::max(cols - 1, 0)) * spacing.x,
           float(rows) * cellSize.y + float(std::max(rows - 1, 0)) * spacing.y);
    return s + Vec2(padding.left + padding.right, padding.top + padding.bottom);
}

void GridLayoutGroup::Arrange() {
    auto kids = Children();
    int n = int(kids.size());
    int cols = std::min(Columns(n), std::max(n, 1));
    Vec2 pref = PreferredSize() - Vec2(padding.left + padding.right, padding.top + padding.bottom);
    Vec2 start = AlignedStart(pref);
    for (int i = 0; i < n; ++i) {
        int r = i / cols, c = i % cols;
        Vec2 topLeft = start + Vec2(float(c) * (cellSize.x + spacing.x), float(r) * (cellSize.y + spacing.y));
        Place(kids[size_t(i)], topLeft, cellSize);
    }
}

} // namespace td
