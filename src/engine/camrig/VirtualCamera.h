#pragma once
// VirtualCamera: a camera rig — where a camera should be and how it should see this frame. The
// CameraBrain on a real Camera follows the live rig of highest priority, blending when that
// changes. Rigs compute their pose in FramePhase::CameraRigs, after LateUpdate and the tweens.
// Extras on the same object apply after the rig's own solve: a CameraOffset moves the camera
// in its view frame, then the rig's noise shakes it.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

#include <cstdint>
#include <vector>

namespace td {

/// A camera pose and lens.
struct CameraState {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    float fieldOfView = 60.0f;      // degrees, perspective
    float orthographicSize = 5.0f;  // half the visible height, orthographic
};

/// The lens a rig asks for; the brain copies it onto the Camera.
struct LensSettings {
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
};

class VirtualCamera : public Component {
public:
    /// Higher wins; among equals the most recently enabled one.
    int priority = 10;
    LensSettings lens;

    /// The pose of the last update.
    const CameraState& state() const { return state_; }
    /// Solves this frame's pose (once per frame however many brains ask).
    void UpdateRig(float dt);
    /// The next update jumps to the solved pose with no damping (after a teleport, a reload).
    void Snap() { snap_ = true; }
    /// Order in which rigs went live (ties in priority go to the larger).
    uint64_t activationOrder() const { return activation_; }

    /// Live rigs in the order they went live.
    static const std::vector<VirtualCamera*>& All();

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Computes the rig's pose into `s` (lens is preset from `lens`). `snap`: no damping.
    virtual void Solve(CameraState& s, float dt, bool snap) = 0;
    /// Noise applied after the offset; none by default.
    virtual void ApplyNoise(CameraState& s, float dt) {}

private:
    CameraState state_;
    bool snap_ = true;
    int lastFrame_ = -1;
    uint64_t activation_ = 0;
};

} // namespace td
