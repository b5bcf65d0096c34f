#pragma once
// RaycastHit: one hit of a ray query.
#include "engine/core/MathTypes.h"

namespace td {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
    Vec3 point{0};
    /// Surface normal at the hit, facing the ray's origin side.
    Vec3 normal{0, 1, 0};
    /// Distance from the ray's origin (m).
    float distance = 0;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    /// The hit collider's rigid body, null for static scenery.
    Rigidbody* rigidbody = nullptr;
};

} // namespace td
