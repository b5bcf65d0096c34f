#pragma once
// BoxCollider: an oriented box.
#include "engine/physics/Collider.h"

namespace td {

class BoxCollider : public Collider {
public:
    /// Full size on each local axis (m, before the object's scale).
    const Vec3& size() const { return size_; }
    void SetSize(const Vec3& s);

protected:
    btCollisionShape* BuildShape(const Vec3& scale) const override;

private:
    Vec3 size_{1};
};

} // namespace td
