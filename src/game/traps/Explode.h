#pragma once
// Explode: the base of the explosives. A vehicle or a body part that runs into it sets it off:
// the blast's look, sound and camera shake, then whatever the explosive adds, and the part
// that touched it takes damage by the speed of the hit.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace td {

class ParticleSystem;

class Explode : public Component {
public:
    static constexpr float kDefaultForce = 150.0f;  // m/s velocity change of a thrown body
    static constexpr float kDefaultRadius = 3.0f;   // m
    /// Damage per m/s of the collision that set it off.
    static constexpr float kDamagePerSpeed = 10.0f;
    /// The camera shake of a blast: intensity and seconds.
    static constexpr float kShakeIntensity = 1.0f;
    static constexpr float kShakeSeconds = 0.5f;

    /// Velocity change (m/s) given to the bodies it throws (content may change it).
    float force = kDefaultForce;
    /// Reach of the blast (m).
    float radius = kDefaultRadius;
    /// The explosion's particle effect (content; may be empty).
    Ref<ParticleSystem> BoomFx;

    void OnCollisionEnter(const Collision& collision) override;

    /// The blast itself: effect, camera shake, sound. Explosives add what they throw.
    virtual void Exploding();
};

} // namespace td
