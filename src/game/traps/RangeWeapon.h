#pragma once
// RangeWeapon: a shooter that wakes when a body part comes into its reach, keeps turning to
// the last part that came in and fires a limited number of shots at it, one every rateFire
// seconds. The bow and the blade turret are RangeWeapons with their own start values.
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "game/traps/Trap.h"

namespace td {

class RangeWeapon : public Trap {
public:
    /// Shots left minus one at the start of a plain shooter.
    static constexpr int kLimitBullet = 10;
    /// The character's drag (and its real seconds) when it comes into reach.
    static constexpr float kDrag = 2.0f, kDragSeconds = 0.5f;

    /// The shot template (content).
    Prefab bullet;
    /// What it shoots at; none until a body part came into reach.
    Ref<GameObject> Player;
    /// The muzzle (content for the bow and the blade turret, else the child "shotPos").
    Ref<GameObject> shotPos;
    Vec3 shootDir{0, 0, 1};
    bool isShoot = false;
    /// Seconds until the next shot.
    float delayFire = 0;
    /// Shots left minus one: it fires while this is not negative.
    int limitBullet = kLimitBullet;
    /// Seconds between shots (0: one every physics step).
    float rateFire = 0;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void FixedUpdate() override;
};

} // namespace td
