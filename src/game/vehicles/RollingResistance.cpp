#include "game/vehicles/RollingResistance.h"

#include "engine/core/GameObject.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace td {

namespace {
// Below this turning speed the torque fades out, so a wheel at rest is not flicked back and
// forth by a full torque each step (deg/s).
constexpr float kFadeSpin = 30.0f;
} // namespace

void RollingResistance::Start() {
    hinge_.Reset(GetComponent<HingeJoint>());
    body_.Reset(GetComponent<Rigidbody>());
    if (auto* sphere = GetComponent<SphereCollider>()) radius_ = sphere->radius();
    if (load > 0) return;
    // The wheel's share of the whole vehicle, itself included.
    Transform* parent = transform().parent();
    GameObject* root = parent ? parent->gameObject() : gameObject();
    float mass = 0;
    for (Rigidbody* rb : root->GetComponentsInChildren<Rigidbody>(true)) mass += rb->mass();
    size_t wheels = root->GetComponentsInChildren<RollingResistance>(true).size();
    load = wheels > 0 ? mass / float(wheels) : 0;
}

void RollingResistance::FixedUpdate() {
    HingeJoint* hinge = hinge_.Get();
    Rigidbody* body = body_.Get();
    if (!hinge || !body || body->isKinematic() || radius_ <= 0) return;
    float spin = hinge->velocity();  // deg/s, own body relative to the vehicle
    if (spin == 0) return;
    float torque = coefficient * load * std::abs(Physics::gravity().y) * radius_;  // N·m
    torque *= std::min(1.0f, std::abs(spin) / kFadeSpin);
    Vec3 axis = body->rotation() * hinge->axis();
    // Against the turning on the wheel, and its reaction on the vehicle.
    Vec3 t = axis * (spin > 0 ? -torque : torque);
    body->AddTorque(t);
    if (Rigidbody* carrier = hinge->connectedBody()) carrier->AddTorque(-t);
}

} // namespace td
