/*
 * Gives the derived control components shared access to the character's main body, animator, rigid
 * bodies and colliders. The bulk operations search the children on each call, so they act on the
 * parts attached at that moment.
 */
#include "game/character/PlayerInit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterCollie.h"
#include "game/character/PoseAnimator.h"

namespace td {

void PlayerInit::Awake() { FindParts(); }

void PlayerInit::SetRb(Rigidbody* body) { rb.Reset(body); }

void PlayerInit::FindParts() {
    // Only empty references are searched for, so a body given through SetRb stays and repeated
    // calls are cheap.
    if (!rb)
        if (auto* main = GetComponentInChildren<CharacterCollie>(true)) rb.Reset(main->GetComponent<Rigidbody>());
    if (!animator) animator.Reset(GetComponentInChildren<PoseAnimator>(true));
}

void PlayerInit::SetActiveAnimator(bool isActive) {
    FindParts();
    if (PoseAnimator* a = animator.Get()) a->SetEnabled(isActive);
}

void PlayerInit::SetRigibodyIsKinematic(bool isKinematic) {
    for (Rigidbody* body : GetComponentsInChildren<Rigidbody>(true)) {
        body->SetKinematic(isKinematic);
        // Going back to kinematic leaves the continuous setting as it was.
        if (!isKinematic) body->SetContinuousCollision(true);
    }
}

void PlayerInit::IngnoreCollider(Collider* c) {
    if (!c) return;
    for (Collider* own : GetComponentsInChildren<Collider>(true)) Physics::IgnoreCollision(own, c, true);
}

void PlayerInit::NoVelocity() {
    for (Rigidbody* body : GetComponentsInChildren<Rigidbody>(true)) body->SetVelocity(Vec3(0));
}

} // namespace td
