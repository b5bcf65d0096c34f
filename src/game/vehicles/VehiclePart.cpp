/*
 * Reacts to two physics events on a vehicle piece: its joint breaking and its touching scenery.
 * Start gathers the wheels under the piece's parent so that a break can stop them all. The break's
 * points then go to the damage display, the run's summary, the replay and the live score, each
 * through its own call.
 */
#include "game/vehicles/VehiclePart.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "game/audio/AudioManager.h"
#include "game/character/ObjectPool.h"
#include "game/replay/ReplayRecorder.h"
#include "game/run/SummaryScore.h"
#include "game/run/UIDamage.h"
#include "game/run/UIGamePlay.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleWheel.h"

namespace td {

void VehiclePart::Start() {
    vehicleWheels.clear();
    Transform* parent = transform().parent();
    // A piece without a parent searches only itself and what lies below it.
    GameObject* root = parent ? parent->gameObject() : gameObject();
    for (VehicleWheel* wheel : root->GetComponentsInChildren<VehicleWheel>(true)) vehicleWheels.emplace_back(wheel);
}

void VehiclePart::OnJointBreak(float) {
    // Scores whatever the state and grace time: a piece only comes off once.
    if (AudioManager* audio = AudioManager::Instance()) audio->SoundBreakVehicle();
    for (const Ref<VehicleWheel>& w : vehicleWheels)
        if (VehicleWheel* wheel = w.Get()) wheel->stopWheel();
    // The type is read from the controller's selection, not from the vehicle this piece belongs
    // to.
    VehicleType vehicle = VehicleController::VehicleType;
    // Boards and scooters have no screws to lose.
    if (vehicle != VehicleType::Scoocter && vehicle != VehicleType::Skateboard)
        if (ObjectPool* pool = ObjectPool::Instance())
            pool->SpawnFxFromPool(transform().position(), Quat(1, 0, 0, 0), "OcFx");
    if (UIDamage* damage = UIDamage::Instance()) damage->ShowItem(UIDamage::DamageType::VehicleBreakingScore);
    // The tally, the replay note and the live score each take the same 500 points and must stay in
    // step.
    if (SummaryScore* tally = SummaryScore::Instance()) tally->VehicleBreakingScore += kBreakScore;
    ReplayRecorder::NoteScore(ScoreKind::VehiclePart, kBreakScore, -1);
    if (UIGamePlay* ui = UIGamePlay::Instance()) ui->UpdateScore(kBreakScore);
}

void VehiclePart::OnCollisionEnter(const Collision& collision) {
    // The contact count is checked because the dust is placed at contact 0, which needs at least
    // one contact.
    if (collision.layer != kDustLayer || collision.contactCount() == 0) return;
    if (ObjectPool* pool = ObjectPool::Instance())
        pool->SpawnFxFromPool(collision.GetContact(0).point, Quat(1, 0, 0, 0), "BuiFx");
}

} // namespace td
