/*
 * Looks up the menu's pictures by the text of their member names. One static table pairs each name
 * with a pointer to member, so it holds no pictures itself and serves whichever object Slot is
 * called on. SlotNames and MapPreview both rest on that table, so a new picture member can be
 * found by name only once it has a line there.
 */
#include "game/save/MainMenuAsset.h"

#include <string>
#include <utility>

namespace td {

namespace {

using Member = Picture MainMenuAsset::*;

const std::vector<std::pair<std::string_view, Member>>& Slots() {
// The key is the member's own spelling, so renaming a member also changes the string callers must
// pass.
#define TD_SLOT(n) {#n, &MainMenuAsset::n}
    static const std::vector<std::pair<std::string_view, Member>> slots = {
        TD_SLOT(Map0), TD_SLOT(Map1), TD_SLOT(Map2), TD_SLOT(Map3), TD_SLOT(Map4), TD_SLOT(Map5),
        TD_SLOT(Map6), TD_SLOT(Map7), TD_SLOT(Map8), TD_SLOT(Map9), TD_SLOT(Map10), TD_SLOT(Map11),
        TD_SLOT(Map12), TD_SLOT(Map13), TD_SLOT(Map14), TD_SLOT(Map15), TD_SLOT(Map16), TD_SLOT(Map17),
        TD_SLOT(Map18), TD_SLOT(Map19),
        TD_SLOT(breakBone), TD_SLOT(airTime), TD_SLOT(bone), TD_SLOT(video), TD_SLOT(dismember),
        TD_SLOT(dismount), TD_SLOT(earnCoin), TD_SLOT(flips), TD_SLOT(fly), TD_SLOT(freeVideo),
        TD_SLOT(onAir), TD_SLOT(score), TD_SLOT(skull), TD_SLOT(breakVehicle),
        TD_SLOT(coin1), TD_SLOT(coin2), TD_SLOT(coin3), TD_SLOT(coin4), TD_SLOT(coin5), TD_SLOT(coin6),
        TD_SLOT(coin7), TD_SLOT(coin8),
        TD_SLOT(CoinEarn), TD_SLOT(OnlineTime), TD_SLOT(DismoutingTime), TD_SLOT(UseKitTime),
        TD_SLOT(FlipTime), TD_SLOT(BreakBoneTime), TD_SLOT(TotalMission),
        TD_SLOT(Bike), TD_SLOT(JeepCar), TD_SLOT(ArrowTurred), TD_SLOT(TNT), TD_SLOT(StickFBI),
        TD_SLOT(StickAthlete), TD_SLOT(Boxer), TD_SLOT(Brickwall), TD_SLOT(C4), TD_SLOT(Scooter),
    };
#undef TD_SLOT
    return slots;
}

} // namespace

Picture* MainMenuAsset::Slot(std::string_view name) {
    // The match is exact and case-sensitive: "coin1" finds a slot, "Coin1" gives null.
    for (const auto& [slot, member] : Slots())
        if (slot == name) return &(this->*member);
    return nullptr;
}

const std::vector<std::string_view>& MainMenuAsset::SlotNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const auto& slot : Slots()) out.push_back(slot.first);
        return out;
    }();
    return names;
}

Picture* MainMenuAsset::MapPreview(int map) {
    if (map < 0 || map > 19) return nullptr;
    // Map 7 becomes "Map7". The temporary string outlives the call, and Slot keeps no view of it.
    return Slot("Map" + std::to_string(map));
}

} // namespace td
