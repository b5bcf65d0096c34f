#pragma once
// The score-category pictures, painted in code: a burst for damage, a clock for air time, a
// spinning arrow for flips, a bone for broken bones, a wheel for vehicle parts and a skull for
// torn limbs; and the menu pictures that stand for the same things (achievements, daily
// missions, coin piles), with a bomb for kits fired and a medal for claimed missions.
#include "game/save/GameAsset.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace td {

class MainMenuAsset;

/// The painted pictures, by what they show.
enum class IconKind { Burst, Clock, Spin, Bone, Wheel, Skull, Coin, Bomb, Medal };
/// How many kinds there are.
inline constexpr size_t kIconKindCount = size_t(IconKind::Medal) + 1;

/// RGBA rows from the top of a `size` × `size` picture of `kind`.
std::vector<uint8_t> PaintIcon(IconKind kind, int size);
/// The picture of `kind` as a UI sprite (painted once, shared afterwards).
Picture IconPicture(IconKind kind);

/// Fills the six score-category slots.
void FillScoreIcons(GameAsset& assets);
/// Fills the achievement, daily-mission and coin-pile slots that show what a category shows.
void FillMenuIcons(MainMenuAsset& assets);

} // namespace td
