#include "engine/physics/BoxCollider.h"

#include "engine/physics/detail/BulletMath.h"

#include <btBulletCollisionCommon.h>

namespace td {

void BoxCollider::SetSize(const Vec3& s) {
    size_ = glm::abs(s);
    ShapeChanged();
}

btCollisionShape* BoxCollider::BuildShape(const Vec3& scale) const {
    Vec3 half = glm::max(size_ * scale * 0.5f, Vec3(1e-3f));
    auto* box = new btBoxShape(detail::ToBt(half));
    // Bullet keeps a margin inside boxes; thin boxes need a thinner one.
    float thinnest = glm::min(half.x, glm::min(half.y, half.z));
    if (thinnest < 0.08f) box->setMargin(thinnest * 0.5f);
    return box;
}

} // namespace td
