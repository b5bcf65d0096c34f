/*
 * Drives the camera on its object from the live rigs, one step per frame through an engine hook
 * held from enable to disable. Each step updates the rigs, picks one, then applies its state
 * directly or mixes it with a pose captured at the switch. The target state is read afresh each
 * step, so a blend follows a moving rig.
 */
#include "engine/camrig/CameraBrain.h"

#include "engine/camrig/RigMath.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace td {

void CameraBrain::OnEnable() {
    hook_ = Engine::AddHook(FramePhase::CameraRigs, [this](float dt) { ManualUpdate(dt); });
}

void CameraBrain::OnDisable() {
    Engine::RemoveHook(hook_);
    hook_ = 0;
}

VirtualCamera* CameraBrain::ChooseRig() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : VirtualCamera::All()) {
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->activationOrder() > best->activationOrder()))
            best = v;
    }
    return best;
}

CameraState CameraBrain::Current() const {
    CameraState s;
    s.position = transform().position();
    s.rotation = transform().rotation();
    if (const Camera* cam = GetComponent<Camera>()) {
        s.fieldOfView = cam->fieldOfView;
        s.orthographicSize = cam->orthographicSize;
    }
    return s;
}

void CameraBrain::Apply(const CameraState& s) {
    transform().SetPositionAndRotation(s.position, s.rotation);
    if (!applyLens) return;
    if (Camera* cam = GetComponent<Camera>()) {
        cam->fieldOfView = s.fieldOfView;
        cam->orthographicSize = s.orthographicSize;
    }
}

void CameraBrain::ManualUpdate(float dt) {
    // Loops over a copy, so a rig that changes the live list while updating cannot invalidate the
    // iteration.
    for (VirtualCamera* v : std::vector<VirtualCamera*>(VirtualCamera::All())) v->UpdateRig(dt);
    VirtualCamera* next = ChooseRig();
    if (!next) return;
    if (next != active_.Get()) {
        // Blend from wherever the camera is now (mid-blend included), so switches never jump.
        bool first = !active_.Get() && !blending_;
        active_.Reset(next);
        from_ = Current();
        blendTime_ = 0;
        // The very first rig has nothing to blend from and cuts; a zero defaultBlend cuts too, so
        // the division by it below is not reached.
        blending_ = !first && defaultBlend > 0;
    }
    const CameraState& to = next->state();
    if (!blending_) {
        Apply(to);
        return;
    }
    blendTime_ += Time::unscaledDeltaTime() > 0 ? Time::unscaledDeltaTime() : dt;
    float t = rig::EaseInOut(blendTime_ / defaultBlend);
    CameraState s;
    s.position = glm::mix(from_.position, to.position, t);
    s.rotation = glm::slerp(from_.rotation, to.rotation, t);
    s.fieldOfView = Lerp(from_.fieldOfView, to.fieldOfView, t);
    s.orthographicSize = Lerp(from_.orthographicSize, to.orthographicSize, t);
    Apply(s);
    // Cleared after the mixed pose is applied; from the next step the rig's state is used as it
    // is.
    if (blendTime_ >= defaultBlend) blending_ = false;
}

} // namespace td
