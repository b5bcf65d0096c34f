#pragma once
// The vehicle content: the nine vehicle templates (prefabs named after their type,
// "Motorbike" ... "Wheelchair") and the course's vehicle controller holding one template of
// each ("VehicleController").
//
// Every template has the same shape: a root with Vehicle, a child "Body" with the main body on
// the "Vehicle" layer (15) and the solid shapes under it, wheels on motor hinges to the body,
// breakable pieces on fixed joints to the body, and the exhaust smoke. Vehicles face +Z with
// their origin on the ground under their middle.
#include "game/core/GameTypes.h"

namespace td {

class GameObject;

/// Registers everything above; call once at start-up (again after Resources::Clear).
void RegisterVehicleContent();

/// Builds the template of one vehicle type (the prefab factory of its template).
GameObject* BuildVehicle(VehicleType type);

} // namespace td
