/*
 * Registers a factory for each vehicle type under its type name, plus a controller prefab whose
 * factory looks those names up when it runs and parents the results as inactive templates.
 */
#include "content/vehicles/VehicleContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/vehicles/VehicleController.h"

#include <string>

namespace td {

void RegisterVehicleContent() {
    // Each factory captures t by value, since it runs after this loop variable is gone.
    for (int t = int(VehicleType::Motorbike); t <= int(VehicleType::Wheelchair); ++t)
        Resources::RegisterPrefab(std::string(VehicleTypeName(VehicleType(t))), [t] { return BuildVehicle(VehicleType(t)); });
    Resources::RegisterPrefab("VehicleController", [] {
        GameObject* go = GameObject::Create("VehicleController");
        for (int t = int(VehicleType::Motorbike); t <= int(VehicleType::Wheelchair); ++t) {
            // Templates stay asleep: only the copies made from them wake and simulate.
            GameObject* tmpl = Instantiate(std::string(VehicleTypeName(VehicleType(t))), &go->transform());
            // A null result is skipped, leaving the controller without that type's template.
            if (tmpl) tmpl->SetActive(false);
        }
        go->AddComponent<VehicleController>();
        return go;
    });
}

} // namespace td
