#pragma once
// Collision: what a component learns when one of its colliders starts touching another.
// The contact points live in the physics step's scratch memory: they are valid during the
// OnCollisionEnter call only; copy what you need to keep.
#include "engine/core/MathTypes.h"

#include <span>

namespace td {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    /// World point between the two surfaces.
    Vec3 point{0};
    /// World normal pointing from the other collider towards this one.
    Vec3 normal{0, 1, 0};
    /// Signed distance between the surfaces (m); negative when they overlap.
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    /// The collider that was hit.
    Collider* collider = nullptr;
    /// The object of that collider.
    GameObject* gameObject = nullptr;
    /// The rigid body that collider belongs to (null for static scenery).
    Rigidbody* rigidbody = nullptr;
    /// Layer of the other collider's object.
    int layer = 0;
    /// Linear velocity of the other body minus this one's (m/s), taken before the step resolved
    /// the contact, so its magnitude is the impact speed.
    Vec3 relativeVelocity{0};
    std::span<const ContactPoint> contacts;

    int contactCount() const { return int(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts[size_t(i)]; }
};

} // namespace td
