#pragma once
// Turret: the rocket turret. Once a body part is in its reach during a run it follows that part
// and launches its six homing rockets, one every half second, whatever happens next.
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "game/traps/Trap.h"

namespace td {

class Rigidbody;

class Turret : public Trap {
public:
    static constexpr int kLimitBullet = 5;
    static constexpr float kRateFire = 0.5f;  // s of physics time

    bool isShoot = false;
    float delayFire = 0;
    int limitBullet = kLimitBullet;
    float rateFire = kRateFire;
    /// The rocket template (content).
    Prefab bullet;
    /// The muzzle: the child "shotPos".
    Ref<GameObject> shotPos;
    /// The body the rockets home in on.
    Ref<Rigidbody> Target;

    void Start() override;
    void OnTriggerStay(Collider& other) override;
    void FixedUpdate() override;
};

} // namespace td
