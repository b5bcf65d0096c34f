/*
 * Wraps a Bullet body that is created in Awake and enters the physics world while the component is
 * enabled. Settings are kept in fields and pushed to Bullet by the Apply methods, so those made
 * before Awake are stored without touching a body. Velocity and force calls need the body and are
 * ignored while it is missing or kinematic. Kinematic bodies are moved instead by targets that
 * MovePosition and MoveRotation leave pending. The Bullet body may sit at an offset from the
 * object, which position and rotation undo.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace td {

using detail::FromBt;
using detail::PhysicsWorld;
using detail::ToBt;

Rigidbody::~Rigidbody() {
    if (registered_ && PhysicsWorld::Exists()) PhysicsWorld::Get().RemoveBody(this);
    // The body goes before the shapes, since it may still point to one of them.
    delete body_;
    delete compound_;
    delete placeholder_;
}

void Rigidbody::Awake() {
    // A body with no solid collider yet gets a small placeholder shape that touches nothing.
    placeholder_ = new btSphereShape(0.1f);
    // The null motion state means Bullet itself writes no poses back to the object.
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, placeholder_);
    body_ = new btRigidBody(info);
    body_->setUserPointer(this);
    body_->setUserIndex(int(detail::ProxyKind::Body));
    // Gravity is given per body (so "no gravity" survives world gravity changes).
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // The world decides when bodies sleep (see PhysicsWorld::UpdateSleep); Bullet's own test,
    // on each step's speeds, is switched off.
    body_->setSleepingThresholds(0, 0);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(this); }

void Rigidbody::OnDisable() {
    if (PhysicsWorld::Exists()) PhysicsWorld::Get().RemoveBody(this);
}

void Rigidbody::OnDestroy() {
    // Joints tied to this body go with it.
    for (Joint* j : std::vector<Joint*>(joints_))
        if (PhysicsWorld::Exists()) PhysicsWorld::Get().DropConstraint(j);
}

void Rigidbody::OnTransformParentChanged() {
    if (registered_) PhysicsWorld::Get().MarkOrderDirty();
}

void Rigidbody::ApplyMassProps() {
    if (!body_) return;
    if (kinematic_) {
        // Zero inverse mass: contacts never push a kinematic body.
        body_->setMassProps(0, btVector3(0, 0, 0));
    } else {
        // Inertia is worked out from the shape the body has now, so this must run again after a
        // shape change as well as a mass change. A 5 kg sphere of radius 0.1 gives 0.4 * 5 * 0.01
        // = 0.02 on each axis.
        btVector3 inertia(0, 0, 0);
        body_->getCollisionShape()->calculateLocalInertia(mass_, inertia);
        body_->setMassProps(mass_, inertia);
    }
    // Refreshes the world-space inverse inertia, which AddTorque reads and setMassProps alone
    // leaves stale.
    body_->updateInertiaTensor();
}

void Rigidbody::ApplyFactors() {
    if (!body_) return;
    // A set freeze bit gives factor 0, which cancels motion on that axis; a clear bit gives 1.
    auto axis = [&](uint32_t bit) { return (constraints_ & bit) ? 0.0f : 1.0f; };
    body_->setLinearFactor(btVector3(axis(kFreezePositionX), axis(kFreezePositionY), axis(kFreezePositionZ)));
    body_->setAngularFactor(btVector3(axis(kFreezeRotationX), axis(kFreezeRotationY), axis(kFreezeRotationZ)));
    // The factors only scale new impulses; drop the frozen parts of the current motion too.
    body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
    body_->setAngularVelocity(body_->getAngularVelocity() * body_->getAngularFactor());
}

void Rigidbody::ApplyCcd() {
    if (!body_) return;
    if (!continuous_) {
        // A motion threshold of 0 turns Bullet's swept test off.
        body_->setCcdMotionThreshold(0);
        body_->setCcdSweptSphereRadius(0);
        return;
    }
    // Sweep when a step moves the body more than half its thinnest size.
    btVector3 lo, hi;
    body_->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 half = (hi - lo) * 0.5f;
    // The floor keeps the threshold above 0, which would disable sweeping for a flat shape. A
    // thinnest half size of 0.1 gives a threshold of 0.05 and a swept sphere of radius 0.08, which
    // stays inside the shape.
    float r = std::max(0.005f, float(std::min({half.x(), half.y(), half.z()})));
    body_->setCcdMotionThreshold(r * 0.5f);
    body_->setCcdSweptSphereRadius(r * 0.8f);
}

void Rigidbody::SetMass(float kg) {
    // Bullet treats mass 0 as static, so zero and negative values are raised to a tiny positive
    // mass.
    mass_ = kg > 1e-6f ? kg : 1e-6f;
    ApplyMassProps();
}

void Rigidbody::SetDrag(float d) {
    drag_ = d < 0 ? 0 : d;
    dampingDt_ = 0;  // recomputed at the next step
}

void Rigidbody::SetAngularDrag(float d) {
    angularDrag_ = d < 0 ? 0 : d;
    dampingDt_ = 0;
}

Vec3 Rigidbody::velocity() const { return body_ ? FromBt(body_->getLinearVelocity()) : Vec3(0); }

void Rigidbody::SetVelocity(const Vec3& v) {
    if (!body_ || kinematic_) return;
    // Bullet does not apply the factor when a velocity is set directly, so frozen axes are zeroed
    // here.
    body_->setLinearVelocity(ToBt(v) * body_->getLinearFactor());
    body_->activate(true);
}

Vec3 Rigidbody::angularVelocity() const { return body_ ? FromBt(body_->getAngularVelocity()) : Vec3(0); }

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    if (!body_ || kinematic_) return;
    body_->setAngularVelocity(ToBt(w) * body_->getAngularFactor());
    body_->activate(true);
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& p) const {
    if (!body_) return Vec3(0);
    // Bullet wants the point as an offset from the centre of mass, in world axes; the result adds
    // the spin's share to the linear velocity.
    return FromBt(body_->getVelocityInLocalPoint(ToBt(p) - body_->getCenterOfMassPosition()));
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    // Targets still pending from the old mode are dropped, so they cannot move the body later.
    hasMovePosition_ = hasMoveRotation_ = false;
    if (body_) {
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
    }
    // Mass at once, so a push right after switching to dynamic is not lost before the re-add.
    ApplyMassProps();
    if (registered_) PhysicsWorld::Get().ReAddBody(this);
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity_ = on;
    if (!body_) return;
    // World gravity is disabled on the body in Awake, so its own value must be set here. Waking it
    // matters too: a sleeping body would not start to fall.
    body_->setGravity(on ? ToBt(PhysicsWorld::Get().gravity()) : btVector3(0, 0, 0));
    body_->activate(true);
}

void Rigidbody::SetConstraints(uint32_t freezes) {
    constraints_ = freezes;
    ApplyFactors();
    if (body_) body_->activate(true);
}

void Rigidbody::SetContinuousCollision(bool on) {
    continuous_ = on;
    ApplyCcd();
}

void Rigidbody::SetSleepThreshold(float joulesPerKg) { sleepThreshold_ = joulesPerKg > 0 ? joulesPerKg : 0; }

bool Rigidbody::IsSleeping() const { return body_ && body_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::Sleep() {
    if (!body_ || kinematic_) return;
    // Speeds are cleared first, so a later wake does not resume the old motion.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
    asleep_ = true;
}

void Rigidbody::WakeUp() {
    if (body_) body_->activate(true);
}

Vec3 Rigidbody::position() const {
    if (!body_) return transform().position();
    // The body's pose is the object's pose times the offset, so the inverse offset is applied on
    // the right. With an offset of (0, 1, 0) and an unrotated body at (0, 5, 0), the object is at
    // (0, 4, 0).
    btTransform pose = body_->getWorldTransform() * detail::MakeBt(offsetPosition_, offsetRotation_).inverse();
    return FromBt(pose.getOrigin());
}

Quat Rigidbody::rotation() const {
    if (!body_) return transform().rotation();
    return FromBt(body_->getWorldTransform().getRotation()) * glm::inverse(offsetRotation_);
}

Vec3 Rigidbody::worldCenterOfMass() const {
    return body_ ? FromBt(body_->getCenterOfMassPosition()) : transform().position();
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (!body_ || kinematic_) return;
    btVector3 f = ToBt(force);
    switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(f); break;
    // Multiplying by the mass cancels Bullet's division by it: 3 m/s² on a 4 kg body becomes 12 N.
    // VelocityChange does the same with an impulse.
    case ForceMode::Acceleration: body_->applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: body_->applyCentralImpulse(f * mass_); break;
    }
    body_->activate(true);
}

void Rigidbody::AddRelativeForce(const Vec3& localForce, ForceMode mode) {
    AddForce(transform().TransformDirection(localForce), mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    if (!body_ || kinematic_) return;
    btVector3 f = ToBt(force);
    // The lever arm runs from the centre of mass in world axes; a force whose line misses that
    // centre also turns the body.
    btVector3 rel = ToBt(worldPoint) - body_->getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force: body_->applyForce(f, rel); break;
    case ForceMode::Acceleration: body_->applyForce(f * mass_, rel); break;
    case ForceMode::Impulse: body_->applyImpulse(f, rel); break;
    case ForceMode::VelocityChange: body_->applyImpulse(f * mass_, rel); break;
    }
    body_->activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (!body_ || kinematic_) return;
    btVector3 t = ToBt(torque);
    // Acceleration and velocity change ignore the inertia: scale by it in world space.
    const btMatrix3x3& invI = body_->getInvInertiaTensorWorld();
    btVector3 scaled = t;
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        btMatrix3x3 inertia = invI.inverse();
        scaled = inertia * t;
    }
    switch (mode) {
    case ForceMode::Force: body_->applyTorque(t); break;
    case ForceMode::Acceleration: body_->applyTorque(scaled); break;
    case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange:
        // Adds the change directly, with no need for the inertia; the factor is applied by hand to
        // keep frozen axes still.
        body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
        break;
    }
    body_->activate(true);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vec3& explosionPosition, float radius,
                                  float upwardsModifier, ForceMode mode) {
    if (!body_ || kinematic_) return;
    Vec3 center = worldCenterOfMass();
    // Only the push direction uses the lowered origin; range and falloff use the real position.
    // For a body 3 m to the side and a modifier of 4, delta is (3, 4, 0) and the direction (0.6,
    // 0.8, 0).
    Vec3 origin = explosionPosition - Vec3(0, upwardsModifier, 0);
    Vec3 delta = center - origin;
    float distance = glm::length(delta);
    if (radius > 0 && glm::length(center - explosionPosition) > radius) return;
    // Falls linearly to 0 at the edge: 3 m away with radius 6 gives 0.5. A radius of 0 or less
    // means full force at any distance.
    float scale = radius > 0 ? 1.0f - glm::length(center - explosionPosition) / radius : 1.0f;
    // A body sitting on the centre is pushed straight up.
    Vec3 dir = distance > 1e-6f ? delta / distance : Vec3(0, 1, 0);
    AddForce(dir * explosionForce * scale, mode);
}

void Rigidbody::MovePosition(const Vec3& p) {
    // A body that is not kinematic is placed at once through its transform; a kinematic one only
    // records the target, and a second call before it is used replaces the first.
    if (!kinematic_) {
        transform().SetPosition(p);
        return;
    }
    movePosition_ = p;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const Quat& q) {
    if (!kinematic_) {
        transform().SetRotation(q);
        return;
    }
    // Normalized so that the stored target is a pure rotation.
    moveRotation_ = glm::normalize(q);
    hasMoveRotation_ = true;
}

} // namespace td
