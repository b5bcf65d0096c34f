/*
 * Picks up a ragdoll part through the trigger, then fires from FixedUpdate. OnTriggerStay sets
 * isShoot, which nothing here clears, so the countdown runs on after the part leaves, and each
 * rocket gets the last Target stored.
 */
#include "game/traps/Turret.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameManager.h"
#include "game/traps/Rocket.h"
#include "game/traps/ShotSpawn.h"
#include "game/traps/TrapLayers.h"

namespace td {

void Turret::Start() {
    if (Transform* muzzle = transform().FindDeep("shotPos")) shotPos = muzzle->gameObject();
    rateFire = kRateFire;
}

void Turret::OnTriggerStay(Collider& other) {
    if (GameManager::gameState != GameState::Playing || other.gameObject()->layer() != traplayers::kRagdoll) return;
    isShoot = true;
    Target = other.attachedRigidbody();
    transform().LookAt(other.transform().position());
}

void Turret::FixedUpdate() {
    // The count runs from 5 down to 0 before it goes negative, which makes six shots.
    if (!isShoot || limitBullet < 0) return;
    delayFire -= Time::fixedDeltaTime();
    if (delayFire >= 0) return;
    delayFire = rateFire;
    GameObject* muzzle = shotPos.Get();
    GameObject* shot = shotspawn::Spawn(bullet, muzzle ? muzzle->transform().position() : transform().position());
    // Counted before the null check, so a failed spawn uses up a round too.
    --limitBullet;
    if (!shot) return;
    if (Rocket* rocket = shot->GetComponent<Rocket>()) rocket->Target = Target;
}

} // namespace td
