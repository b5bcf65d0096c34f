/*
 * Places the camera at a path point plus an offset turned by the path's tangent, then aims it from
 * there.
 */
#include "engine/camrig/DollyCamera.h"

#include "engine/camrig/RigMath.h"

namespace td {

void DollyCamera::Solve(CameraState& s, float dt, bool snap) {
    SmoothPath* p = path.Get();
    if (!p || p->waypoints.empty()) return;
    Vec3 tangent = p->EvaluateTangent(pathPosition, positionUnits);
    Quat frame = LookRotation(tangent);
    Vec3 goal = p->EvaluatePosition(pathPosition, positionUnits) + frame * pathOffset;
    s.position = snap ? goal : rig::Damp(s.position, goal, damping, dt);
    if (GameObject* t = lookAt.Get()) {
        Vec3 d = t->transform().position() - s.position;
        // Almost on top of the target there is no usable direction, so the rotation passed in
        // stays.
        if (glm::length(d) > 1e-5f) s.rotation = LookRotation(d);
    } else {
        s.rotation = frame;
    }
}

} // namespace td
