#pragma once
// Vehicle: the root of a vehicle template. The vehicle stays frozen (kinematic) until the
// launch; then its wheel motors drive it, and the rider rides on seating joints tied to the
// main body.
#include "engine/core/Component.h"
#include "game/core/GameTypes.h"

namespace td {

class ParticleSystem;
class Rigidbody;
class VehicleWheel;

class Vehicle : public Component {
public:
    /// Name of the child object that carries the main body.
    static constexpr const char* kBodyName = "Body";

    /// Which vehicle this template is. Content.
    VehicleType vehicleType = VehicleType::None;
    /// The main body (on the child "Body"); the seating joints connect to it.
    Ref<Rigidbody> rbBody;
    /// The last wheel in hierarchy order: the one the launch's meter value drives.
    Ref<VehicleWheel> vehicleWheel;
    /// Exhaust smoke played at the launch. Content; may be empty.
    Ref<ParticleSystem> khoiFx;

    /// Takes the main body and the launch wheel and freezes the whole vehicle.
    void Start() override;

    /// Sets the kinematic flag of every body of the vehicle.
    void UpdateKinematicState(bool isActive);
    void PlayFxKhoi();
    /// The launch: every body dynamic, the launch wheel's motor started with the meter's
    /// `dismountValue` (0 to 1) and the engine sound started.
    void Push(float dismountValue);

private:
    void FindParts();
    /// A rider's part that sits inside one of the vehicle's shapes at the launch (a foot in the
    /// footwell, a hand round the handle) would be thrown out of it the step the vehicle
    /// wakes, tearing pieces off at the start: such pairs never touch.
    void IgnoreRiderOverlaps();
};

} // namespace td
