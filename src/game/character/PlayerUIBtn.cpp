/*
 * Turns the character's button presses into physics on its body and calls on its other components.
 * Push, Eject, ChangePose and SelectPosToPush ask Controller() for the PlayerController and take
 * the part they need from it, or look on their own object when there is none. Push prepares the
 * body and reads the power meter, then PushWithPower applies the force. Eject skips the meter and
 * uses a fixed strength.
 */
#include "game/character/PlayerUIBtn.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/AudioManager.h"
#include "game/character/IKit.h"
#include "game/character/PlayerChangePose.h"
#include "game/character/PlayerController.h"
#include "game/character/PlayerSelectPosToPush.h"
#include "game/core/GameManager.h"
#include "game/progress/MissionMapController.h"
#include "game/run/UIGamePlay.h"
#include "game/vehicles/VehicleController.h"

namespace td {

void PlayerUIBtn::Start() { playerController.Reset(GetComponent<PlayerController>()); }

PlayerController* PlayerUIBtn::Controller() {
    // Looks again whenever the reference is empty, so a button pressed before Start has run still
    // finds the controller.
    if (!playerController) playerController.Reset(GetComponent<PlayerController>());
    return playerController.Get();
}

void PlayerUIBtn::Push() {
    // Comes before the push because forces do not move a kinematic body.
    SetRigibodyIsKinematic(false);
    PlayerController* pc = Controller();
    // With no controller this component stands in, being a PlayerInit itself.
    if (PlayerInit* init = pc ? pc->playerInit.Get() : this) init->SetActiveAnimator(false);
    UIGamePlay::isHoldingMouse = false;
    // On a vehicle the launch ends here: the body is already dynamic and the animation off, but no
    // force is added.
    if (VehicleController::VehicleType != VehicleType::None) return;
    UIGamePlay* ui = UIGamePlay::Instance();
    // Reading the meter advances it one more frame step, as the release frame does.
    float p = ui ? ui->dismoutingBtn.CaculatorScaleForce() : 0.0f;
    PushWithPower(p);
}

void PlayerUIBtn::PushWithPower(float p) {
    FindParts();
    Rigidbody* body = rb.Get();
    if (!body) return;
    PlayerController* pc = Controller();
    PlayerSelectPosToPush* select = pc ? pc->playerSelectPosToPush.Get() : GetComponent<PlayerSelectPosToPush>();
    Vec3 at = select ? select->getPos() : Vec3(0);
    // At p = 0.5 and maxPower = 20 this is 10, applied both upwards and forwards.
    float power = p * float(maxPower);
    body->AddForceAtPosition(Vec3(0, power, power), at, ForceMode::VelocityChange);
}

void PlayerUIBtn::Eject() {
    if (AudioManager* a = AudioManager::Instance()) a->UiButtonSound();
    FindParts();
    Rigidbody* body = rb.Get();
    if (!body) return;
    PlayerController* pc = Controller();
    PlayerSelectPosToPush* select = pc ? pc->playerSelectPosToPush.Get() : GetComponent<PlayerSelectPosToPush>();
    Vec3 at = select ? select->getPos() : Vec3(0);
    // With maxPower = 20 this is 30 up and 20 forward, steeper than Push's even split.
    body->AddForceAtPosition(Vec3(0, 1.5f * float(maxPower), float(maxPower)), at, ForceMode::VelocityChange);
}

void PlayerUIBtn::UseKit() {
    for (Component* c : GetComponentsInChildren<Component>())
        if (auto* kit = dynamic_cast<IKit*>(c); kit && c->isActiveAndEnabled()) kit->UseKit();
    if (GameManager::MapNumber == 3)
        if (MissionMapController* missions = MissionMapController::Instance()) missions->SetCurrent(3, 1);
}

void PlayerUIBtn::ChangePose() {
    PlayerController* pc = Controller();
    if (PlayerChangePose* pose = pc ? pc->playerChangePose.Get() : GetComponent<PlayerChangePose>()) pose->ChangePose();
    if (AudioManager* a = AudioManager::Instance()) a->UiButtonSound();
}

void PlayerUIBtn::SelectPosToPush() {
    PlayerController* pc = Controller();
    if (PlayerSelectPosToPush* s = pc ? pc->playerSelectPosToPush.Get() : GetComponent<PlayerSelectPosToPush>())
        s->SelectPosToPush();
}

} // namespace td
