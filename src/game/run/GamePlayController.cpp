/*
 * Passes a launch on to the character and the vehicle, and loads the custom map on Start when the
 * editor's map number is selected.
 */
#include "game/run/GamePlayController.h"

#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterController.h"
#include "game/character/PlayerController.h"
#include "game/character/PlayerUIBtn.h"
#include "game/core/GameManager.h"
#include "game/editor/BuildMap.h"
#include "game/vehicles/VehicleController.h"

namespace td {

void GamePlayController::Start() {
    if (GameManager::MapNumber != BuildMap::numMapEditor) return;
    if (BuildMap* builder = BuildMap::Instance()) builder->LoadMap();
}

// Each target is looked up at launch and skipped if absent. The two are independent, so a run
// without a vehicle still launches the character.
void GamePlayController::DismountBtn(float dismountValue) {
    // On foot the character takes one more meter reading itself and pushes with it.
    if (CharacterController* cc = CharacterController::Instance())
        if (PlayerController* character = cc->currentCharacter.Get())
            if (PlayerUIBtn* buttons = character->playerUIBtn.Get()) buttons->Push();
    if (VehicleController::VehicleType != VehicleType::None)
        if (VehicleController* vehicles = VehicleController::Instance()) vehicles->Push(dismountValue);
}

} // namespace td
