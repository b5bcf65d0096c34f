/*
 * Lets a ragdoll part through by disabling the wall's solid collider when the part enters a
 * trigger.
 */
#include "game/traps/BrickWall.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/audio/AudioManager.h"
#include "game/traps/TrapLayers.h"

namespace td {

void BrickWall::Start() {
    if (wallCollider) return;
    // With several solid colliders the last one found is kept.
    for (Collider* c : gameObject()->GetComponents<Collider>())
        if (!c->isTrigger()) wallCollider = c;
}

void BrickWall::OnTriggerEnter(Collider& other) {
    if (other.gameObject()->layer() != traplayers::kRagdoll) return;
    Collider* wall = wallCollider.Get();
    // A disabled collider means the wall is already broken, so the sound plays once.
    if (!wall || !wall->enabled()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(soundType::Ingame_WallBreak1);
    wall->SetEnabled(false);
}

} // namespace td
