/*
 * Turns a radius, a full height and an axis into a Bullet capsule; each setter stores a
 * non-negative size or the axis, then has the shape renewed.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

namespace td {

void CapsuleCollider::SetRadius(float r) {
    radius_ = r < 0 ? -r : r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = h < 0 ? -h : h;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Direction d) {
    direction_ = d;
    ShapeChanged();
}

btCollisionShape* CapsuleCollider::BuildShape(const Vec3& scale) const {
    int axis = int(direction_);
    float along = scale[axis];
    float across = 0;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = glm::max(across, scale[i]);
    // The larger cross scale sets the radius, as a capsule stays round. Radius 0.5 and height 2
    // along Y at scale (1, 2, 3) give r 1.5 and a straight part of 4 - 3 = 1.
    float r = glm::max(radius_ * across, 1e-3f);
    // The straight part between the caps; a short capsule is a ball.
    float straight = glm::max(height_ * along - 2 * r, 0.0f);
    switch (direction_) {
    case Direction::X: return new btCapsuleShapeX(r, straight);
    case Direction::Y: return new btCapsuleShape(r, straight);
    case Direction::Z: return new btCapsuleShapeZ(r, straight);
    }
    return new btCapsuleShape(r, straight);
}

} // namespace td
