#pragma once
// CharacterJoint: a ball joint for ragdoll limbs.
// [X] twist about `axis` between a low and a high limit, with an optional limit spring
// [X] swing 1 about `swingAxis` and swing 2 about axis × swingAxis, each within ±limit
// [X] limits changeable at run time, every step if need be
// [X] projection: a limb pulled further than `projectionDistance` from its anchor is put back
// [ ] limit bounciness and contact distance are stored, not simulated
//
// Angles. The twist is the turn of this object's body about `axis` relative to the connected
// body (or the world), measured from the pose the joint was built in. Both axes are given in
// this object's local space, and the twist is right-handed about `axis`: with the thumb of
// the right hand along the axis, the fingers curl the way a positive twist turns the body.
// A torque along +axis therefore pushes the body towards the high limit. Example: a shin
// hanging down (-Y) with axis +X (to the character's right, +Z forward) swings its foot
// backwards for a positive twist, so a knee is written [0, 130].
#include "engine/physics/Joint.h"
#include "engine/physics/JointTypes.h"

namespace td {

class CharacterJoint : public Joint {
public:
    /// Solver passes per step for a character joint, above the world's 10. A ragdoll is a
    /// chain of light limbs; with 10 passes a loaded joint ends a step tens of degrees outside
    /// its swing limits, and a bent elbow can swing round the upper arm until it points back.
    static constexpr int kSolverIterations = 20;

    /// Second axis in the object's local space, at right angles to the twist axis.
    const Vec3& swingAxis() const { return swingAxis_; }
    void SetSwingAxis(const Vec3& a);

    /// Degrees, right-handed about `axis` (see above), both within ±180; the low limit at most
    /// the high one whenever the world steps. Moving a range past its other end takes
    /// SetTwistLimits, which sets both at once.
    const SoftJointLimit& lowTwistLimit() const { return lowTwist_; }
    void SetLowTwistLimit(const SoftJointLimit& l);
    const SoftJointLimit& highTwistLimit() const { return highTwist_; }
    void SetHighTwistLimit(const SoftJointLimit& l);
    void SetTwistLimits(const SoftJointLimit& low, const SoftJointLimit& high);
    /// Degrees, 0 to 180 (0 locks the swing).
    const SoftJointLimit& swing1Limit() const { return swing1_; }
    void SetSwing1Limit(const SoftJointLimit& l);
    const SoftJointLimit& swing2Limit() const { return swing2_; }
    void SetSwing2Limit(const SoftJointLimit& l);
    const SoftJointLimitSpring& twistLimitSpring() const { return twistSpring_; }
    void SetTwistLimitSpring(const SoftJointLimitSpring& s) { twistSpring_ = s; }

    /// Degrees the own body is turned from the pose the joint was built in, as the limits
    /// read them: x the twist (right-handed, like its limits), y swing 1, z swing 2 (their
    /// limits are symmetric, so only their size counts). Zero while the joint is not built.
    Vec3 CurrentAngles() const;

    bool enableProjection() const { return projection_; }
    void SetEnableProjection(bool on) { projection_ = on; }
    /// Metres of anchor separation beyond which projection acts.
    float projectionDistance() const { return projectionDistance_; }
    void SetProjectionDistance(float d) { projectionDistance_ = d; }

protected:
    btTypedConstraint* BuildConstraint(btRigidBody& connected, btRigidBody& own,
                                       const btTransform& inConnected, const btTransform& inOwn) override;
    Quat FrameRotation() const override;
    void BeforeStep(float dt) override;
    void AfterStep() override;

private:
    Vec3 swingAxis_{0, 1, 0};
    SoftJointLimit lowTwist_{-20};
    SoftJointLimit highTwist_{70};
    SoftJointLimit swing1_{40};
    SoftJointLimit swing2_{40};
    SoftJointLimitSpring twistSpring_;
    bool projection_ = false;
    float projectionDistance_ = 0.1f;
    // Last values given to Bullet, so unchanged limits cost nothing per step
    float appliedLow_ = 1e9f, appliedHigh_ = 1e9f, appliedSwing1_ = 1e9f, appliedSwing2_ = 1e9f;
    float appliedSpringDt_ = -1;
};

} // namespace td
