#pragma once
// VehicleControll: an optional four-wheel drive on wheel colliders: the front wheels pull
// with `acceleration`, and all four brake while the space key is held. No template of the
// game uses it yet.
#include "engine/core/Component.h"

namespace td {

class WheelCollider;

class VehicleControll : public Component {
public:
    Ref<WheelCollider> rearLeftWheelCollider;
    Ref<WheelCollider> rearRightWheelCollider;
    Ref<WheelCollider> frontLeftWheelCollider;
    Ref<WheelCollider> frontRightWheelCollider;
    /// Motor torque on each front wheel (N·m).
    float acceleration = 500;
    /// Brake torque on every wheel while braking (N·m).
    float breakingForce = 300;
    /// The torques applied in the last step.
    float curentAcceleration = 0;
    float curentBreakForce = 0;

    void FixedUpdate() override;
};

} // namespace td
