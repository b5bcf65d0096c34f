#pragma once
// LoginLadder: the seven days of the login calendar as each pass shows them. Coins on most days;
// on days 2, 4 and 7 of the first two passes an item, won by setting a flag of the player's
// DailyLoginData that the item screens read when they build their lists. From the third pass
// on every day pays coins.
#include "game/save/ProgressData.h"

#include <string_view>

namespace td {

struct LadderDay {
    int coins = 0;                     ///< 0 on an item day
    std::string_view picture;          ///< the MainMenuAsset slot of the day's picture
    std::string_view itemName;         ///< the item's display name on an item day, else empty
    bool halfScale = false;            ///< the picture is shown at half its size
    /// The flag an item day sets, or null when the day pays coins.
    bool DailyLoginData::*flag = nullptr;
    std::string_view flagName;         ///< the flag's name, for the claim's log line
};

namespace LoginLadder {

constexpr int kDays = 7;
/// The pass value from which every day pays coins.
constexpr int kCoinPass = 3;

/// Day `day` (1 to 7) of the calendar when the stored pass ("CountDayLogin") reads `pass`; a
/// missing key reads 0 and shows the first pass's look, with no item to win.
LadderDay Day(int pass, int day);
/// Days 2, 4 and 7, which carry an item in the first two passes.
bool IsItemDay(int day);

} // namespace LoginLadder
} // namespace td
