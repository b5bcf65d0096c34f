/*
 * Translates enum values into their names by using the integer value as an index into a table.
 * Nothing but position ties a name to its value, so each table must keep the order of its
 * enumeration. NameAt does the range check for all four functions. The returned views refer to
 * string literals and stay valid for the whole run.
 */
#include "game/core/GameTypes.h"

#include <array>

namespace td {

namespace {
template <size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, int value) {
    // The sign is tested before the cast, since a negative value would turn into a huge index.
    return value >= 0 && value < int(N) ? names[size_t(value)] : std::string_view();
}
} // namespace

std::string_view CharacterTypeName(CharacterType type) {
    static constexpr std::array<std::string_view, 10> kNames = {
        "None", "Stickman", "StickUgly", "StickBoxer", "StickPolice", "StickFBI",
        "StickPirate", "StickSanta", "StickAthlete", "Ironman"};
    return NameAt(kNames, int(type));
}

std::string_view VehicleTypeName(VehicleType type) {
    static constexpr std::array<std::string_view, 10> kNames = {
        "None", "Motorbike", "JeepCar", "BikeOld", "Scoocter", "Skateboard",
        "Baywatch", "Forklift", "Trolley", "Wheelchair"};
    return NameAt(kNames, int(type));
}

std::string_view TrapTypeName(TrapType type) {
    // RocketTurret is 16, the last of 17 entries. A new trap numbered 17 would read as an empty
    // name until the array gains an entry.
    static constexpr std::array<std::string_view, 17> kNames = {
        "None", "Ramp", "BrickWall", "Boxing", "TNT", "Fan", "Pike", "TNTs", "ArrowTuret",
        "BladeTuret", "Cube", "Saw", "Spin", "Pendulum", "Balloon", "BuffSpeed", "RocketTurret"};
    return NameAt(kNames, int(type));
}

std::string_view KitTypeName(KitType type) {
    static constexpr std::array<std::string_view, 4> kNames = {"None", "C4", "Missile", "PinWheel"};
    return NameAt(kNames, int(type));
}

} // namespace td
