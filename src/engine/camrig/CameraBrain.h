#pragma once
// CameraBrain: sits on a Camera and drives it from the virtual cameras. Each frame, in
// FramePhase::CameraRigs, it updates the live rigs, picks the live one of highest priority
// (the most recently enabled among equals) and moves the camera there, blending over
// `defaultBlend` seconds of real time when the choice changes (0 cuts).
// The lens (field of view, orthographic size) comes from the rig; game code that zooms writes
// the rig's `lens`, not the Camera's.
#include "engine/camrig/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace td {

class Camera;

class CameraBrain : public Component {
public:
    /// Seconds a change of rig takes; 0 cuts.
    float defaultBlend = 1.0f;
    /// Copy the rig's lens to the camera.
    bool applyLens = true;

    VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
    bool IsBlending() const { return blending_; }

    /// One brain step (the CameraRigs hook calls it; tests may too).
    void ManualUpdate(float dt);

    void OnEnable() override;
    void OnDisable() override;

    /// The live rig a brain would choose now, or null.
    static VirtualCamera* ChooseRig();

private:
    void Apply(const CameraState& s);
    CameraState Current() const;

    Ref<VirtualCamera> active_;
    CameraState from_;
    float blendTime_ = 0;
    bool blending_ = false;
    int hook_ = 0;
};

} // namespace td
