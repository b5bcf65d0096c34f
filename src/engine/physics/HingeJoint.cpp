/*
 * Turns the joint into a Bullet hinge about Z of the joint frame. Limits and motor are pushed to
 * the constraint before each step, so changing them needs no rebuild. Angle and speed are read
 * back from the constraint and give 0 while none is built.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/physics/detail/BulletMath.h"

#include <btBulletDynamicsCommon.h>

namespace td {

using detail::FromBt;

Quat HingeJoint::FrameRotation() const {
    // Bullet hinges turn about the frame's Z axis.
    return FromToRotation(Vec3(0, 0, 1), axis());
}

btTypedConstraint* HingeJoint::BuildConstraint(btRigidBody& connected, btRigidBody& own,
                                               const btTransform& inConnected, const btTransform& inOwn) {
    return new btHingeConstraint(connected, own, inConnected, inOwn, false);
}

void HingeJoint::BeforeStep(float dt) {
    auto* h = static_cast<btHingeConstraint*>(constraint());
    if (useLimits_) h->setLimit(limits_.min * kDeg2Rad, limits_.max * kDeg2Rad);
    else h->setLimit(1.0f, -1.0f);  // low above high: free
    bool drive = useMotor_ && motor_.force > 0;
    // Bullet drives A relative to B; the own body is B, so the target flips sign.
    float target = motor_.targetVelocity * kDeg2Rad;
    // With a target of 90 deg/s and the hinge already at 120, the motor is off for this step.
    if (drive && motor_.freeSpin) {
        float now = velocity() * kDeg2Rad;
        if ((target >= 0 && now >= target) || (target < 0 && now <= target)) drive = false;
    }
    // Bullet caps the motor by impulse per step, hence torque times dt: 10 N·m over 0.02 s gives
    // 0.2.
    h->enableAngularMotor(drive, -target, motor_.force * dt);
    if (drive) ownBody()->activate(true);
}

float HingeJoint::angle() const {
    auto* h = static_cast<btHingeConstraint*>(constraint());
    if (!h) return 0;
    return h->getHingeAngle() * kRad2Deg;
}

float HingeJoint::velocity() const {
    auto* h = static_cast<btHingeConstraint*>(constraint());
    btRigidBody* own = ownBody();
    if (!h || !own) return 0;
    btVector3 axis = own->getWorldTransform().getBasis() * h->getBFrame().getBasis().getColumn(2);
    btVector3 w = own->getAngularVelocity();
    if (btRigidBody* con = connectedBtBody()) w -= con->getAngularVelocity();
    return float(axis.dot(w)) * kRad2Deg;
}

} // namespace td
