#pragma once
// HorizontalLayoutGroup: children side by side, left to right, with `spacing` between them.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace td {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup();

    /// Stretch every child to the group's height (less padding).
    bool childForceExpandHeight = false;

protected:
    bool ChildForceExpandAcross() const override;
};

} // namespace td
