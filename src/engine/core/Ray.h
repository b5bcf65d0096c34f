#pragma once
// Ray: a half-line from an origin along a unit direction, shared by cameras and physics queries.
#include "engine/core/MathTypes.h"

namespace td {

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};

    Ray() = default;
    /// `dir` is normalised; a zero direction keeps +Z.
    Ray(const Vec3& from, const Vec3& dir) : origin(from) {
        float len = glm::length(dir);
        direction = len > 1e-9f ? dir / len : Vec3(0, 0, 1);
    }
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace td
