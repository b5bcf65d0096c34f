#pragma once
// CharacterSeams: the calls the character makes into subsystems that are not built yet
// (vehicles, the custom-map builder, map missions). Whoever builds one fills its slot when
// it is created; an empty slot answers "nothing there".
#include "engine/core/MathTypes.h"
#include "game/core/GameTypes.h"

#include <functional>
#include <optional>

namespace td {

class GameObject;
class PlayerChangePose;
class Rigidbody;

struct CharacterSeams {
    /// VehicleController.VehicleType: the selected vehicle (None without one).
    static inline std::function<VehicleType()> VehicleController_VehicleType;
    /// The current vehicle's main body (rbBody), for the seating joints.
    static inline std::function<Rigidbody*()> VehicleController_rbBody;
    /// Seats the character on the selected vehicle: the vehicle's pose list, position and
    /// seating joints (PlayerChangePose.ChangePoseOnVehicle).
    static inline std::function<void(PlayerChangePose& pose)> PlayerChangePose_ChangePoseOnVehicle;
    /// BuildMap.numMapEditor and BuildMap.GetCharacterPos(): the custom map's character
    /// position while the custom map is the one played; none otherwise.
    static inline std::function<std::optional<Vec3>(int mapNumber)> BuildMap_GetCharacterPos;
    /// MissionMapController.GetMission(map).current = value.
    static inline std::function<void(int map, int value)> MissionMapController_SetCurrent;

    /// True when `go` carries the explosive trap's component (Boom): body parts do not bounce
    /// off it.
    static inline std::function<bool(const GameObject& go)> IsExplosiveTrap;

    static VehicleType SelectedVehicle() {
        return VehicleController_VehicleType ? VehicleController_VehicleType() : VehicleType::None;
    }

    /// Empties every slot (tests).
    static void Clear() {
        VehicleController_VehicleType = {};
        VehicleController_rbBody = {};
        PlayerChangePose_ChangePoseOnVehicle = {};
        BuildMap_GetCharacterPos = {};
        MissionMapController_SetCurrent = {};
        IsExplosiveTrap = {};
    }
};

} // namespace td
