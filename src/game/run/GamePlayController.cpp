#include "game/run/GamePlayController.h"

#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterController.h"
#include "game/character/CharacterSeams.h"
#include "game/character/PlayerController.h"
#include "game/character/PlayerUIBtn.h"
#include "game/core/GameManager.h"
#include "game/run/RunSeams.h"

namespace td {

namespace {
constexpr int kCustomMapNumber = 20;
}

void GamePlayController::Start() {
    if (GameManager::MapNumber == kCustomMapNumber) RunSeams::Call(RunSeams::BuildMap_LoadMap);
}

void GamePlayController::DismountBtn(float dismountValue) {
    // On foot the character takes one more meter reading itself and pushes with it.
    if (CharacterController* cc = CharacterController::Instance())
        if (PlayerController* character = cc->currentCharacter.Get())
            if (PlayerUIBtn* buttons = character->playerUIBtn.Get()) buttons->Push();
    if (CharacterSeams::SelectedVehicle() != VehicleType::None && RunSeams::VehicleController_Push)
        RunSeams::VehicleController_Push(dismountValue);
}

} // namespace td
