#pragma once
// PinWheel: a propeller on the character's back. Each press spins it for a second and a half of
// real time, holding the rider upright and slowly turning pelvis and head back to upright.
#include "engine/core/Object.h"
#include "game/character/IKit.h"
#include "game/kits/Kit.h"

namespace td {

class Collider;
class Rigidbody;
class RotateTransform;

class PinWheel : public Kit, public IKit {
public:
    /// Real seconds of one spin.
    static constexpr float kSpinSeconds = 1.5f;
    /// Game seconds between two pulls towards upright.
    static constexpr float kLerpPeriod = 0.1f;

    Ref<Collider> mycollider;
    /// The character's pelvis and head (content).
    Ref<Rigidbody> Hip, Head;
    /// The propeller's spin (found among the kit's children).
    Ref<RotateTransform> rotate;
    /// The uprighting progress: grows by one frame time per pull.
    float t = 0;

    void Start() override;
    void UseKit() override;
    /// One pull of pelvis and head towards upright, by fraction t.
    void LerpV();

private:
    Routine Spin();
};

} // namespace td
