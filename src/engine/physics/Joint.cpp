/*
 * Holds a joint's settings and leaves the building and dropping of its constraint to the physics
 * world. A new connected body, anchor or axis goes through Invalidate, which drops the built
 * constraint, while break limits only add feedback to the existing one.
 */
#include "engine/physics/Joint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"

#include <cmath>

namespace td {

using detail::PhysicsWorld;

Joint::Joint() = default;

Joint::~Joint() {
    // The joint leaves the world before its constraint is deleted, and the feedback goes last
    // because the constraint points to it.
    if (PhysicsWorld::Exists()) PhysicsWorld::Get().RemoveJoint(this);
    delete constraint_;
    delete feedback_;
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connected_.Reset(body);
    hadConnected_ = body != nullptr;
    Invalidate();
}

void Joint::SetBreakForce(float f) {
    breakForce_ = f;
    EnsureFeedback();
}

void Joint::SetBreakTorque(float t) {
    breakTorque_ = t;
    EnsureFeedback();
}

void Joint::EnsureFeedback() {
    // Does nothing without a constraint or once feedback is attached; one finite threshold is
    // enough to start measuring.
    if (!constraint_ || feedback_) return;
    if (!std::isfinite(breakForce_) && !std::isfinite(breakTorque_)) return;
    feedback_ = new btJointFeedback();
    constraint_->setJointFeedback(feedback_);
    constraint_->enableFeedback(true);
}

void Joint::SetAnchor(const Vec3& a) {
    anchor_ = a;
    Invalidate();
}

void Joint::SetAxis(const Vec3& a) {
    // Normalizing a zero vector would divide by zero; a valid (0, 0, 2) is stored as (0, 0, 1).
    if (glm::length(a) < 1e-6f) {
        Log::Warn("physics", "joint axis on " + name() + " is zero; keeping the old one");
        return;
    }
    axis_ = glm::normalize(a);
    Invalidate();
}

void Joint::OnEnable() {
    if (!GetComponent<Rigidbody>())
        Log::Warn("physics", "joint on " + name() + " has no Rigidbody on its object; it does nothing");
    PhysicsWorld::Get().AddJoint(this);
}

void Joint::OnDisable() {
    if (PhysicsWorld::Exists()) PhysicsWorld::Get().RemoveJoint(this);
}

Quat Joint::FrameRotation() const { return FromToRotation(Vec3(1, 0, 0), axis_); }

void Joint::Invalidate() {
    if (registered_) PhysicsWorld::Get().DropConstraint(this);
}

btRigidBody* Joint::ownBody() const { return own_ ? own_->body_ : nullptr; }

btRigidBody* Joint::connectedBtBody() const { return builtConnected_ ? builtConnected_->body_ : nullptr; }

} // namespace td
