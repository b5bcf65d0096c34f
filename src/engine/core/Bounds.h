#pragma once
// Bounds: an axis-aligned box (meshes in their own space, colliders in world space).
#include "engine/core/MathTypes.h"

namespace td {

struct Bounds {
    Vec3 center{0};
    /// Half the size on each axis.
    Vec3 extents{0};

    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool Contains(const Vec3& p) const {
        return glm::all(glm::greaterThanEqual(p, min())) && glm::all(glm::lessThanEqual(p, max()));
    }
    /// The point of the box nearest to `p` (p itself when inside).
    Vec3 ClosestPoint(const Vec3& p) const { return glm::clamp(p, min(), max()); }
};

} // namespace td
