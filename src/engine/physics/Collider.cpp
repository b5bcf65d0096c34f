/*
 * Ties a collider's life to the physics world: enabling registers it, disabling or destroying
 * takes it out, and a new parent has its owner resolved again. Shape edits go to the world while
 * registered; otherwise the cached shape is just dropped.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace td {

using detail::PhysicsWorld;

namespace {
uint32_t gNextSerial = 1;
}

Collider::Collider() : serial_(gNextSerial++) {}

Collider::~Collider() {
    if (PhysicsWorld::Exists()) {
        PhysicsWorld::Get().RemoveCollider(this);
        PhysicsWorld::Get().ForgetIgnores(this);
    }
    // Deleted only after the world has been told to remove this collider.
    delete object_;
    delete shape_;
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(this); }

void Collider::OnDisable() {
    if (PhysicsWorld::Exists()) PhysicsWorld::Get().RemoveCollider(this);
}

void Collider::OnTransformParentChanged() {
    if (registered_) PhysicsWorld::Get().ResolveOwner(this);
}

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    if (!registered_) {
        isTrigger_ = trigger;
        return;
    }
    // Touching pairs change meaning: end them (with trigger exits) and start over.
    PhysicsWorld& w = PhysicsWorld::Get();
    // The flag flips only after these two calls, so the old pairs end under the old kind and
    // AddCollider registers the new one.
    w.EndPairs(this);
    w.RemoveCollider(this);
    isTrigger_ = trigger;
    w.AddCollider(this);
}

void Collider::SetCenter(const Vec3& c) {
    center_ = c;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (registered_) PhysicsWorld::Get().RefreshCollider(this);
    else {
        delete shape_;
        shape_ = nullptr;
    }
}

void Collider::ShapePose(Vec3& position, Quat& rotation) const {
    const Transform& t = transform();
    rotation = t.rotation();
    position = t.TransformPoint(center_);
}

Bounds Collider::bounds() const {
    Vec3 p;
    Quat q;
    ShapePose(p, q);
    btCollisionShape* shape = shape_;
    btCollisionShape* temp = nullptr;
    // Without a cached shape, one is built for this query alone and deleted below; the absolute
    // scale keeps mirrored objects from giving negative sizes.
    if (!shape) shape = temp = BuildShape(glm::abs(transform().lossyScale()));
    btVector3 lo, hi;
    shape->getAabb(detail::MakeBt(p, q), lo, hi);
    delete temp;
    Bounds b;
    b.center = detail::FromBt((lo + hi) * 0.5f);
    b.extents = detail::FromBt((hi - lo) * 0.5f);
    return b;
}

} // namespace td
