/*
 * Registers enabled rigs in a shared list of raw pointers and solves each rig's pose at most once
 * per frame, unless a snap is pending. OnDisable has to run before a rig is freed, or the list
 * would dangle.
 */
#include "engine/camrig/VirtualCamera.h"

#include "engine/camrig/CameraOffset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace td {

namespace {
std::vector<VirtualCamera*>& Rigs() {
    static std::vector<VirtualCamera*> v;
    return v;
}
uint64_t gActivation = 0;
} // namespace

const std::vector<VirtualCamera*>& VirtualCamera::All() { return Rigs(); }

void VirtualCamera::OnEnable() {
    activation_ = ++gActivation;
    snap_ = true;
    Rigs().push_back(this);
}

void VirtualCamera::OnDisable() { std::erase(Rigs(), this); }

void VirtualCamera::UpdateRig(float dt) {
    if (lastFrame_ == Time::frameCount() && !snap_) return;
    lastFrame_ = Time::frameCount();
    // Starts from the previous pose, so Solve has something to damp from; the lens is reread each
    // time.
    CameraState s = state_;
    s.fieldOfView = lens.fieldOfView;
    s.orthographicSize = lens.orthographicSize;
    Solve(s, dt, snap_);
    for (CameraOffset* o : gameObject()->GetComponents<CameraOffset>())
        if (o->enabled()) s.position += s.rotation * o->offset;
    ApplyNoise(s, dt);
    state_ = s;
    snap_ = false;
}

} // namespace td
