#pragma once
// The coin shop's and the settings' pictures, painted in code: the three switches in their on
// and off looks (a speaker, a note, a snail on a clock), the rating star, the video badge and
// a pile of coins.
#include "game/save/GameAsset.h"

#include <cstdint>
#include <vector>

namespace td {

/// The painted shop and settings pictures, by what they show.
enum class ShopIcon { SoundOn, SoundOff, MusicOn, MusicOff, SlowOn, SlowOff, Star, Video, CoinPile };

/// RGBA rows from the top of a `size` × `size` picture.
std::vector<uint8_t> PaintShopIcon(ShopIcon icon, int size);
/// The picture as a UI sprite (painted when first drawn, shared afterwards).
Picture ShopIconPicture(ShopIcon icon);

} // namespace td
