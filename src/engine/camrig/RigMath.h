#pragma once
// Small helpers shared by the rigs: frame-rate independent damping and the blend curve.
#include "engine/core/MathTypes.h"

#include <cmath>

namespace td::rig {

/// Fraction of the remaining gap to close this frame so that 99 % is closed after `time`
/// seconds whatever the frame rate; 1 (snap) when time <= 0.
inline float DampFactor(float time, float dt) {
    if (time <= 0 || dt <= 0) return time <= 0 ? 1.0f : 0.0f;
    return 1.0f - std::exp(-4.605170f * dt / time);
}
inline Vec3 Damp(const Vec3& from, const Vec3& to, float time, float dt) {
    return from + (to - from) * DampFactor(time, dt);
}
inline float Damp(float from, float to, float time, float dt) { return from + (to - from) * DampFactor(time, dt); }

/// Smooth ease in and out over 0..1.
inline float EaseInOut(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}

} // namespace td::rig
