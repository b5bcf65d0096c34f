#pragma once
// PlayerStart: puts the character at the course's start and holds it still (kinematic, posed)
// until the launch.
#include "engine/core/MathTypes.h"
#include "game/character/PlayerInit.h"

#include <map>

namespace td {

class PlayerStart : public PlayerInit {
public:
    /// Map number -> the character's start position.
    std::map<int, Vec3> dictStartPos;

    void Awake() override;
    void Start() override;

    void SetPosStart();
    /// The start position of the map being played; (0, 0, 0) unless the game is in the menu.
    Vec3 SelectStartPos() const;
};

} // namespace td
