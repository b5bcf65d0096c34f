/*
 * Evaluates a Catmull-Rom curve through local waypoints and converts positions given as waypoint
 * index, metres or 0..1. A query passes through Standardize, which wraps or clamps it, then
 * ToPathUnits, then LocalAt, and only the result is taken to world space by the object's
 * transform. Distance queries also need a cached table of cumulative chord lengths, which
 * BuildTable renews when the waypoints or the loop flag differ from the copies it kept.
 */
#include "engine/camrig/SmoothPath.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace td {

float SmoothPath::MaxUnit() const {
    if (waypoints.size() < 2) return 0;
    // A loop has one extra segment, from the last waypoint back to the first: 4 waypoints give 4
    // looped and 3 open.
    return float(looped ? waypoints.size() : waypoints.size() - 1);
}

Vec3 SmoothPath::LocalAt(float u) const {
    const int n = int(waypoints.size());
    if (n == 0) return Vec3(0);
    if (n == 1) return waypoints[0];
    // The cap keeps the very end on the last real segment: with 4 open waypoints, u = 3 gives i =
    // 2 and t = 1, not a segment starting at the last point.
    int i = std::min(int(std::floor(u)), looped ? n - 1 : n - 2);
    i = std::max(i, 0);
    float t = u - float(i);
    auto at = [&](int k) {
        if (looped) return waypoints[size_t(((k % n) + n) % n)];
        // Open ends: mirror the neighbour so the curve leaves the end point straight.
        if (k < 0) return waypoints[0] * 2.0f - waypoints[1];
        if (k >= n) return waypoints[size_t(n - 1)] * 2.0f - waypoints[size_t(n - 2)];
        return waypoints[size_t(k)];
    };
    Vec3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    float t2 = t * t, t3 = t2 * t;
    // At t = 0 this reduces to p1 and at t = 1 to p2, so the curve meets each waypoint; p0 and p3
    // only shape the slope.
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

void SmoothPath::BuildTable() const {
    if (!distances_.empty() && tableWaypoints_ == waypoints && tableLooped_ == looped) return;
    distances_.clear();
    // With fewer than two waypoints there are no steps, so the table holds a single 0 and the
    // length is 0.
    const int steps = int(MaxUnit() * kStepsPerSegment);
    float total = 0;
    distances_.push_back(0);
    Vec3 prev = LocalAt(0);
    for (int k = 1; k <= steps; ++k) {
        Vec3 p = LocalAt(float(k) / kStepsPerSegment);
        total += glm::length(p - prev);
        distances_.push_back(total);
        prev = p;
    }
    tableWaypoints_ = waypoints;
    tableLooped_ = looped;
}

float SmoothPath::PathLength() const {
    BuildTable();
    return distances_.empty() ? 0 : distances_.back();
}

float SmoothPath::ToPathUnits(float pos, PathUnits units) const {
    const float maxU = MaxUnit();
    if (maxU <= 0) return 0;
    switch (units) {
    case PathUnits::PathUnits: return pos;
    case PathUnits::Normalized: return pos * maxU;
    case PathUnits::Distance: {
        BuildTable();
        float len = distances_.back();
        if (len <= 0) return 0;
        if (looped) pos = pos - std::floor(pos / len) * len;
        pos = std::clamp(pos, 0.0f, len);
        // Finds the first entry not below pos, so pos lies between entries k - 1 and k. With
        // entries 0, 2, 4 and pos 3, k is 2 and f is 0.5, giving 1.5 / 16 path units.
        auto it = std::lower_bound(distances_.begin(), distances_.end(), pos);
        size_t k = size_t(it - distances_.begin());
        if (k == 0) return 0;
        float d0 = distances_[k - 1], d1 = distances_[k];
        float f = d1 > d0 ? (pos - d0) / (d1 - d0) : 0;
        return (float(k - 1) + f) / kStepsPerSegment;
    }
    }
    return pos;
}

float SmoothPath::Standardize(float pos, PathUnits units) const {
    float range = units == PathUnits::Normalized ? 1.0f : units == PathUnits::Distance ? PathLength() : MaxUnit();
    if (range <= 0) return 0;
    // Floor also wraps negatives: range 3 and pos -0.5 give 2.5, while exactly 3 gives 0.
    if (looped) return pos - std::floor(pos / range) * range;
    return std::clamp(pos, 0.0f, range);
}

Vec3 SmoothPath::EvaluatePosition(float pos, PathUnits units) const {
    float u = ToPathUnits(Standardize(pos, units), units);
    return transform().TransformPoint(LocalAt(u));
}

Vec3 SmoothPath::EvaluateTangent(float pos, PathUnits units) const {
    float u = ToPathUnits(Standardize(pos, units), units);
    const float h = 1e-3f, maxU = MaxUnit();
    // Samples both sides of u; at an open end one side is clamped, which leaves a one-sided
    // difference. Coincident samples fall back to +Z below.
    float a = looped ? u - h : std::max(u - h, 0.0f), b = looped ? u + h : std::min(u + h, maxU);
    Vec3 d = transform().TransformDirection(LocalAt(b) - LocalAt(a));
    float len = glm::length(d);
    return len > 1e-9f ? d / len : Vec3(0, 0, 1);
}

} // namespace td
