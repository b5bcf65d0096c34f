#pragma once
// ItemTables: the rows of the four item screens in the order they list them (type, display
// name, price in coins, and for characters the coin bonus shown on the badge), and the items the
// login calendar hands out.
#include "game/core/GameTypes.h"
#include "game/save/ProgressData.h"

namespace td {

template <class Type>
struct ItemDef {
    Type type;
    const char* name;  ///< display name
    int price;         ///< coins
    int bonus = 0;     ///< coin bonus in percent on the badge; 0: no badge
};

template <class Type>
struct LoginUnlock {
    bool DailyLoginData::*flag;  ///< set once the calendar day that gives the item is claimed
    Type type;
};

inline constexpr ItemDef<CharacterType> kCharacterItems[] = {
    {CharacterType::StickUgly, "StickUgly", 0},
    {CharacterType::Stickman, "Stickman", 10000},
    {CharacterType::StickBoxer, "Stick Boxer", 30000, 10},
    {CharacterType::StickSanta, "Stick Santa", 50000, 20},
    {CharacterType::StickAthlete, "Stick Athlete", 75000, 25},
    {CharacterType::StickPirate, "Stick Pirate", 100000, 30},
    {CharacterType::StickPolice, "Stick Police", 125000, 50},
    {CharacterType::StickFBI, "Stick FBI", 200000, 100},
};

inline constexpr ItemDef<VehicleType> kVehicleItems[] = {
    {VehicleType::None, "None", 0},
    {VehicleType::Skateboard, "Skateboard", 2000},
    {VehicleType::Scoocter, "Scooter", 5000},
    {VehicleType::BikeOld, "Bike", 15000},
    {VehicleType::Trolley, "Trolley", 20000},
    {VehicleType::Forklift, "Forklift", 30000},
    {VehicleType::Wheelchair, "Wheelchair", 40000},
    {VehicleType::Motorbike, "Motorbike", 50000},
    {VehicleType::Baywatch, "Baywatch", 100000},
    {VehicleType::JeepCar, "Jeep Car", 125000},
};

inline constexpr ItemDef<TrapType> kTrapItems[] = {
    {TrapType::None, "None", 0},
    {TrapType::Ramp, "Ramp", 1500},
    {TrapType::BrickWall, "BrickWall", 5000},
    {TrapType::TNT, "TNT", 7500},
    {TrapType::Boxing, "Boxing", 8000},
    {TrapType::TNTs, "3 TNT", 10000},
    {TrapType::Fan, "Fan", 25000},
    {TrapType::Pike, "Pike", 50000},
    {TrapType::ArrowTuret, "Arrow Turet", 60000},
    {TrapType::BladeTuret, "Blade Turet", 80000},
};

inline constexpr ItemDef<KitType> kKitItems[] = {
    {KitType::None, "None", 0},
    {KitType::C4, "C4", 5000},
    {KitType::PinWheel, "Pin Wheel", 15000},
    {KitType::Missile, "Missile", 30000},
};

inline constexpr LoginUnlock<CharacterType> kCharacterLoginUnlocks[] = {
    {&DailyLoginData::StickFBIUnlocked, CharacterType::StickFBI},
    {&DailyLoginData::StickAthleteUnlocked, CharacterType::StickAthlete},
};
inline constexpr LoginUnlock<VehicleType> kVehicleLoginUnlocks[] = {
    {&DailyLoginData::BikeUnlocked, VehicleType::BikeOld},
    {&DailyLoginData::JeepCarUnlocked, VehicleType::JeepCar},
};
inline constexpr LoginUnlock<TrapType> kTrapLoginUnlocks[] = {
    {&DailyLoginData::ArrowTurretUnlocked, TrapType::ArrowTuret},
    {&DailyLoginData::TNTUnlocked, TrapType::TNT},
};

} // namespace td
