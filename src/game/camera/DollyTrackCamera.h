#pragma once
// DollyTrackCamera: glides a camera along the played map's track, looking at the map's target.
// Maps without a track (custom maps) leave the camera where it is.
#include "engine/core/MathTypes.h"
#include "game/core/MonoSingleton.h"

#include <vector>

namespace td {

/// A smooth path through way points (Catmull-Rom), position 0 at the first, 1 at the last.
class DollyPath : public Component {
public:
    std::vector<Vec3> waypoints;  ///< local to the path's object
    /// World position at path position `t` (clamped to 0..1).
    Vec3 Evaluate(float t) const;
};

class DollyTrackCamera : public Component {
public:
    Ref<GameObject> Targets;      ///< children: per-map look-at targets, in map order
    Ref<GameObject> DollyTracks;  ///< children: per-map paths (DollyPath), in map order
    std::vector<Ref<GameObject>> listTarget;
    std::vector<Ref<GameObject>> listDollytrack;
    float pathPosition = 0;       ///< 0..1 along the track

    /// Path position gained per frame.
    static constexpr float kStepPerFrame = 0.001f;

    void Start() override;
    void LateUpdate() override;

    /// The path in use (null on a map without one).
    DollyPath* path() const { return path_.Get(); }

private:
    void Place();
    Ref<DollyPath> path_;
    Ref<GameObject> lookAt_;
};

} // namespace td
