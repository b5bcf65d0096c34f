#pragma once
// HorizontalOrVerticalLayoutGroup: children one after another along an axis with `spacing`
// between them, lined up across it by the alignment or stretched across the padded area.
// HorizontalLayoutGroup and VerticalLayoutGroup pick the axis and name the stretch option.
#include "engine/ui/LayoutGroup.h"

namespace td {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;

    Vec2 PreferredSize() const override;

protected:
    /// `axis` 0 lays the children out along x (left to right), 1 along y (top to bottom).
    explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}
    void Arrange() override;
    /// Stretch every child across the other axis to the group's size there, less padding.
    virtual bool ChildForceExpandAcross() const = 0;

private:
    int axis_;
};

} // namespace td
