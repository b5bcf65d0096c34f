#pragma once
// ConvexCollider: the convex hull of a set of local points (ramps, wedges).
#include "engine/physics/Collider.h"

#include <vector>

namespace td {

class ConvexCollider : public Collider {
public:
    /// Hull points in the object's local space (before scale). Fewer than 4 points make a
    /// degenerate hull that still collides as a flat or thin shape.
    const std::vector<Vec3>& points() const { return points_; }
    void SetPoints(std::vector<Vec3> points);

protected:
    btCollisionShape* BuildShape(const Vec3& scale) const override;

private:
    std::vector<Vec3> points_;
};

} // namespace td
