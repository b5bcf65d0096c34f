/*
 * Sorts the stored objects of a custom map into traps, characters and unusable entries, and builds
 * the text that names them in a log line. The check takes the type first, then position, rotation
 * and a trap's scale, and stops at the first fault, so one reason is reported. The character
 * search uses the same check.
 */
#include "game/editor/MapObjectCheck.h"

#include <cmath>

namespace td {

namespace {

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Positive(const Vec3& v) { return v.x > 0 && v.y > 0 && v.z > 0; }

// Both bounds matter, as a stored number can lie outside the enum; a type added after RocketTurret
// is refused until the upper bound moves.
bool KnownTrap(TrapType t) { return t > TrapType::None && t <= TrapType::RocketTurret; }

bool KnownCharacter(CharacterType c) { return c > CharacterType::None && c <= CharacterType::Ironman; }

} // namespace

MapObjectKind CheckMapObject(const MapEditor::ObjectPos& ob, std::string& why) {
    bool trap = KnownTrap(ob.trapName);
    // A known trap type wins when both fields are set.
    bool character = !trap && KnownCharacter(ob.CharacterName);
    if (!trap && !character) {
        why = "neither a known trap nor a known character";
        return MapObjectKind::Unusable;
    }
    if (!Finite(ob.pos)) {
        why = "a non-finite position";
        return MapObjectKind::Unusable;
    }
    if (!Finite(ob.rot)) {
        why = "a non-finite rotation";
        return MapObjectKind::Unusable;
    }
    // The character keeps its own size; only a trap is stretched by its stored scale, and a
    // flat or inside-out one would have no body to stand on.
    if (trap && !(Finite(ob.scale) && Positive(ob.scale))) {
        why = "a scale that is not a positive finite number";
        return MapObjectKind::Unusable;
    }
    return trap ? MapObjectKind::Trap : MapObjectKind::Character;
}

std::string DescribeMap(const MapEditor& map) {
    return "custom map " + std::to_string(map.stt) + " \"" + map.nameMap + "\"";
}

std::string DescribeMapObject(const MapEditor& map, size_t index) {
    std::string text = DescribeMap(map) + ", object " + std::to_string(index);
    // An index past the end still gives the map and the number, without reading the list.
    if (index >= map.listObject.size()) return text;
    const MapEditor::ObjectPos& ob = map.listObject[index];
    if (KnownTrap(ob.trapName)) return text + " (" + std::string(TrapTypeName(ob.trapName)) + ")";
    if (KnownCharacter(ob.CharacterName)) return text + " (" + std::string(CharacterTypeName(ob.CharacterName)) + ")";
    return text;
}

int FindMapCharacter(const MapEditor& map) {
    for (size_t i = 0; i < map.listObject.size(); ++i) {
        std::string why;
        // A damaged character is passed over: with a trap, a character at a NaN position and a
        // sound character, the result is 2.
        if (CheckMapObject(map.listObject[i], why) == MapObjectKind::Character) return int(i);
    }
    return -1;
}

} // namespace td
