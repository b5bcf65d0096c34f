#pragma once
// MapObjectCheck: what one stored object of a custom map is, checked before it is built. A
// damaged object (a type the game does not know, a position, turn or scale that is not a
// usable number) is left out of what is built, and the stored map itself is never changed.
#include "game/save/MapEditor.h"

#include <string>

namespace td {

enum class MapObjectKind {
    Trap,       ///< a trap type with a usable pose
    Character,  ///< the map's character with a usable pose
    Unusable,   ///< neither, or a pose that cannot be built
};

/// Checks `ob`; for Unusable, `why` says what is wrong ("a non-finite position").
MapObjectKind CheckMapObject(const MapEditor::ObjectPos& ob, std::string& why);

/// The map for a log line: custom map 3 "Ramps".
std::string DescribeMap(const MapEditor& map);
/// The object for a log line: custom map 3 "Ramps", object 5 (Cube).
std::string DescribeMapObject(const MapEditor& map, size_t index);

/// The index of the map's character: its first usable character entry; -1 when it has none.
int FindMapCharacter(const MapEditor& map);

} // namespace td
