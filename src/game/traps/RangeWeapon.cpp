/*
 * Aims and fires at the object that last entered the trigger. OnTriggerEnter stores the target and
 * sets isShoot; from then on FixedUpdate turns the shooter, counts delayFire down and spawns shots
 * while the game is in the Playing state.
 */
#include "game/traps/RangeWeapon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/character/CharacterCollie.h"
#include "game/core/GameManager.h"
#include "game/traps/IRangeWeapon.h"
#include "game/traps/ShotSpawn.h"
#include "game/traps/TrapLayers.h"
#include "game/traps/TrapMath.h"

namespace td {

void RangeWeapon::Start() {
    if (Transform* muzzle = transform().Find("shotPos")) shotPos = muzzle->gameObject();
}

void RangeWeapon::OnTriggerEnter(Collider& other) {
    GameObject* ob = other.gameObject();
    CharacterCollie* root = ob->GetComponent<CharacterCollie>();
    if (ob->layer() != traplayers::kRagdoll && !root) return;
    if (root) root->StartDrag(kDrag, kDragSeconds);
    // Every part that comes in takes the aim; timer and shots go on.
    Player = ob;
    isShoot = true;
}

void RangeWeapon::FixedUpdate() {
    if (GameManager::gameState != GameState::Playing || !isShoot) return;
    GameObject* target = Player.Get();
    if (!target) return;
    const Vec3 aim = target->transform().position();
    transform().LookAt(aim);
    shootDir = trapmath::UnitFromTo(transform().position(), aim);
    delayFire -= Time::unscaledDeltaTime();
    // delayFire starts at 0, so the first shot needs no wait. The limit is tested before it is
    // lowered: a start value of 10 fires at 10 down to 0, eleven shots.
    if (delayFire >= 0 || limitBullet < 0) return;
    delayFire = rateFire;
    GameObject* muzzle = shotPos.Get();
    GameObject* shot = shotspawn::Spawn(bullet, muzzle ? muzzle->transform().position() : transform().position());
    // Counted even when Spawn returns nothing, so a failed spawn uses up a shot.
    --limitBullet;
    if (!shot) return;
    shot->transform().LookAt(aim);
    // Each component of the shot that implements IRangeWeapon is launched, whatever its concrete
    // type.
    for (Component* c : shot->GetComponents<Component>())
        if (auto* weapon = dynamic_cast<IRangeWeapon*>(c)) weapon->Fire(shootDir);
}

} // namespace td
