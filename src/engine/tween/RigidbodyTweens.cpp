/*
 * Drives a body's pose through value tweens whose setters are the physics move calls.
 */
#include "engine/tween/RigidbodyTweens.h"

#include "engine/physics/Rigidbody.h"

namespace td {

std::shared_ptr<ValueTween<Vec3>> RigidbodyTweens::Move(Rigidbody& body, Vec3 end, float duration) {
    Rigidbody* b = &body;
    auto t = Tweens::To<Vec3>([b] { return b->position(); }, [b](const Vec3& p) { b->MovePosition(p); }, end, duration);
    // Ends the tween before the bare pointer could be used on a destroyed body.
    t->SetTarget(b);
    return t;
}

// The end is a quaternion, so 270 degrees from 0 turns 90 back.
std::shared_ptr<ValueTween<Quat>> RigidbodyTweens::Rotate(Rigidbody& body, Vec3 eulerDegrees, float duration) {
    Rigidbody* b = &body;
    auto t = Tweens::To<Quat>([b] { return b->rotation(); }, [b](const Quat& q) { b->MoveRotation(q); },
                              EulerDegrees(eulerDegrees), duration);
    t->SetTarget(b);
    return t;
}

} // namespace td
