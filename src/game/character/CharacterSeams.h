#pragma once
// CharacterSeams: the calls the character makes into subsystems that are not built yet (the
// custom-map builder). Whoever builds one fills its slot when it is created; an empty slot
// answers "nothing there".
#include "engine/core/MathTypes.h"
#include "game/core/GameTypes.h"

#include <functional>
#include <optional>

namespace td {

class GameObject;

struct CharacterSeams {
    /// BuildMap.numMapEditor and BuildMap.GetCharacterPos(): the custom map's character
    /// position while the custom map is the one played; none otherwise.
    static inline std::function<std::optional<Vec3>(int mapNumber)> BuildMap_GetCharacterPos;

    /// Empties every slot (tests).
    static void Clear() {
        BuildMap_GetCharacterPos = {};
    }
};

} // namespace td
