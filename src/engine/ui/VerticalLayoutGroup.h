#pragma once
// VerticalLayoutGroup: children stacked top to bottom with `spacing` between them.
#include "engine/ui/LayoutGroup.h"

namespace td {

class VerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    /// Stretch every child to the group's width (less padding).
    bool childForceExpandWidth = false;

    Vec2 PreferredSize() const override;

protected:
    void Arrange() override;
};

} // namespace td
