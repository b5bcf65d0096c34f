#pragma once
// Arrow: a shot that sticks into the body part it meets, hurting it by the part's speed, or
// into the ground where its point last found it.
#include "engine/core/MathTypes.h"
#include "game/traps/Bullet.h"

namespace td {

class Arrow : public Bullet {
public:
    /// Length (m) of the look-ahead ray along the arrow.
    static constexpr float kRayLength = 1.0f;
    /// Damage per m/s of the part it hits.
    static constexpr float kDamagePerSpeed = 10.0f;

    /// The last ground point the arrow's ray met.
    Vec3 newPos{0};

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

private:
    bool hasNewPos_ = false;
};

} // namespace td
