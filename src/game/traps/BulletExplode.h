#pragma once
// BulletExplode: a shot that sticks into a body part, a vehicle or the ground and, when it met
// a body part or a vehicle, bursts a second later, throwing what it hit.
#include "engine/core/Object.h"
#include "game/traps/Bullet.h"

namespace td {

class ParticleSystem;

class BulletExplode : public Bullet {
public:
    /// Damage per m/s of the part it hits.
    static constexpr float kDamagePerSpeed = 2.0f;
    /// Game seconds from the hit to the burst, and from the burst until the shot goes.
    static constexpr float kBurstDelay = 1.0f;
    static constexpr float kGoneSeconds = 1.0f;
    static constexpr float kZoomSmooth = 0.5f, kZoomMin = 2.0f;
    static constexpr float kShakeIntensity = 1.5f, kShakeSeconds = 0.2f;

    /// Blast impulse (N·s) on the body it hit (content).
    float force = 0;
    /// The burst's effect (content; may be empty).
    Ref<ParticleSystem> fx;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Routine Burst(float delay, Ref<Rigidbody> body);
};

} // namespace td
