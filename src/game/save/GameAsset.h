#pragma once
// GameAsset: the pictures of items and score categories, one named slot each, filled by the
// content and read by the screens (selection lists, editor lists, score popups, summary).
#include "game/core/MonoSingleton.h"

#include <memory>
#include <string_view>
#include <vector>

namespace td {

struct Sprite;
/// A picture for the UI, or null while its slot is unfilled.
using Picture = std::shared_ptr<Sprite>;

class GameAsset : public MonoSingleton<GameAsset> {
public:
    // Traps
    Picture None, Ramp, BrickWall, Boxing, TNT, Fan, Pike, TNTs, ArrowTuret, BladeTuret, Cube, Saw,
        Spin, Pendulum, Balloon, BuffSpeed, RocketTurret;
    // Vehicles
    Picture Motorbike, JeepCar, BikeOld, Scoocter, Skateboard, Baywatch, Forklift, Trolley, Wheelchair;
    // Kits
    Picture C4, Missile, PinWheel;
    // Score categories
    Picture DamageScore, AirTimeScore, FlipScore, BoneBreakingScore, VehicleBreakingScore, DismemberScore;
    // Characters
    Picture Stickman, StickUgly, StickBoxer, StickPolice, StickFBI, StickPirate, StickSanta, StickAthlete,
        Ironman;

    /// The slot named `name` (an item type's or category's name), or null if there is none.
    Picture* Slot(std::string_view name);
    /// Every slot name, in declaration order.
    static const std::vector<std::string_view>& SlotNames();
};

} // namespace td
