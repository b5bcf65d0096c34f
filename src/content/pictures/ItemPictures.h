#pragma once
// The pictures of the items, courses and built-in custom maps, each drawn from the game's own
// content in the picture studio. Every function needs the GL renderer and gives an empty image
// when the subject cannot be built.
#include "engine/render/PixelImage.h"
#include "game/core/GameTypes.h"
#include "game/save/MapEditor.h"

namespace td {

PixelImage CharacterPicture(CharacterType type, int width, int height);
PixelImage VehiclePicture(VehicleType type, int width, int height);
PixelImage TrapPicture(TrapType type, int width, int height);
PixelImage KitPicture(KitType type, int width, int height);
/// Built-in course `map` (0 to 19) from behind its start, looking down the course.
PixelImage CoursePicture(int map, int width, int height);
/// A custom map seen from the side, as the editor takes a map's picture.
PixelImage CustomMapPicture(const MapEditor& map, int width, int height);

} // namespace td
