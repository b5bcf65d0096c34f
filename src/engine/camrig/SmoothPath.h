#pragma once
// SmoothPath: a smooth curve through waypoints (local to this object), for dolly cameras.
// [X] Catmull-Rom through every waypoint, open or looped
// [X] positions in path units (0 at the first waypoint, 1 at the second...), in metres along
//     the path, or normalised 0..1
// [ ] no per-waypoint roll
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

#include <vector>

namespace td {

enum class PathUnits {
    PathUnits,   // waypoint index, fractional in between
    Distance,    // metres along the path (in the path object's own scale)
    Normalized,  // 0 at the start, 1 at the end
};

class SmoothPath : public Component {
public:
    std::vector<Vec3> waypoints;
    bool looped = false;

    /// Largest path-unit position (waypoints - 1, or waypoints when looped).
    float MaxUnit() const;
    /// Total length in metres.
    float PathLength() const;
    /// A position in `units` brought into the path's range (wrapped when looped, clamped if not).
    float Standardize(float pos, PathUnits units) const;
    /// World position at `pos` in `units`.
    Vec3 EvaluatePosition(float pos, PathUnits units = PathUnits::PathUnits) const;
    /// World direction of travel (unit) at `pos`.
    Vec3 EvaluateTangent(float pos, PathUnits units = PathUnits::PathUnits) const;
    /// Path units of a position given in `units`.
    float ToPathUnits(float pos, PathUnits units) const;

private:
    Vec3 LocalAt(float unit) const;
    void BuildTable() const;
    // Length table: cumulative local length at each step, for the waypoints it was built from
    // (rebuilt whenever they change, so editing a path needs no extra call).
    mutable std::vector<float> distances_;
    mutable std::vector<Vec3> tableWaypoints_;
    mutable bool tableLooped_ = false;
    static constexpr int kStepsPerSegment = 16;
};

} // namespace td
