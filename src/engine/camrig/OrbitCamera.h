#pragma once
// OrbitCamera: follows a target from one of three stacked orbits and looks at a target.
// [X] top, middle and bottom orbits (height above the target, radius around it), blended by
//     `yAxis` (0 bottom, 0.5 middle, 1 top) linearly between neighbours
// [X] heading around world up, or relative to the follow target's yaw
// [X] follow damping per axis; the camera always aims at the look-at target
// [X] a noise shake per orbit; each shakes the camera wherever it sits between the orbits
// [ ] no player orbit input and no collision avoidance
#include "engine/camrig/NoiseShake.h"
#include "engine/camrig/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <array>

namespace td {

struct OrbitRig {
    float height = 2.5f;  // metres above the follow target
    float radius = 3.0f;  // metres from it, horizontally
    NoiseShake noise;
};

enum class OrbitBinding {
    WorldSpace,     // heading 0 puts the camera on the target's -Z side in world axes
    LockToTargetYaw,  // heading turns with the follow target's yaw
};

class OrbitCamera : public VirtualCamera {
public:
    OrbitCamera();

    Ref<GameObject> follow;
    Ref<GameObject> lookAt;
    void SetFollow(GameObject* target) { follow.Reset(target); }
    void SetLookAt(GameObject* target) { lookAt.Reset(target); }

    /// 0 top, 1 middle, 2 bottom.
    OrbitRig& GetRig(int index) { return rigs_[size_t(index < 0 ? 0 : index > 2 ? 2 : index)]; }
    /// Degrees around the vertical, 0 = behind along -Z.
    float heading = 0.0f;
    /// 0 bottom orbit .. 0.5 middle .. 1 top.
    float yAxis = 0.5f;
    OrbitBinding binding = OrbitBinding::WorldSpace;
    /// Seconds for the followed point to catch up (x sideways, y up, z along the heading).
    Vec3 damping{0.4f, 0.4f, 0.4f};
    /// Look-at point above the target's origin (m).
    Vec3 lookAtOffset{0};

    /// Height and radius at the current yAxis.
    Vec2 CurrentOrbit() const;
    /// The camera's offset from the follow target this frame (before CameraOffset and noise).
    Vec3 DesiredOffset() const;

protected:
    void Solve(CameraState& s, float dt, bool snap) override;
    void ApplyNoise(CameraState& s, float dt) override;

private:
    std::array<OrbitRig, 3> rigs_;
    Vec3 tracked_{0};  // damped follow point
};

} // namespace td
