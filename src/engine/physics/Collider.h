#pragma once
// Collider: the shape of an object for contacts, triggers and queries.
// [X] on the object of a Rigidbody, or on a descendant without its own body: the shapes of
//     all such colliders make up that body and move with it
// [X] with no Rigidbody above it, the collider is static scenery
// [X] trigger flag and enabled flag switchable at run time (switching off sends trigger exits);
//     a trigger reports every collider it touches, static scenery included
// [X] a centre offset in the object's local space; the object's scale scales the shape
// [X] an optional surface material (bounce, friction), removable
// [ ] per-shape scale changes and child moves inside a body are picked up only when the shape
//     is rebuilt (a setter, a body change or a reparent)
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/PhysicMaterial.h"

#include <optional>

class btCollisionShape;
class btCollisionObject;

namespace td {

class Rigidbody;
namespace detail { class PhysicsWorld; struct Internal; }

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    /// Centre of the shape in the object's local space (scaled with the object).
    const Vec3& center() const { return center_; }
    void SetCenter(const Vec3& c);

    bool hasMaterial() const { return material_.has_value(); }
    /// The surface material, or the default one when none is set.
    PhysicMaterial material() const { return material_.value_or(PhysicMaterial{}); }
    void SetMaterial(const PhysicMaterial& m) { material_ = m; }
    void RemoveMaterial() { material_.reset(); }

    /// The rigid body this collider moves with, null for static scenery or while disabled.
    Rigidbody* attachedRigidbody() const { return owner_; }
    /// World-space box around the shape.
    Bounds bounds() const;
    Vec3 ClosestPointOnBounds(const Vec3& p) const { return bounds().ClosestPoint(p); }

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

protected:
    /// A new Bullet shape for an object of lossy scale `scale`, centred on its own origin.
    virtual btCollisionShape* BuildShape(const Vec3& scale) const = 0;
    /// Subclasses call this when a size changes.
    void ShapeChanged();

private:
    friend class detail::PhysicsWorld;
    friend struct detail::Internal;
    friend class Rigidbody;

    /// World pose of the shape's origin (the object's pose moved by the scaled centre).
    void ShapePose(Vec3& position, Quat& rotation) const;

    Vec3 center_{0};
    bool isTrigger_ = false;
    std::optional<PhysicMaterial> material_;

    // Runtime, owned by the physics world
    uint32_t serial_;                      // unique for the program's life; names pairs
    bool registered_ = false;
    bool pendingAdd_ = false;
    Rigidbody* owner_ = nullptr;
    btCollisionShape* shape_ = nullptr;    // owned
    btCollisionObject* object_ = nullptr;  // owned; triggers and static colliders only
    Vec3 builtScale_{1};
    uint32_t version_ = 0;                 // transform version at the last sync
    int layerCached_ = 0;
};

} // namespace td
