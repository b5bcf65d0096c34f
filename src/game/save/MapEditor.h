#pragma once
// MapEditor: one custom map built in the editor, as the save holds it.
#include "engine/core/MathTypes.h"
#include "game/core/GameTypes.h"

#include <string>
#include <vector>

namespace td {

struct MapEditor {
    /// One placed object: a trap, or the map's character (stored last).
    struct ObjectPos {
        TrapType trapName = TrapType::None;  ///< None for the character
        Vec3 pos{0.0f};                      ///< world position
        Vec3 rot{0.0f};                      ///< Euler angles, degrees
        Vec3 scale{0.0f};
        CharacterType CharacterName = CharacterType::None;  ///< None for traps
        bool changeDirectionRotate = false;  ///< the trap turns the other way

        ObjectPos() = default;
        /// A trap.
        ObjectPos(TrapType trap, Vec3 position, Vec3 rotation, Vec3 scaling, bool reversed)
            : trapName(trap), pos(position), rot(rotation), scale(scaling), changeDirectionRotate(reversed) {}
        /// The character.
        ObjectPos(CharacterType character, Vec3 position, Vec3 rotation, Vec3 scaling)
            : pos(position), rot(rotation), scale(scaling), CharacterName(character) {}
        bool operator==(const ObjectPos&) const = default;
    };

    int stt = 0;  ///< serial number, unique in the list
    std::string nameMap;
    int bestScore = 0;
    std::vector<ObjectPos> listObject;  ///< traps in placement order, the character last

    MapEditor() = default;
    MapEditor(int number, std::string name, int best, std::vector<ObjectPos> objects)
        : stt(number), nameMap(std::move(name)), bestScore(best), listObject(std::move(objects)) {}
    bool operator==(const MapEditor&) const = default;
};

} // namespace td
