#pragma once
// GameAsset: the pictures of items and score categories, one named slot each, filled by the
// content and read by the screens (selection lists, editor lists, score popups, summary).
//
// How the item slots (characters, vehicles, traps, kits) behave, and the map previews and
// reward items of MainMenuAsset alike:
// - Every slot is filled before the menu scene's first frame and never replaced. Keep the sprite
//   (Image::SetSprite) once: its texture shows a plain card until the picture has been drawn,
//   then the picture, with no further call. The pictures are rendered from the game's own
//   models after the first menu frame, the ones on screen first, and kept in the data folder,
//   so after the first start they come within a few frames of being shown.
// - Sizes: items 256 x 256, course previews 480 x 270 (SetNativeSize gives these).
// - The trap slot None is a drawing of "no choice"; the score categories are painted icons.
// - Without a GL renderer (headless runs, tests) the cards stay and nothing is rendered.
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
