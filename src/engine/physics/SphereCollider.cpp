/*
 * Turns a radius and the object's scale into a Bullet sphere.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

namespace td {

void SphereCollider::SetRadius(float r) {
    radius_ = r < 0 ? -r : r;
    ShapeChanged();
}

btCollisionShape* SphereCollider::BuildShape(const Vec3& scale) const {
    float s = glm::max(scale.x, glm::max(scale.y, scale.z));
    // The floor keeps a zero radius or scale from giving an empty ball.
    return new btSphereShape(glm::max(radius_ * s, 1e-3f));
}

} // namespace td
