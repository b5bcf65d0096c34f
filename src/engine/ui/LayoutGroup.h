#pragma once
// LayoutGroup: places the active children of its object (rows of a list, cells of a grid).
// Children are placed from the upper left with their own sizes; the group only redoes the
// layout when its children, their sizes or its own size change, so rows can be animated
// between changes.
// [X] padding, spacing, child alignment, optional stretching across the group
// [X] preferred size of the whole arrangement (ContentSizeFitter uses it)
// [ ] no flexible or minimum sizes per child
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <vector>

namespace td {

class RectTransform;
class Transform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// Width and height the arrangement needs, padding included.
    virtual Vec2 PreferredSize() const = 0;
    /// Places the children now.
    void Rebuild();
    /// Marks the layout to be redone at the next layout pass.
    void SetDirty() { signature_ = 0; }

    /// The layout pass for one tree: size fitters from the leaves up, then groups from the root
    /// down.
    static void UpdateTree(Transform& root);

protected:
    /// Active children with a rectangle, in order.
    std::vector<RectTransform*> Children() const;
    /// Places `child` with its upper-left corner at `topLeft` (from the group's upper left,
    /// y downward) and `size`.
    static void Place(RectTransform* child, Vec2 topLeft, Vec2 size);
    virtual void Arrange() = 0;
    /// Where a block of `size` starts inside the padded area along each axis, by childAlignment.
    Vec2 AlignedStart(Vec2 blockSize) const;

private:
    uint64_t Signature() const;
    uint64_t signature_ = 0;
};

} // namespace td
