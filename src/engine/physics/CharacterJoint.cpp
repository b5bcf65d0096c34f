#include "engine/physics/CharacterJoint.h"

#include "engine/core/Assert.h"
#include "engine/physics/detail/BulletMath.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace td {

using detail::FromBt;
using detail::ToBt;

namespace {
// Angular axes of the 6-dof constraint: 3 twist (frame X), 4 swing 1 (Y), 5 swing 2 (Z).
constexpr int kTwistAxis = 3;
constexpr float kMaxAngle = 180.0f;  // degrees, any limit either way

[[maybe_unused]] bool ValidTwist(float degrees) { return std::isfinite(degrees) && std::abs(degrees) <= kMaxAngle; }
[[maybe_unused]] bool ValidSwing(float degrees) { return std::isfinite(degrees) && degrees >= 0 && degrees <= kMaxAngle; }
} // namespace

void CharacterJoint::SetLowTwistLimit(const SoftJointLimit& l) {
    TD_ASSERT(ValidTwist(l.limit) && "twist limits are degrees within ±180");
    lowTwist_ = l;
}

void CharacterJoint::SetHighTwistLimit(const SoftJointLimit& l) {
    TD_ASSERT(ValidTwist(l.limit) && "twist limits are degrees within ±180");
    highTwist_ = l;
}

void CharacterJoint::SetTwistLimits(const SoftJointLimit& low, const SoftJointLimit& high) {
    TD_ASSERT(low.limit <= high.limit && "the low twist limit above the high one");
    SetLowTwistLimit(low);
    SetHighTwistLimit(high);
}

void CharacterJoint::SetSwing1Limit(const SoftJointLimit& l) {
    TD_ASSERT(ValidSwing(l.limit) && "swing limits are degrees from 0 to 180");
    swing1_ = l;
}

void CharacterJoint::SetSwing2Limit(const SoftJointLimit& l) {
    TD_ASSERT(ValidSwing(l.limit) && "swing limits are degrees from 0 to 180");
    swing2_ = l;
}

void CharacterJoint::SetSwingAxis(const Vec3& a) {
    if (glm::length(a) < 1e-6f) return;
    swingAxis_ = glm::normalize(a);
    Invalidate();
}

Quat CharacterJoint::FrameRotation() const {
    // X along the twist axis, Y along the swing axis made square to it.
    Vec3 x = axis();
    Vec3 y = swingAxis_ - x * glm::dot(x, swingAxis_);
    if (glm::length(y) < 1e-5f) y = glm::abs(x.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    y = glm::normalize(y - x * glm::dot(x, y));
    Vec3 z = glm::cross(x, y);
    return glm::quat_cast(glm::mat3(x, y, z));
}

btTypedConstraint* CharacterJoint::BuildConstraint(btRigidBody& connected, btRigidBody& own,
                                                   const btTransform& inConnected, const btTransform& inOwn) {
    auto* c = new btGeneric6DofSpring2Constraint(connected, own, inConnected, inOwn, RO_XYZ);
    c->setLinearLowerLimit(btVector3(0, 0, 0));
    c->setLinearUpperLimit(btVector3(0, 0, 0));
    appliedLow_ = appliedHigh_ = appliedSwing1_ = appliedSwing2_ = 1e9f;
    appliedSpringDt_ = -1;
    c->setOverrideNumSolverIterations(kSolverIterations);
    return c;
}

Vec3 CharacterJoint::CurrentAngles() const {
    auto* c = static_cast<btGeneric6DofSpring2Constraint*>(constraint());
    if (!c) return Vec3(0);
    c->calculateTransforms();
    // The constraint's own angles run the other way round from the twist limits (see BeforeStep).
    return Vec3(-c->getAngle(0), -c->getAngle(1), -c->getAngle(2)) * kRad2Deg;
}

void CharacterJoint::BeforeStep(float dt) {
    auto* c = static_cast<btGeneric6DofSpring2Constraint*>(constraint());
    const float low = lowTwist_.limit, high = highTwist_.limit;
    // The setters keep each limit in range; only their order can be left wrong between calls.
    TD_ASSERT(low <= high && "the low twist limit above the high one when the world steps");
    const float s1 = swing1_.limit, s2 = swing2_.limit;
    if (low != appliedLow_ || high != appliedHigh_ || s1 != appliedSwing1_ || s2 != appliedSwing2_) {
        // The constraint measures its Euler angles with the opposite sign to a right-handed
        // turn of the own body about the frame axes, so the twist range goes in mirrored.
        // The swings are symmetric and need no care. The middle Euler axis can only reach ±90°.
        float s1r = std::min(s1, 89.0f) * kDeg2Rad;
        c->setAngularLowerLimit(btVector3(-high * kDeg2Rad, -s1r, -s2 * kDeg2Rad));
        c->setAngularUpperLimit(btVector3(-low * kDeg2Rad, s1r, s2 * kDeg2Rad));
        appliedLow_ = low;
        appliedHigh_ = high;
        appliedSwing1_ = s1;
        appliedSwing2_ = s2;
    }
    if (appliedSpringDt_ != dt && twistSpring_.spring > 0) {
        // A soft limit as error reduction and constraint mixing for this step length.
        float hk = dt * twistSpring_.spring;
        float denom = hk + twistSpring_.damper;
        if (denom > 0) {
            c->setParam(BT_CONSTRAINT_STOP_ERP, hk / denom, kTwistAxis);
            c->setParam(BT_CONSTRAINT_STOP_CFM, 1.0f / denom, kTwistAxis);
        }
        appliedSpringDt_ = dt;
    }
}

void CharacterJoint::AfterStep() {
    if (!projection_) return;
    btRigidBody* own = ownBody();
    auto* c = static_cast<btGeneric6DofSpring2Constraint*>(constraint());
    // Anchor as seen from each body after this step's motion; a limb torn further than
    // allowed is put back.
    c->calculateTransforms();
    btVector3 onConnected = c->getCalculatedTransformA().getOrigin();
    btVector3 onOwn = c->getCalculatedTransformB().getOrigin();
    btVector3 gap = onConnected - onOwn;
    if (gap.length() <= projectionDistance_) return;
    btTransform t = own->getWorldTransform();
    t.setOrigin(t.getOrigin() + gap);
    own->setWorldTransform(t);
    own->setInterpolationWorldTransform(t);
    c->calculateTransforms();
}

} // namespace td
