/*
 * Keeps the opening animation disabled from Start until a collider on the ragdoll layer enters the
 * trigger, which enables it.
 */
#include "game/traps/Chest.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/traps/TrapLayers.h"

namespace td {

void Chest::Start() {
    if (Component* a = animator.Get()) a->SetEnabled(false);
}

void Chest::OnTriggerEnter(Collider& other) {
    if (other.gameObject()->layer() != traplayers::kRagdoll) return;
    if (Component* a = animator.Get()) a->SetEnabled(true);
}

} // namespace td
