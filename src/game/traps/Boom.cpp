/*
 * Turns an explosion into pushes on ragdoll bodies and timed break-ups of crates. Exploding scans
 * the sphere of its radius and calls ExplosionSpread on the crates it finds, which gathers the
 * pieces if needed and starts Release.
 */
#include "game/traps/Boom.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/traps/TrapLayers.h"
#include "game/traps/TrapMath.h"

namespace td {

void Boom::Start() { Gather(); }

void Boom::Gather() {
    if (gathered_) return;
    // Both Start and ExplosionSpread come here; the flag keeps the pieces from being listed twice.
    gathered_ = true;
    sphereCollider = GetComponent<SphereCollider>();
    for (Rigidbody* rb : GetComponentsInChildren<Rigidbody>(true)) listRb.emplace_back(rb);
}

void Boom::Exploding() {
    Explode::Exploding();
    const Vec3 at = transform().position();
    for (Collider* c : Physics::OverlapSphere(at, radius)) {
        GameObject* ob = c->gameObject();
        if (Boom* crate = ob->GetComponent<Boom>()) crate->ExplosionSpread();
        Rigidbody* body = c->attachedRigidbody();
        if (!body || ob->layer() != traplayers::kRagdoll) continue;
        // The fallback is stored in the field, so it also serves the bodies that follow.
        if (force == 0) force = kFallbackForce;
        body->AddForce(force * trapmath::UnitFromTo(at, c->transform().position()), ForceMode::VelocityChange);
    }
}

void Boom::ExplosionSpread() {
    // A neighbour may be released before its own first frame.
    Gather();
    StartRoutine(Release());
}

Routine Boom::Release() {
    for (const Ref<Rigidbody>& rb : listRb)
        if (Rigidbody* body = rb.Get()) body->SetKinematic(false);
    co_await WaitRealtime(kColliderSeconds);
    if (SphereCollider* sphere = sphereCollider.Get()) Destroy(sphere);
    co_await WaitRealtime(kPiecesSeconds);
    // The pieces vanish 0.5 + 2 = 2.5 real seconds after release; one destroyed meanwhile is
    // skipped.
    for (const Ref<Rigidbody>& rb : listRb)
        if (Rigidbody* body = rb.Get()) body->gameObject()->SetActive(false);
}

} // namespace td
