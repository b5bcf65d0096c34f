#pragma once
// HingeJoint: one turning axis, with optional limits and a motor.
// [X] limits in degrees, switchable
// [X] a motor driving the hinge to a target speed with at most `force` of torque; free spin
//     lets the hinge run faster than the target
// [ ] no hinge spring
#include "engine/physics/Joint.h"
#include "engine/physics/JointTypes.h"

namespace td {

class HingeJoint : public Joint {
public:
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool on) { useLimits_ = on; }
    const JointLimits& limits() const { return limits_; }
    void SetLimits(const JointLimits& l) { limits_ = l; }
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool on) { useMotor_ = on; }
    const JointMotor& motor() const { return motor_; }
    void SetMotor(const JointMotor& m) { motor_ = m; }

    /// Angle of the object about the axis relative to the rest pose (degrees).
    float angle() const;
    /// Turning speed of the object about the axis relative to the connected body (deg/s).
    float velocity() const;

protected:
    btTypedConstraint* BuildConstraint(btRigidBody& connected, btRigidBody& own,
                                       const btTransform& inConnected, const btTransform& inOwn) override;
    Quat FrameRotation() const override;
    void BeforeStep(float dt) override;

private:
    bool useLimits_ = false;
    JointLimits limits_;
    bool useMotor_ = false;
    JointMotor motor_;
};

} // namespace td
