#pragma once
// Boxing: the boxing glove. The first body part that comes within reach gets one jab: the
// glove flies across the lane to the lane's middle at the part's height and depth.
#include "engine/core/Object.h"
#include "game/traps/Trap.h"

namespace td {

class Rigidbody;

class Boxing : public Trap {
public:
    static constexpr float kMass = 500.0f;        // kg
    static constexpr float kJabSeconds = 0.2f;

    /// The glove's kinematic body (content; else the one on this object).
    Ref<Rigidbody> rb;
    bool isPunch = false;

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
};

} // namespace td
