#include "engine/physics/ConvexCollider.h"

#include <btBulletCollisionCommon.h>

namespace td {

void ConvexCollider::SetPoints(std::vector<Vec3> points) {
    points_ = std::move(points);
    ShapeChanged();
}

btCollisionShape* ConvexCollider::BuildShape(const Vec3& scale) const {
    auto* hull = new btConvexHullShape();
    for (const Vec3& p : points_) hull->addPoint(btVector3(p.x * scale.x, p.y * scale.y, p.z * scale.z), false);
    // An empty hull would have no extent at all; give it a point.
    if (points_.empty()) hull->addPoint(btVector3(0, 0, 0), false);
    hull->recalcLocalAabb();
    hull->setMargin(0.01f);
    return hull;
}

} // namespace td
