#include "game/traps/Saw2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>

namespace td {

float PingPong(float x, float length) {
    if (length <= 0) return 0;
    float m = std::fmod(std::fabs(x), 2.0f * length);
    return m <= length ? m : 2.0f * length - m;
}

void Saw2::Start() {
    speed = kSawSpeed;
    rb = GetComponent<Rigidbody>();
}

float Saw2::SawAngle(float t) const { return PingPong(t * float(speed), float(distanceAngle)) + float(minAngle); }

float Saw2::PendulumAngle(float t) { return std::sin(t * float(kPendulumSpeed)) * float(kPendulumAngle); }

void Saw2::FixedUpdate() {
    // Game seconds at the end of this step.
    float t = Time::fixedTime();
    if (trapType != TrapType::Pendulum) {
        transform().SetLocalEulerAngles(Vec3(SawAngle(t), 0, 0));
        return;
    }
    distanceAngle = kPendulumAngle;
    speed = kPendulumSpeed;
    // Absolute about world x: a turn given to the pendulum on placement does not carry over.
    if (Rigidbody* body = rb.Get()) body->MoveRotation(AngleAxis(PendulumAngle(t), Vec3(1, 0, 0)));
}

} // namespace td
