#pragma once
// C4: a charge on the character's back that blasts the character away from it once.
#include "engine/core/Object.h"
#include "game/character/IKit.h"
#include "game/kits/Kit.h"

namespace td {

class ParticleSystem;
class SphereCollider;

class C4 : public Kit, public IKit {
public:
    static constexpr float kForce = 150.0f;    // the impulse on the main body is 7 times this (N·s)
    static constexpr float kRadius = 3.0f;     // m
    static constexpr float kShakeIntensity = 1.5f;
    static constexpr float kShakeSeconds = 0.5f;
    /// Game seconds the spent charge stays hidden before it goes.
    static constexpr float kGoneSeconds = 1.0f;

    Ref<SphereCollider> sphereCollider;
    float force = kForce;
    float radius = kRadius;
    /// The explosion (content).
    Ref<ParticleSystem> BoomFx;

    void Start() override;
    void UseKit() override;

private:
    Routine Spent();
};

} // namespace td
