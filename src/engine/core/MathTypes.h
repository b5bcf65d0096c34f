#pragma once
// The engine's maths: GLM everywhere. The world is Y-up with +Z forward and +X right (a
// left-handed frame, as the game's content is authored); Euler angles are degrees applied
// Z, then X, then Y.
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace td {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

/// Rotation from Euler degrees: z first, then x, then y (so q = qy * qx * qz).
Quat EulerDegrees(const Vec3& degrees);
/// Euler degrees of a rotation in [0, 360), the inverse of EulerDegrees.
Vec3 ToEulerDegrees(const Quat& q);
/// Rotation by `degrees` about `axis` (normalised inside).
Quat AngleAxis(float degrees, const Vec3& axis);
/// Rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
/// Rotation that turns `from` onto `to`.
Quat FromToRotation(const Vec3& from, const Vec3& to);
/// Angle in degrees between two rotations.
float AngleBetween(const Quat& a, const Quat& b);

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float MoveTowards(float current, float target, float maxDelta) {
    if (target - current > maxDelta) return current + maxDelta;
    if (current - target > maxDelta) return current - maxDelta;
    return target;
}

/// Critically damped smoothing of `current` toward `target` over about `smoothTime` seconds
/// (the spring moves `velocity`, which the caller keeps between calls); never overshoots.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

} // namespace td
