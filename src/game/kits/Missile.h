#pragma once
// Missile: a rocket on the character's back. Fired, it burns for three seconds while the rider
// is held upright, then explodes and throws the character; from then on the pelvis keeps to its
// line along world x.
#include "engine/core/Object.h"
#include "game/character/IKit.h"
#include "game/kits/Kit.h"

namespace td {

class Collider;
class ParticleSystem;
class Rigidbody;

class Missile : public Kit, public IKit {
public:
    static constexpr float kForce = 150.0f;
    static constexpr float kRadius = 3.0f;         // m
    static constexpr float kBurnSeconds = 3.0f;    // game time
    static constexpr float kGoneSeconds = 3.0f;    // game time, after the blast
    static constexpr float kShakeIntensity = 3.0f;
    static constexpr float kShakeSeconds = 0.5f;
    static constexpr float kZoomSmooth = 0.5f, kZoomMin = 2.0f;

    Ref<Collider> myCollider;
    /// The character's pelvis and head (content).
    Ref<Rigidbody> Hip, Head;
    float force = kForce;
    float radius = kRadius;
    /// The exhaust and the explosion (content).
    Ref<ParticleSystem> Fx, BoomFx;

    void Start() override;
    void UseKit() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    Routine Explosion();
};

} // namespace td
