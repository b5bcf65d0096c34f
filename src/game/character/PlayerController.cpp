/*
 * Looks up the control components on its own object when it wakes, so that other code can reach
 * them from one place. Each lookup replaces what the reference held, with null if the component is
 * absent.
 */
#include "game/character/PlayerController.h"

#include "engine/core/GameObject.h"
#include "game/character/PlayerChangePose.h"
#include "game/character/PlayerInit.h"
#include "game/character/PlayerSelectPosToPush.h"
#include "game/character/PlayerStart.h"
#include "game/character/PlayerUIBtn.h"

namespace td {

void PlayerController::Awake() {
    MonoSingleton<PlayerController>::Awake();
    playerInit.Reset(GetComponent<PlayerInit>());
    playerUIBtn.Reset(GetComponent<PlayerUIBtn>());
    playerStart.Reset(GetComponent<PlayerStart>());
    playerChangePose.Reset(GetComponent<PlayerChangePose>());
    playerSelectPosToPush.Reset(GetComponent<PlayerSelectPosToPush>());
}

} // namespace td
