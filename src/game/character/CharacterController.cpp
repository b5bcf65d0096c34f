/*
 * Keeps the character templates as inactive children and builds the playable character as a copy
 * of one of them. Awake collects the templates, settles the selected type and sets that character
 * up; later changes go through the same SetUpCurrentCharacter. The first pose is applied by a
 * short routine, which is parked until OnEnable if the controller cannot run routines yet.
 */
#include "game/character/CharacterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/camera/CameraZoom.h"
#include "game/character/PlayerChangePose.h"
#include "game/character/PlayerController.h"
#include "game/character/PlayerSelectPosToPush.h"
#include "game/character/PlayerStart.h"
#include "game/core/GameManager.h"
#include "game/vehicles/VehicleController.h"

namespace td {

void CharacterController::Awake() {
    MonoSingleton<CharacterController>::Awake();
    // A course starts with its character posed on the ground: a fall that ended the last run
    // must not count as air time in this one.
    PlayerController::IsFalling = false;
    Players.clear();
    // The playable copy becomes a child of this object too, but only after this loop, so Players
    // holds templates alone.
    for (Transform* child : transform().children()) {
        GameObject* go = child->gameObject();
        if (auto* pc = go->GetComponent<PlayerController>()) Players.emplace_back(pc);
        go->SetActive(false);
    }
    td::CharacterType selected = CharacterType;
    if (GameManager* gm = GameManager::Instance()) selected = gm->playerData.SelectCharacter(CharacterType);
    SetUpCurrentCharacter(selected);
}

PlayerController* CharacterController::GetCharacter(td::CharacterType characterType) {
    for (const Ref<PlayerController>& p : Players) {
        PlayerController* pc = p.Get();
        if (pc && pc->characterType == characterType) {
            // The lookup also changes the selection, which is static and so carries over to the
            // next course. A type without a template leaves it as it was.
            CharacterType = characterType;
            return pc;
        }
    }
    return nullptr;
}

void CharacterController::SetUpCurrentCharacter(td::CharacterType characterType) {
    PlayerController* tmpl = GetCharacter(characterType);
    if (!tmpl) return;  // no template: keep the character there is
    if (PlayerController* old = currentCharacter.Get()) Destroy(old->gameObject());
    // A fresh copy from the template's prefab, so no state of an earlier run comes along.
    GameObject* copy = Instantiate(tmpl->gameObject()->prefabPath(), &transform());
    if (!copy) return;
    // The templates are switched off in Awake, so the copy is switched on explicitly.
    copy->SetActive(true);
    auto* pc = copy->GetComponent<PlayerController>();
    currentCharacter.Reset(pc);
    if (!pc) return;
    if (PlayerStart* start = copy->GetComponent<PlayerStart>()) copy->transform().SetPosition(start->SelectStartPos());
    // Outside the menu the camera is not retargeted here; CameraZoom::Start picks up the current
    // character by itself.
    if (GameManager::gameState == GameState::Menu)
        if (CameraZoom* cam = CameraZoom::Instance()) cam->SetTarget(copy);
    StartFirstPose(pc);
}

void CharacterController::OnEnable() {
    PlayerController* pc = pendingFirstPose_.Get();
    // Cleared before starting, so that enabling the controller again later does not pose the same
    // character twice.
    pendingFirstPose_.Reset(nullptr);
    if (pc) StartFirstPose(pc);
}

void CharacterController::StartFirstPose(PlayerController* character) {
    if (!isActiveAndEnabled()) {
        pendingFirstPose_.Reset(character);
        return;
    }
    StartRoutine(FirstPose(Ref<PlayerController>(character)));
}

// Takes a Ref, not a raw pointer, because the character can be replaced and destroyed during the
// wait; the check after it then ends the routine.
Routine CharacterController::FirstPose(Ref<PlayerController> character) {
    co_await Wait(0.01f);
    PlayerController* pc = character.Get();
    if (!pc) co_return;
    if (PlayerChangePose* pose = pc->playerChangePose.Get()) pose->ChangePose();
    if (VehicleController::VehicleType != VehicleType::None)
        if (PlayerSelectPosToPush* select = pc->playerSelectPosToPush.Get()) select->UpdateArrowState(false);
}

void CharacterController::ChangePose() {
    if (PlayerController* pc = currentCharacter.Get())
        if (PlayerChangePose* pose = pc->playerChangePose.Get()) pose->ChangePose();
}

} // namespace td
