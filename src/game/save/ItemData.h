#pragma once
// The owned-item records of the player's save: characters, kits, traps, vehicles, built-in
// maps and best scores. Fields are in save-file order.
#include "game/core/GameTypes.h"

#include <string>

namespace td {

struct CharacterData {
    CharacterType characterType = CharacterType::None;
    std::string name;  ///< display name
    bool IsUnlock = false;

    CharacterData() = default;
    CharacterData(CharacterType type, std::string displayName, bool unlocked)
        : characterType(type), name(std::move(displayName)), IsUnlock(unlocked) {}
    bool operator==(const CharacterData&) const = default;
};

struct KitData {
    KitType kitType = KitType::None;
    std::string name;
    bool IsUnlock = false;

    KitData() = default;
    KitData(KitType type, std::string displayName, bool unlocked)
        : kitType(type), name(std::move(displayName)), IsUnlock(unlocked) {}
    bool operator==(const KitData&) const = default;
};

struct TrapData {
    TrapType trapType = TrapType::None;
    std::string name;
    bool IsUnlock = false;

    TrapData() = default;
    TrapData(TrapType type, std::string displayName, bool unlocked)
        : trapType(type), name(std::move(displayName)), IsUnlock(unlocked) {}
    bool operator==(const TrapData&) const = default;
};

struct VehicleData {
    VehicleType vehicleType = VehicleType::None;
    std::string name;
    bool IsUnlock = false;
    bool IsSelected = false;  ///< always false; kept for the save format

    VehicleData() = default;
    /// Name first: the vehicle table reads that way.
    VehicleData(std::string displayName, VehicleType type, bool unlocked, bool selected)
        : vehicleType(type), name(std::move(displayName)), IsUnlock(unlocked), IsSelected(selected) {}
    bool operator==(const VehicleData&) const = default;
};

/// Best score on one built-in map.
struct Score {
    int mapNum = 0;
    int bestScore = 0;

    Score() = default;
    Score(int map, int best) : mapNum(map), bestScore(best) {}
    bool operator==(const Score&) const = default;
};

/// A built-in map and whether it is unlocked.
struct MapInfo {
    int mapNum = 0;
    bool IsUnlock = false;

    MapInfo() = default;
    MapInfo(int map, bool unlocked) : mapNum(map), IsUnlock(unlocked) {}
    bool operator==(const MapInfo&) const = default;
};

} // namespace td
