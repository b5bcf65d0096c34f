#pragma once
// The login calendar's and the gift's pictures, painted in code: coin piles that grow from one
// coin (coin1) to a heap (coin7), the gift box, the claimed-day tick and the tutorial's pointing
// hand. The items the calendar gives show their rendered item pictures.
#include "game/save/GameAsset.h"

namespace td {

class MainMenuAsset;

/// The coin piles coin1 to coin7.
void FillRewardIcons(MainMenuAsset& assets);

/// A wrapped present with a bow.
Picture GiftBoxPicture();
/// A green tick on a disc: a claimed day.
Picture TickPicture();
/// A white glove pointing up and to the left; its fingertip is at the picture's upper left.
Picture PointingHandPicture();

} // namespace td
