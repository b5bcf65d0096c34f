/*
 * Waits for a ragdoll part to enter its trigger, then tweens the glove's body once; isPunch is
 * never reset here, so later parts are ignored.
 */
#include "game/traps/Boxing.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/RigidbodyTweens.h"
#include "engine/tween/Tweens.h"
#include "game/traps/TrapLayers.h"

namespace td {

void Boxing::Start() {
    if (!rb) rb = GetComponent<Rigidbody>();
    if (Rigidbody* body = rb.Get()) body->SetMass(kMass);
}

void Boxing::OnDestroy() {
    // A jab may still be running, and its tween must not outlive the body it moves.
    if (Rigidbody* body = rb.Get()) Tweens::Kill(body);
}

void Boxing::OnTriggerEnter(Collider& other) {
    if (isPunch || other.gameObject()->layer() != traplayers::kRagdoll) return;
    Rigidbody* body = rb.Get();
    if (!body) return;
    isPunch = true;
    // Read once, so the glove does not follow the part afterwards.
    const Vec3 part = other.transform().position();
    // The lane's middle is world x 0 on every course.
    RigidbodyTweens::Move(*body, Vec3(0, part.y, part.z), kJabSeconds);
}

} // namespace td
