#pragma once
// Culling helpers shared by the GL backend's camera passes and its shadow maps.
#include "engine/core/MathTypes.h"

#include <cstdint>

namespace td {

/// The six planes (xyz unit normal pointing in, w offset) of a view-projection's volume.
inline void ExtractPlanes(const Mat4& viewProj, Vec4 out[6]) {
    Mat4 t = glm::transpose(viewProj);
    out[0] = t[3] + t[0];
    out[1] = t[3] - t[0];
    out[2] = t[3] + t[1];
    out[3] = t[3] - t[1];
    out[4] = t[3] + t[2];
    out[5] = t[3] - t[2];
    for (int i = 0; i < 6; ++i) out[i] /= glm::length(Vec3(out[i]));
}

/// True when a sphere (centre, radius) is at least partly inside the planes.
inline bool SphereVisible(const Vec4 planes[6], const Vec4& s) {
    for (int i = 0; i < 6; ++i)
        if (glm::dot(Vec3(planes[i]), Vec3(s)) + planes[i].w < -s.w) return false;
    return true;
}

/// True when a layer is in a camera's culling mask.
inline bool InMask(int layer, uint32_t mask) { return (mask >> (layer & 31)) & 1u; }

} // namespace td
