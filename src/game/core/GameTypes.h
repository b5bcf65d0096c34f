#pragma once
// The game's shared enumerations. Their integer values are stored in the save file and their
// names name content (templates, sound clips, picture slots), so neither may change.
#include <string_view>

namespace td {

enum class CharacterType : int {
    None = 0, Stickman = 1, StickUgly = 2, StickBoxer = 3, StickPolice = 4, StickFBI = 5,
    StickPirate = 6, StickSanta = 7, StickAthlete = 8, Ironman = 9,
};

enum class VehicleType : int {
    None = 0, Motorbike = 1, JeepCar = 2, BikeOld = 3, Scoocter = 4, Skateboard = 5,
    Baywatch = 6, Forklift = 7, Trolley = 8, Wheelchair = 9,
};

enum class TrapType : int {
    None = 0, Ramp = 1, BrickWall = 2, Boxing = 3, TNT = 4, Fan = 5, Pike = 6, TNTs = 7,
    ArrowTuret = 8, BladeTuret = 9, Cube = 10, Saw = 11, Spin = 12, Pendulum = 13,
    Balloon = 14, BuffSpeed = 15, RocketTurret = 16,
};

enum class KitType : int { None = 0, C4 = 1, Missile = 2, PinWheel = 3 };

/// The ragdoll's body parts.
enum class BodyType : int {
    Pelvis = 0, Chest = 1, Head = 2, LeftHips = 3, LeftKnee = 4, LeftFoot = 5, RightHips = 6,
    RightKnee = 7, RightFoot = 8, LeftArm = 9, LeftElbow = 10, LeftHand = 11, RightArm = 12,
    RightElbow = 13, RightHand = 14, MidleSpine = 15, Neck = 16,
};

/// The one switch gameplay code consults; callbacks act only in Playing. Nothing sets Pause.
enum class GameState : int { Menu = 0, Playing = 1, Pause = 2, GameOver = 3, Editor = 4 };

/// Daily mission kinds.
enum class missionName : int {
    CoinEarn = 0, OnlineTime = 1, DismoutingTime = 2, UseKitTime = 3, FlipTime = 4,
    BreakBoneTime = 5, NumberOfComplete = 6,
};

/// The value's name ("StickUgly"), or "" for a value outside the enumeration.
std::string_view CharacterTypeName(CharacterType type);
std::string_view VehicleTypeName(VehicleType type);
std::string_view TrapTypeName(TrapType type);
std::string_view KitTypeName(KitType type);

} // namespace td
