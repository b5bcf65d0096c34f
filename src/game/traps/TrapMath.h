#pragma once
// Small vector helpers shared by the traps, shots and kits.
#include "engine/core/MathTypes.h"

namespace td::trapmath {

/// Points closer than this (m) have no direction between them.
inline constexpr float kSamePoint = 1e-5f;

/// Unit vector from `from` to `to`; the zero vector when they coincide, so a body at the very
/// centre of a blast is not thrown along a NaN.
inline Vec3 UnitFromTo(const Vec3& from, const Vec3& to) {
    Vec3 d = to - from;
    float length = glm::length(d);
    return length > kSamePoint ? d / length : Vec3(0);
}

} // namespace td::trapmath
