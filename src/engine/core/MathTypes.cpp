/*
 * Converts rotations between Euler degrees, axis and angle, directions and quaternions, and eases
 * a number toward a target. Callers work in degrees; radians stay inside. An axis, forward, from
 * or to vector shorter than 1e-9 gives the identity instead of a division by zero. Nothing is
 * stored here: the speed SmoothDamp needs lives in the caller's variable.
 */
#include "engine/core/MathTypes.h"

#include <algorithm>
#include <cmath>

namespace td {

Quat EulerDegrees(const Vec3& d) {
    Vec3 r = d * kDeg2Rad;
    Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return qy * qx * qz;
}

static float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative angle plus 360 can round to 360 itself, which is outside [0, 360), so values
    // this close snap to 0.
    if (a >= 360.0f - 1e-4f) a = 0.0f;
    return a;
}

Vec3 ToEulerDegrees(const Quat& qIn) {
    Quat q = glm::normalize(qIn);
    // Rotation matrix of q = Ry * Rx * Rz; read x from m[2][1] (row 1 of column 2).
    glm::mat3 m = glm::mat3_cast(q);
    float sx = -m[2][1];
    sx = sx > 1 ? 1 : (sx < -1 ? -1 : sx);
    // asin stays within 90 degrees either way, so (100, 0, 0) comes back as (80, 180, 180): the
    // same rotation in other numbers.
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold all of the rotation about the vertical into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return Vec3(Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg));
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    float len = glm::length(axis);
    if (len < 1e-9f) return Quat(1, 0, 0, 0);
    return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    float len = glm::length(forward);
    if (len < 1e-9f) return Quat(1, 0, 0, 0);
    Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    // With up parallel to forward the cross product vanishes, so X stands in for up, then Z if
    // forward lies along X.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(1, 0, 0), f);
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1), f);
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    float a = glm::length(from), b = glm::length(to);
    if (a < 1e-9f || b < 1e-9f) return Quat(1, 0, 0, 0);
    return glm::rotation(from / a, to / b);
}

float AngleBetween(const Quat& a, const Quat& b) {
    // q and -q are the same rotation; the absolute value picks the shorter way round.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    d = d > 1 ? 1 : d;
    return 2.0f * std::acos(d) * kRad2Deg;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates e^-x without calling exp; x = 0.2 gives about 0.819.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

} // namespace td
