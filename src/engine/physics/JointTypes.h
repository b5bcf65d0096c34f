#pragma once
// Plain settings shared by the joints.
namespace td {

/// One limit of a character joint.
struct SoftJointLimit {
    /// Degrees.
    float limit = 0;
    /// 0 to 1; kept for content, not simulated.
    float bounciness = 0;
    /// Metres or degrees; kept for content, not simulated.
    float contactDistance = 0;
};

/// Makes a limit soft: spring (N·m/rad) and damper (N·m·s/rad); spring 0 leaves it hard.
struct SoftJointLimitSpring {
    float spring = 0;
    float damper = 0;
};

/// Hinge limits in degrees, min ≤ max.
struct JointLimits {
    float min = 0;
    float max = 0;
};

struct JointMotor {
    /// Degrees per second about the hinge axis.
    float targetVelocity = 0;
    /// Most torque the motor may apply (N·m).
    float force = 0;
    /// When set the motor only speeds the hinge up, never brakes it.
    bool freeSpin = false;
};

} // namespace td
