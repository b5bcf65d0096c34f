/*
 * Holds the vehicle still until the launch and then hands it over to physics. Start looks up the
 * main body and the launch wheel and makes every body kinematic; Push switches off collisions with
 * an overlapping rider, makes the bodies dynamic and starts the launch wheel, in that order.
 */
#include "game/vehicles/Vehicle.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/character/CharacterController.h"
#include "game/character/PlayerController.h"
#include "game/vehicles/VehicleWheel.h"

namespace td {

namespace {
// Shapes sunk less than this into each other only touch (m).
constexpr float kOverlapSlop = 0.01f;

// Depth per axis is the smaller maximum minus the larger minimum: spans 0 to 1 and 0.9 to 2 give
// 0.1. A gap gives a negative depth, and one shallow axis is enough to say no.
bool Overlap(const Bounds& a, const Bounds& b) {
    Vec3 depth = glm::min(a.max(), b.max()) - glm::max(a.min(), b.min());
    return depth.x > kOverlapSlop && depth.y > kOverlapSlop && depth.z > kOverlapSlop;
}
} // namespace

void Vehicle::Start() {
    FindParts();
    UpdateKinematicState(true);
}

void Vehicle::FindParts() {
    // References already set are kept; only empty ones are searched for.
    if (!rbBody)
        if (Transform* body = transform().FindDeep(kBodyName)) rbBody.Reset(body->gameObject()->GetComponent<Rigidbody>());
    if (!vehicleWheel) {
        std::vector<VehicleWheel*> wheels = GetComponentsInChildren<VehicleWheel>(true);
        if (!wheels.empty()) vehicleWheel.Reset(wheels.back());
    }
}

void Vehicle::UpdateKinematicState(bool isActive) {
    for (Rigidbody* body : GetComponentsInChildren<Rigidbody>(true)) body->SetKinematic(isActive);
}

void Vehicle::PlayFxKhoi() {
    if (ParticleSystem* fx = khoiFx.Get()) fx->Play();
}

void Vehicle::IgnoreRiderOverlaps() {
    CharacterController* cc = CharacterController::Instance();
    PlayerController* rider = cc ? cc->currentCharacter.Get() : nullptr;
    if (!rider) return;
    std::vector<Collider*> mine = GetComponentsInChildren<Collider>(true);
    for (Collider* part : rider->GetComponentsInChildren<Collider>(true)) {
        // The test compares boxes, not exact shapes, so a pair may be ignored when only its boxes
        // overlap.
        Bounds bp = part->bounds();
        for (Collider* shape : mine)
            if (Overlap(bp, shape->bounds())) Physics::IgnoreCollision(part, shape);
    }
}

void Vehicle::Push(float dismountValue) {
    FindParts();
    // Must come before the bodies turn dynamic, or the first step would already push the
    // overlapping parts apart.
    IgnoreRiderOverlaps();
    UpdateKinematicState(false);
    // Only the launch wheel takes the meter's value; every other wheel already drives at full
    // strength from its creation.
    if (VehicleWheel* wheel = vehicleWheel.Get()) wheel->StartEngine(dismountValue);
}

} // namespace td
