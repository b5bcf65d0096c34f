/*
 * Runs the shared layout along x, with childForceExpandHeight deciding the stretch across it.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

namespace td {

HorizontalLayoutGroup::HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}

bool HorizontalLayoutGroup::ChildForceExpandAcross() const { return childForceExpandHeight; }

} // namespace td
