/*
 * Finds a picture member by its name at run time. One table pairs each name with a pointer to
 * member; Slot searches it and SlotNames copies its keys, so a picture added to the class stays
 * unreachable by name until it is listed here too.
 */
#include "game/save/GameAsset.h"

#include <utility>

namespace td {

namespace {

using Member = Picture GameAsset::*;

const std::vector<std::pair<std::string_view, Member>>& Slots() {
// Name and member come from the same token, so they cannot drift apart: TD_SLOT(Ramp) gives
// {"Ramp", &GameAsset::Ramp}.
#define TD_SLOT(n) {#n, &GameAsset::n}
    static const std::vector<std::pair<std::string_view, Member>> slots = {
        TD_SLOT(None), TD_SLOT(Ramp), TD_SLOT(BrickWall), TD_SLOT(Boxing), TD_SLOT(TNT), TD_SLOT(Fan),
        TD_SLOT(Pike), TD_SLOT(TNTs), TD_SLOT(ArrowTuret), TD_SLOT(BladeTuret), TD_SLOT(Cube), TD_SLOT(Saw),
        TD_SLOT(Spin), TD_SLOT(Pendulum), TD_SLOT(Balloon), TD_SLOT(BuffSpeed), TD_SLOT(RocketTurret),
        TD_SLOT(Motorbike), TD_SLOT(JeepCar), TD_SLOT(BikeOld), TD_SLOT(Scoocter), TD_SLOT(Skateboard),
        TD_SLOT(Baywatch), TD_SLOT(Forklift), TD_SLOT(Trolley), TD_SLOT(Wheelchair),
        TD_SLOT(C4), TD_SLOT(Missile), TD_SLOT(PinWheel),
        TD_SLOT(DamageScore), TD_SLOT(AirTimeScore), TD_SLOT(FlipScore), TD_SLOT(BoneBreakingScore),
        TD_SLOT(VehicleBreakingScore), TD_SLOT(DismemberScore),
        TD_SLOT(Stickman), TD_SLOT(StickUgly), TD_SLOT(StickBoxer), TD_SLOT(StickPolice), TD_SLOT(StickFBI),
        TD_SLOT(StickPirate), TD_SLOT(StickSanta), TD_SLOT(StickAthlete), TD_SLOT(Ironman),
    };
#undef TD_SLOT
    return slots;
}

} // namespace

// The match is exact, so "PinWheel" is found and "Pin Wheel" is not. A non-null result points into
// this object and may still hold an empty picture.
Picture* GameAsset::Slot(std::string_view name) {
    for (const auto& [slot, member] : Slots())
        if (slot == name) return &(this->*member);
    return nullptr;
}

const std::vector<std::string_view>& GameAsset::SlotNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const auto& slot : Slots()) out.push_back(slot.first);
        return out;
    }();
    return names;
}

} // namespace td
