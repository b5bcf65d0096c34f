#pragma once
// Rocket: a homing rocket. It flies at a steady speed straight at its target, turning at once
// each physics step, and explodes on the first body part it meets, throwing it (harder upwards
// and forwards); after ten seconds it explodes in the air.
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Component.h"

namespace td {

class Rigidbody;

class Rocket : public Component {
public:
    static constexpr float kSpeed = 20.0f;        // m/s
    static constexpr float kForce = 200.0f;       // N·s along the blast direction
    static constexpr float kLifeSeconds = 10.0f;  // physics time
    static constexpr float kGoneSeconds = 1.0f;   // game time after the explosion
    static constexpr float kShakeIntensity = 3.0f, kShakeSeconds = 0.7f;
    /// Upward or forward blasts are this much stronger along that axis, within ±3.
    static constexpr float kAxisBoost = 3.0f;

    /// The body it homes in on (set by the turret; none: straight on).
    Ref<Rigidbody> Target;
    Ref<Rigidbody> rb;
    float speed = kSpeed;
    float force = kForce;
    /// Physics seconds left to live.
    float timeExits = kLifeSeconds;
    bool isExplode = false;

    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

    /// The blast direction from the rocket at `from` to the body at `to`.
    static Vec3 BlastDirection(const Vec3& from, const Vec3& to);

private:
    void ExplodeInAir();
    Routine Remove();
};

} // namespace td
