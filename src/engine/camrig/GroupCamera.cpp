#include "engine/camrig/GroupCamera.h"

#include "engine/camrig/RigMath.h"
#include "engine/core/Screen.h"

#include <algorithm>
#include <cmath>

namespace td {

void GroupCamera::Solve(CameraState& s, float dt, bool snap) {
    TargetGroup* g = group.Get();
    if (!g || g->IsEmpty()) return;
    const Vec3 aim = g->BoundingCenter();
    snap = snap || !haveFrame_;
    tracked_ = snap ? aim : rig::Damp(tracked_, aim, positionDamping, dt);

    const Vec3 offset = followFrame * followOffset;
    float baseDistance = glm::length(offset);
    Vec3 back = baseDistance > 1e-4f ? offset / baseDistance : Vec3(0, 0, -1);
    if (baseDistance <= 1e-4f) baseDistance = 10.0f;
    const Quat rot = LookRotation(-back);
    const Quat inv = glm::inverse(rot);
    const float aspect = float(Screen::width()) / float(Screen::height());
    const float frame = std::clamp(framingSize, 0.05f, 1.0f);

    // How far behind the centre the camera must be (dolly), or how wide the lens (zoom), for
    // every member sphere to fit. For a member at view-frame (x, y, z) with radius r and the
    // camera at distance D: (|x| + r) <= (D + z) * tan(half fov) * frame * aspect, same for y.
    const float tv = std::tan(std::clamp(lens.fieldOfView, 1.0f, 179.0f) * kDeg2Rad * 0.5f) * frame;
    float needD = 0, needOrtho = 0;
    g->ForEachMember([&](const Vec3& p, float r) {
        Vec3 l = inv * (p - tracked_);
        needD = std::max({needD, (std::fabs(l.x) + r) / (tv * aspect) - l.z, (std::fabs(l.y) + r) / tv - l.z, r - l.z});
        needOrtho = std::max({needOrtho, (std::fabs(l.y) + r) / frame, (std::fabs(l.x) + r) / (frame * aspect)});
    });

    float distance = baseDistance;
    float fov = lens.fieldOfView;
    float ortho = std::clamp(needOrtho, minOrthographicSize, maxOrthographicSize);
    if (!orthographic) {
        if (adjustment != GroupAdjustment::ZoomOnly) distance = std::clamp(needD, minDistance, maxDistance);
        if (adjustment != GroupAdjustment::DollyOnly) {
            // The lens that fits the members at the chosen distance.
            float t = 0;
            g->ForEachMember([&](const Vec3& p, float r) {
                Vec3 l = inv * (p - tracked_);
                float z = std::max(distance + l.z, 1e-3f);
                t = std::max({t, (std::fabs(l.y) + r) / (z * frame), (std::fabs(l.x) + r) / (z * frame * aspect)});
            });
            fov = std::clamp(2 * std::atan(t) * kRad2Deg, minFieldOfView, maxFieldOfView);
        }
    }
    if (snap) {
        distance_ = distance;
        fov_ = fov;
        ortho_ = ortho;
    } else {
        distance_ = rig::Damp(distance_, distance, framingDamping, dt);
        fov_ = rig::Damp(fov_, fov, framingDamping, dt);
        ortho_ = rig::Damp(ortho_, ortho, framingDamping, dt);
    }
    s.fieldOfView = fov_;
    s.orthographicSize = orthographic ? ortho_ : lens.orthographicSize;
    haveFrame_ = true;
    s.position = tracked_ + back * distance_;
    s.rotation = rot;
}

} // namespace td
