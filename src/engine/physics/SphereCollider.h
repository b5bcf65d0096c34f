#pragma once
// SphereCollider: a ball; the largest axis of the object's scale scales its radius.
#include "engine/physics/Collider.h"

namespace td {

class SphereCollider : public Collider {
public:
    /// Radius (m, before the object's scale).
    float radius() const { return radius_; }
    void SetRadius(float r);

protected:
    btCollisionShape* BuildShape(const Vec3& scale) const override;

private:
    float radius_ = 0.5f;
};

} // namespace td
