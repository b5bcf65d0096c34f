#pragma once
// PlayerController: the hub on a character's root. It names the character's type and holds the
// root's control components; IsFalling says whether the feet find ground below them.
#include "game/core/GameTypes.h"
#include "game/core/MonoSingleton.h"

namespace td {

class PlayerChangePose;
class PlayerInit;
class PlayerSelectPosToPush;
class PlayerStart;
class PlayerUIBtn;

class PlayerController : public MonoSingleton<PlayerController> {
public:
    CharacterType characterType = CharacterType::None;
    Ref<PlayerInit> playerInit;
    Ref<PlayerUIBtn> playerUIBtn;
    Ref<PlayerStart> playerStart;
    Ref<PlayerChangePose> playerChangePose;
    Ref<PlayerSelectPosToPush> playerSelectPosToPush;
    /// True while the feet find no ground below them; written by the feet, read by the flight.
    static inline bool IsFalling = false;

    void Awake() override;
};

} // namespace td
