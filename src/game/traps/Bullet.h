#pragma once
// Bullet: a shot. The first body part it meets is pulled towards it and carries it from then
// on; a second later the stuck shot turns solid.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/traps/IRangeWeapon.h"

namespace td {

class Rigidbody;

class Bullet : public Component, public IRangeWeapon {
public:
    /// The pull (N·s) on the body part a shot sticks into, towards the shot.
    static constexpr float kPull = 120.0f;
    /// The character's drag (and its real seconds) when a shot comes at its main body.
    static constexpr float kDrag = 1.0f, kDragSeconds = 0.5f;
    /// Real seconds from sticking until the shot turns solid.
    static constexpr float kSolidSeconds = 1.0f;

    Ref<Rigidbody> rb;
    /// Launch impulse (N·s) per unit of direction (content).
    int speed = 0;
    /// Set once the shot has stuck into something.
    bool isTarget = false;
    /// The shot's own collider as its kind designates it (none for a plain shot).
    Ref<Collider> arrowCollider;
    /// Set once the shot has hit and been handled.
    bool isFired = false;

    void Awake() override;
    void Fire(const Vec3& shootDir) override;
    void OnTriggerEnter(Collider& other) override;

protected:
    /// What every shot does when something comes into it.
    void BulletHit(Collider& other);

private:
    Routine TurnSolid();
};

} // namespace td
