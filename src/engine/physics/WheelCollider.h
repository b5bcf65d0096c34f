#pragma once
// WheelCollider: a ray-cast suspension wheel that carries and drives the rigid body above it.
// [X] a spring and damper along the object's down axis, from the object's position down to
//     suspensionDistance + radius
// [X] motor torque along the object's forward axis, brake torque, sideways grip
// [X] grounded flag, ground hit, wheel pose for the visuals, rpm
// [ ] no tyre slip curves: grip is a friction coefficient times the suspension force
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/physics/JointTypes.h"

namespace td {

class Collider;
class Rigidbody;
namespace detail { class PhysicsWorld; }

struct WheelHit {
    Vec3 point{0};
    Vec3 normal{0, 1, 0};
    /// Suspension force pressing the wheel on the ground (N).
    float force = 0;
    Collider* collider = nullptr;
};

class WheelCollider : public Component {
public:
    /// m.
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r > 0.01f ? r : 0.01f; }
    /// Suspension travel (m).
    float suspensionDistance() const { return suspensionDistance_; }
    void SetSuspensionDistance(float d) { suspensionDistance_ = d > 0 ? d : 0; }
    /// Spring (N/m) and damper (N·s/m) of the suspension.
    const SoftJointLimitSpring& suspensionSpring() const { return spring_; }
    void SetSuspensionSpring(const SoftJointLimitSpring& s) { spring_ = s; }
    /// Driving torque (N·m), positive forward.
    float motorTorque() const { return motorTorque_; }
    void SetMotorTorque(float t) { motorTorque_ = t; }
    /// Braking torque (N·m), at least 0.
    float brakeTorque() const { return brakeTorque_; }
    void SetBrakeTorque(float t) { brakeTorque_ = t > 0 ? t : 0; }
    /// Grip coefficients along and across the wheel.
    float forwardFriction() const { return forwardFriction_; }
    void SetForwardFriction(float f) { forwardFriction_ = f; }
    float sidewaysFriction() const { return sidewaysFriction_; }
    void SetSidewaysFriction(float f) { sidewaysFriction_ = f; }

    bool isGrounded() const { return grounded_; }
    bool GetGroundHit(WheelHit& hit) const {
        hit = hit_;
        return grounded_;
    }
    /// Revolutions per minute, positive rolling forward.
    float rpm() const { return spin_ * 60.0f / (2 * kPi); }
    /// Where the wheel's centre is and how it is turned, for the visuals.
    void GetWorldPose(Vec3& position, Quat& rotation) const;
    Rigidbody* attachedRigidbody() const { return body_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override { body_ = nullptr; }

private:
    friend class detail::PhysicsWorld;

    float radius_ = 0.5f;
    float suspensionDistance_ = 0.3f;
    SoftJointLimitSpring spring_{35000, 4500};
    float motorTorque_ = 0;
    float brakeTorque_ = 0;
    float forwardFriction_ = 1;
    float sidewaysFriction_ = 1;

    // Runtime
    Rigidbody* body_ = nullptr;
    WheelHit hit_;
    bool grounded_ = false;
    bool registered_ = false;
    float compression_ = 0;  // m, 0 fully extended
    float spin_ = 0;         // rad/s
    float angle_ = 0;        // rad, for the visuals
};

} // namespace td
