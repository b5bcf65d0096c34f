#include "engine/camrig/OrbitCamera.h"

#include "engine/camrig/RigMath.h"
#include "engine/core/Time.h"

#include <cmath>

namespace td {

OrbitCamera::OrbitCamera() {
    rigs_[0].height = 4.5f, rigs_[0].radius = 1.75f;
    rigs_[1].height = 2.5f, rigs_[1].radius = 3.0f;
    rigs_[2].height = 0.4f, rigs_[2].radius = 1.3f;
}

Vec2 OrbitCamera::CurrentOrbit() const {
    float y = Clamp01(yAxis);
    const OrbitRig& a = y < 0.5f ? rigs_[2] : rigs_[1];
    const OrbitRig& b = y < 0.5f ? rigs_[1] : rigs_[0];
    float t = y < 0.5f ? y * 2 : (y - 0.5f) * 2;
    return Vec2(Lerp(a.height, b.height, t), Lerp(a.radius, b.radius, t));
}

Vec3 OrbitCamera::DesiredOffset() const {
    Vec2 o = CurrentOrbit();
    float yaw = heading;
    if (binding == OrbitBinding::LockToTargetYaw && follow) {
        Vec3 f = follow->transform().forward();
        if (f.x * f.x + f.z * f.z > 1e-8f) yaw += std::atan2(f.x, f.z) * kRad2Deg;
    }
    return AngleAxis(yaw, Vec3(0, 1, 0)) * Vec3(0, o.x, -o.y);
}

void OrbitCamera::Solve(CameraState& s, float dt, bool snap) {
    GameObject* target = follow.Get();
    if (!target) return;  // nothing to follow: stay where the rig was
    Vec3 goal = target->transform().position();
    if (snap) {
        tracked_ = goal;
    } else {
        // Damp in the heading frame, so "sideways" and "behind" mean what they say.
        Quat frame = AngleAxis(heading, Vec3(0, 1, 0));
        Vec3 gap = glm::inverse(frame) * (goal - tracked_);
        Vec3 step(gap.x * rig::DampFactor(damping.x, dt), gap.y * rig::DampFactor(damping.y, dt),
                  gap.z * rig::DampFactor(damping.z, dt));
        tracked_ += frame * step;
    }
    s.position = tracked_ + DesiredOffset();
    GameObject* aim = lookAt.Get() ? lookAt.Get() : target;
    Vec3 aimAt = aim->transform().position() + lookAtOffset;
    if (glm::length(aimAt - s.position) > 1e-5f) s.rotation = LookRotation(aimAt - s.position);
}

void OrbitCamera::ApplyNoise(CameraState& s, float dt) {
    // Shakes run on real time so that slow motion does not slow them.
    float real = Time::unscaledDeltaTime() > 0 ? Time::unscaledDeltaTime() : dt;
    for (OrbitRig& r : rigs_) r.noise.Advance(real);
    // Each orbit's shake counts in full wherever the camera sits between them, so a game that
    // drives one orbit's gain always sees it.
    Vec3 pos(0), rot(0);
    for (const OrbitRig& r : rigs_) {
        pos += r.noise.Position();
        rot += r.noise.Rotation();
    }
    s.position += s.rotation * pos;
    s.rotation = s.rotation * EulerDegrees(rot);
}

} // namespace td
