#pragma once
// HorizontalLayoutGroup: children side by side, left to right, with `spacing` between them.
#include "engine/ui/LayoutGroup.h"

namespace td {

class HorizontalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    /// Stretch every child to the group's height (less padding).
    bool childForceExpandHeight = false;

    Vec2 PreferredSize() const override;

protected:
    void Arrange() override;
};

} // namespace td
