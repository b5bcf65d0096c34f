#pragma once
// GroupCamera: frames every member of a TargetGroup.
// [X] the camera sits at the group's centre plus `followOffset` (world axes, or turned by
//     `followFrame`) and aims at the centre of the members' bounding box
// [X] framing by zoom (field of view or orthographic size), by dolly (moving along the view
//     axis), or dolly first and zoom for the rest, so the group fills `framingSize` of the
//     screen in both directions
// [X] damped framing, position follow damping
#include "engine/camrig/TargetGroup.h"
#include "engine/camrig/VirtualCamera.h"

namespace td {

enum class GroupAdjustment {
    ZoomOnly,       // keep the distance, change the lens
    DollyOnly,      // keep the lens, move nearer or farther
    DollyThenZoom,  // move within the distance limits, then zoom
};

class GroupCamera : public VirtualCamera {
public:
    Ref<TargetGroup> group;
    void SetGroup(TargetGroup* g) { group.Reset(g); }

    /// Where the camera sits relative to the group centre, in the axes of followFrame (m).
    Vec3 followOffset{0, 0, -10};
    /// The axes followOffset is given in: world axes unless turned (a rig that must look down
    /// on its group whatever offset the game asks for).
    Quat followFrame{1, 0, 0, 0};
    /// Fraction of the screen height / width the group fills, 0.05..1.
    float framingSize = 0.8f;
    GroupAdjustment adjustment = GroupAdjustment::ZoomOnly;
    /// The lens is perspective unless set; the camera on the brain must match.
    bool orthographic = false;
    float minFieldOfView = 3.0f, maxFieldOfView = 60.0f;
    float minOrthographicSize = 1.0f, maxOrthographicSize = 5000.0f;
    /// Distance limits from the group centre when dollying (m).
    float minDistance = 1.0f, maxDistance = 5000.0f;
    /// Seconds for the framing (lens, distance) and the position to settle.
    float framingDamping = 0.5f;
    float positionDamping = 0.3f;

protected:
    void Solve(CameraState& s, float dt, bool snap) override;

private:
    Vec3 tracked_{0};
    float distance_ = 10.0f;
    float fov_ = 60.0f;
    float ortho_ = 5.0f;
    bool haveFrame_ = false;
};

} // namespace td
