/*
 * Configures the shared layout base for vertical stacking with optional stretching to full width.
 */
#include "engine/ui/VerticalLayoutGroup.h"

namespace td {

VerticalLayoutGroup::VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}

bool VerticalLayoutGroup::ChildForceExpandAcross() const { return childForceExpandWidth; }

} // namespace td
