#pragma once
// VehicleController: the course's owner of the vehicle templates and of the one vehicle that
// exists at a time. It places the selected vehicle at the course's vehicle start, seats the
// character on it and, at the launch, hands it the power meter's value.
#include "engine/core/MathTypes.h"
#include "game/core/GameTypes.h"
#include "game/core/MonoSingleton.h"

#include <map>
#include <vector>

namespace td {

class Vehicle;

class VehicleController : public MonoSingleton<VehicleController> {
public:
    /// Seconds of game time between placing a vehicle and seating the character on it.
    static constexpr float kSeatDelay = 0.01f;
    /// How far below a custom map's character its vehicle stands (m).
    static constexpr float kCustomMapDrop = 1.0f;

    /// The templates (inactive children), in child order.
    std::vector<Ref<Vehicle>> Vehicles;
    /// The selected vehicle type; outlives course loads.
    static inline td::VehicleType VehicleType = td::VehicleType::None;
    Ref<Vehicle> currentVehicle;
    /// Map number -> where the vehicle stands.
    std::map<int, Vec3> dictVehicleStartPos;

    /// Takes the start positions, collects the templates and sets up the selected vehicle
    /// (after the character exists).
    void Start() override;

    /// Replaces the current vehicle with a fresh copy of the template of `vehicleType` and
    /// seats the character on it; None puts the character back on its feet.
    void SetUpCurrentVehicle(td::VehicleType vehicleType);
    /// The first template of that type, or null; when found it becomes the selected type.
    Vehicle* GetVehicle(td::VehicleType vehicleType);
    /// Where the vehicle stands on the map being played.
    Vec3 SelectStartPos() const;
    /// The launch: the current vehicle drives off with the meter's value and smokes.
    void Push(float dismountValue);

private:
    Routine SeatCharacter();
};

} // namespace td
