#pragma once
// The look of the world a replay shows: taking it from the scene as it is, and putting the
// sky, ambient light and fog of one in place.
#include "game/replay/ReplayData.h"

namespace td {

/// The sky, ambient light, fog and sun as they are now.
ReplayLook CaptureLook();
/// Puts `look`'s sky, ambient light and fog in place (its sun is the caller's to light).
void ApplyRenderSettings(const ReplayLook& look);

} // namespace td
