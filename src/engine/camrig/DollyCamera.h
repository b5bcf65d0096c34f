#pragma once
// DollyCamera: a camera on a track. It sits on a SmoothPath at `pathPosition` and aims at its
// look-at target (or along the track without one).
#include "engine/camrig/SmoothPath.h"
#include "engine/camrig/VirtualCamera.h"
#include "engine/core/GameObject.h"

namespace td {

class DollyCamera : public VirtualCamera {
public:
    Ref<SmoothPath> path;
    Ref<GameObject> lookAt;
    void SetPath(SmoothPath* p) { path.Reset(p); }
    void SetLookAt(GameObject* target) { lookAt.Reset(target); }

    /// Where on the path the camera is, in `positionUnits`.
    float pathPosition = 0.0f;
    PathUnits positionUnits = PathUnits::PathUnits;
    /// Offset from the path point in the path's frame of travel (x right, y up, z ahead).
    Vec3 pathOffset{0};
    /// Seconds for the camera to catch up with its point on the path.
    float damping = 0.0f;

protected:
    void Solve(CameraState& s, float dt, bool snap) override;
};

} // namespace td
