/*
 * Gives the kits their shared physics and display helpers: a blast that stops and throws bodies, a
 * switch for the meshes, and constraint locks on a rigid body.
 */
#include "game/kits/Kit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/character/CharacterCollie.h"
#include "game/traps/TrapMath.h"

#include <set>

namespace td {

void Kit::Blast(const Vec3& at, float force, float radius) {
    std::set<Rigidbody*> stopped;
    for (Collider* c : Physics::OverlapSphere(at, radius)) {
        Rigidbody* body = c->attachedRigidbody();
        if (!body || body->isKinematic()) continue;
        body->SetVelocity(Vec3(0));
        if (!c->gameObject()->GetComponent<CharacterCollie>()) continue;
        // A main body with two colliders is thrown once.
        if (!stopped.insert(body).second) continue;
        // Distance within the radius does not weaken the throw: a force of 150 gives 150 × 7 =
        // 1050 N·s.
        body->AddForce(force * kBlastImpulseFactor * trapmath::UnitFromTo(at, body->position()), ForceMode::Impulse);
    }
}

void Kit::ShowMesh(bool show) {
    for (MeshRenderer* r : GetComponentsInChildren<MeshRenderer>(true)) r->SetEnabled(show);
}

void Kit::LockUpright(Rigidbody* body, bool upright) {
    if (!body) return;
    // The flags given replace the earlier set, which is how kFreezeNone lets go; that also drops a
    // lock set by LockX.
    body->SetConstraints(upright ? kFreezeRotationX | kFreezeRotationZ : kFreezeNone);
}

void Kit::LockX(Rigidbody* body) {
    if (body) body->SetConstraints(kFreezePositionX);
}

} // namespace td
