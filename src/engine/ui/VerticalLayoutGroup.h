#pragma once
// VerticalLayoutGroup: children stacked top to bottom with `spacing` between them.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace td {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup();

    /// Stretch every child to the group's width (less padding).
    bool childForceExpandWidth = false;

protected:
    bool ChildForceExpandAcross() const override;
};

} // namespace td
