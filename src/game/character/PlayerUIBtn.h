#pragma once
// PlayerUIBtn: the character's launch, eject and kit commands and its pose and push-point
// buttons.
#include "game/character/PlayerInit.h"

namespace td {

class PlayerController;

class PlayerUIBtn : public PlayerInit {
public:
    Ref<PlayerController> playerController;
    /// Launch strength: the velocity change at full power, m/s up and m/s forward.
    int maxPower = 20;

    void Start() override;

    /// The launch: bodies dynamic, animation off, then (on foot) the push at the chosen point.
    void Push();
    /// Throws the character off its vehicle, whatever the power meter says.
    void Eject();
    /// Fires every active kit of the character.
    void UseKit();
    void ChangePose();
    void SelectPosToPush();
    /// The push at full power p in 0..1 (no power meter read).
    void PushWithPower(float p);

private:
    PlayerController* Controller();
};

} // namespace td
