#include "game/vehicles/Vehicle.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/vehicles/VehicleWheel.h"

namespace td {

void Vehicle::Start() {
    FindParts();
    UpdateKinematicState(true);
}

void Vehicle::FindParts() {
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

void Vehicle::Push(float dismountValue) {
    FindParts();
    UpdateKinematicState(false);
    // Only the launch wheel takes the meter's value; every other wheel already drives at full
    // strength from its creation.
    if (VehicleWheel* wheel = vehicleWheel.Get()) wheel->StartEngine(dismountValue);
}

} // namespace td
