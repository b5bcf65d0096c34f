/*
 * Packs world poses into small integers for storage and unpacks them again, and supplies the
 * display words for score events and body parts. QuantisePose replaces non-finite or degenerate
 * input with a usable default before it rounds; PosePosition, PoseRotation and PoseScale then give
 * the pose back to within that rounding. The functions keep no state between calls.
 */
#include "game/replay/ReplayData.h"

#include <algorithm>
#include <cmath>

namespace td {

namespace {

// Round half away from zero without the library call: this runs for every moving part, every frame.
int32_t Round(float v) { return v >= 0 ? int32_t(v + 0.5f) : int32_t(v - 0.5f); }

int32_t QuantiseCoordinate(float v) {
    // NaN would pass through the clamp, and converting it to an integer is undefined, so a
    // non-finite coordinate becomes 0.
    if (!std::isfinite(v)) return 0;
    v = std::clamp(v, -kReplayMaxCoordinate, kReplayMaxCoordinate);
    // At the clamp limit this is 1.0e6 * 1024 = 1,024,000,000, which still fits int32_t; 1.5 m
    // becomes 1536.
    return Round(v * (1.0f / kReplayPositionStep));
}

// The result stays within -32767..32767, so it cannot be INT16_MIN, which Reader::Pose refuses.
int16_t QuantiseUnit(float v) { return int16_t(Round(std::clamp(v, -1.0f, 1.0f) * kReplayRotationScale)); }

float FiniteScale(float v) { return std::isfinite(v) ? v : 1.0f; }

} // namespace

QuantPose QuantisePose(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    QuantPose out;
    for (int i = 0; i < 3; ++i) out.p[i] = QuantiseCoordinate(position[i]);
    Quat q = rotation;
    float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (!std::isfinite(len) || len < 1e-6f) q = Quat(1, 0, 0, 0);
    else q = Quat(q.w / len, q.x / len, q.y / len, q.z / len);
    // q and -q are the same turn: keep w >= 0 so an unchanged pose always reads the same.
    if (q.w < 0) q = Quat(-q.w, -q.x, -q.y, -q.z);
    out.q[0] = QuantiseUnit(q.x);
    out.q[1] = QuantiseUnit(q.y);
    out.q[2] = QuantiseUnit(q.z);
    out.q[3] = QuantiseUnit(q.w);
    for (int i = 0; i < 3; ++i) out.s[i] = FiniteScale(scale[i]);
    return out;
}

Vec3 PosePosition(const QuantPose& pose) {
    return Vec3(float(pose.p[0]) * kReplayPositionStep, float(pose.p[1]) * kReplayPositionStep,
                float(pose.p[2]) * kReplayPositionStep);
}

Quat PoseRotation(const QuantPose& pose) {
    Quat q(float(pose.q[3]), float(pose.q[0]), float(pose.q[1]), float(pose.q[2]));
    float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // The components are whole steps here, so a length below 1 means all four are zero and there
    // is no rotation to normalise.
    if (len < 1.0f) return Quat(1, 0, 0, 0);
    return Quat(q.w / len, q.x / len, q.y / len, q.z / len);
}

Vec3 PoseScale(const QuantPose& pose) { return Vec3(pose.s[0], pose.s[1], pose.s[2]); }

const char* ScoreKindText(ScoreKind kind) {
    switch (kind) {
    case ScoreKind::Hit: return "Hit";
    case ScoreKind::HeavyHit: return "Heavy hit";
    case ScoreKind::BoneBreak: return "Bone broken";
    case ScoreKind::Dismember: return "Torn off";
    case ScoreKind::AirTime: return "Air time";
    case ScoreKind::Flip: return "Flip";
    case ScoreKind::VehiclePart: return "Broke off";
    }
    return "";
}

bool ScoreKindMarked(ScoreKind kind) {
    return kind == ScoreKind::BoneBreak || kind == ScoreKind::Dismember || kind == ScoreKind::VehiclePart;
}

const char* BodyPartText(int bodyPart) {
    static const char* const kNames[] = {"Pelvis",     "Chest",       "Head",       "Left hip",    "Left knee",
                                         "Left foot",  "Right hip",   "Right knee", "Right foot",  "Left arm",
                                         "Left elbow", "Left hand",   "Right arm",  "Right elbow", "Right hand",
                                         "Spine",      "Neck"};
    // Seventeen names cover 0 to 16, the same range ReadBody accepts besides -1.
    if (bodyPart < 0 || bodyPart >= int(std::size(kNames))) return "";
    return kNames[bodyPart];
}

} // namespace td
