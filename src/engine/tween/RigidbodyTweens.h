#pragma once
// Tweens that drive a kinematic rigid body through MovePosition / MoveRotation, so the moving
// body pushes what it meets instead of passing through it (moving traps, platforms). A dynamic
// body is teleported each step instead, as MovePosition does. They target the body: once it is
// destroyed they stop silently.
#include "engine/tween/Tweens.h"

namespace td {

class Rigidbody;

class RigidbodyTweens {
public:
    static std::shared_ptr<ValueTween<Vec3>> Move(Rigidbody& body, Vec3 end, float duration);
    /// To a world rotation in Euler degrees, the shortest way round.
    static std::shared_ptr<ValueTween<Quat>> Rotate(Rigidbody& body, Vec3 eulerDegrees, float duration);
};

} // namespace td
