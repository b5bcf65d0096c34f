#pragma once
// MapPlaceholder: what a course's row shows until the course's own picture is ready: the
// course's sky (its gradient and sun or stars) over a stepped slope in the course's colours.
#include "game/save/GameAsset.h"

#include <cstdint>
#include <vector>

namespace td {

/// Width and height of a placeholder (pixels).
inline constexpr int kMapPlaceholderWidth = 400, kMapPlaceholderHeight = 300;

/// RGBA rows from the top, kMapPlaceholderWidth x kMapPlaceholderHeight, of built-in map `map`.
std::vector<uint8_t> PaintMapPlaceholder(int map);
/// The placeholder of built-in map `map`, painted the first time it is drawn.
Picture MapPlaceholder(int map);

} // namespace td
