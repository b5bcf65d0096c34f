/*
 * Turns a selected vehicle type into one live vehicle under this object. Start hides the children,
 * keeps those that are vehicles as templates and sets up the stored selection; later selections go
 * through the same SetUpCurrentVehicle. A placed vehicle gets its rider a moment later through
 * SeatCharacter, and Push forwards the launch to whichever vehicle is current. The selected type
 * is static, so it carries over from one course to the next.
 */
#include "game/vehicles/VehicleController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/audio/AudioManager.h"
#include "game/character/CharacterController.h"
#include "game/character/PlayerChangePose.h"
#include "game/character/PlayerController.h"
#include "game/character/PlayerSelectPosToPush.h"
#include "game/character/PlayerStart.h"
#include "game/core/GameManager.h"
#include "game/editor/BuildMap.h"
#include "game/progress/MissionMapController.h"
#include "game/save/GamePlayInit.h"
#include "game/vehicles/Vehicle.h"

namespace td {

namespace {
constexpr int kMissionVehicleMap = 4;  // the map whose mission is to ride a vehicle
}

void VehicleController::Start() {
    if (GamePlayInit* catalogue = GamePlayInit::Instance()) dictVehicleStartPos = catalogue->dictVehicleStartPos;
    Vehicles.clear();
    for (Transform* child : transform().children()) {
        GameObject* go = child->gameObject();
        if (auto* v = go->GetComponent<Vehicle>()) Vehicles.emplace_back(v);
        // Every child is hidden, even one without a Vehicle. The live copy is made after this
        // loop, so it is not caught by it.
        go->SetActive(false);
    }
    SetUpCurrentVehicle(VehicleType);
}

Vehicle* VehicleController::GetVehicle(td::VehicleType vehicleType) {
    for (const Ref<Vehicle>& v : Vehicles) {
        Vehicle* tmpl = v.Get();
        if (tmpl && tmpl->vehicleType == vehicleType) {
            // The lookup also selects: a hit changes the stored type, a miss leaves it as it was.
            VehicleType = vehicleType;
            return tmpl;
        }
    }
    return nullptr;
}

// On the editor's map the vehicle follows the character: a character at height 3 puts it at height
// 2. Other maps use the table, and a map without an entry gives the origin.
Vec3 VehicleController::SelectStartPos() const {
    if (GameManager::MapNumber == BuildMap::numMapEditor)
        if (BuildMap* builder = BuildMap::Instance()) return builder->GetCharacterPos() - Vec3(0, kCustomMapDrop, 0);
    auto it = dictVehicleStartPos.find(GameManager::MapNumber);
    return it != dictVehicleStartPos.end() ? it->second : Vec3(0);
}

void VehicleController::SetUpCurrentVehicle(td::VehicleType vehicleType) {
    Vehicle* tmpl = nullptr;
    // None skips the lookup, so a null template past this point means that no vehicle was asked
    // for.
    if (vehicleType != td::VehicleType::None && !(tmpl = GetVehicle(vehicleType))) {
        // No template: the vehicle there is (or none) stays, and so does the character.
        Log::Warn("vehicles", "no template for vehicle " + std::string(VehicleTypeName(vehicleType)));
        return;
    }
    // The old vehicle goes only once the request is known to be valid, which keeps a failed
    // selection from leaving the course empty.
    if (Vehicle* old = currentVehicle.Get()) Destroy(old->gameObject());
    currentVehicle.Reset(nullptr);

    if (tmpl) {
        // The copy comes from the template's prefab rather than from the hidden child.
        GameObject* copy = Instantiate(Resources::LoadPrefab(tmpl->gameObject()->prefabPath()), SelectStartPos(),
                                       Quat(1, 0, 0, 0), &transform());
        if (!copy) return;
        copy->SetActive(true);
        currentVehicle.Reset(copy->GetComponent<Vehicle>());
        // On this map, placing the vehicle is enough to report the mission; no launch is needed.
        if (GameManager::MapNumber == kMissionVehicleMap)
            if (MissionMapController* missions = MissionMapController::Instance()) missions->SetCurrent(kMissionVehicleMap, 1);
        StartRoutine(SeatCharacter());
        return;
    }

    // GetVehicle stores the other types, so only None has to be stored here. A course that starts
    // with nothing selected comes through here too.
    VehicleType = td::VehicleType::None;
    if (AudioManager* audio = AudioManager::Instance()) audio->StopAllSound(true);
    CharacterController* cc = CharacterController::Instance();
    PlayerController* character = cc ? cc->currentCharacter.Get() : nullptr;
    if (!character) return;
    if (PlayerStart* start = character->GetComponent<PlayerStart>()) start->SetPosStart();
    // Switching to no vehicle also takes the seating joints off (PlayerChangePose does it for
    // the on-foot list), so none is left pointing at the destroyed vehicle.
    if (PlayerChangePose* pose = character->playerChangePose.Get()) pose->ChangePose();
}

Routine VehicleController::SeatCharacter() {
    co_await Wait(kSeatDelay);
    // The character is looked up after the wait, so a change during the delay seats the one who is
    // current then.
    CharacterController* cc = CharacterController::Instance();
    PlayerController* character = cc ? cc->currentCharacter.Get() : nullptr;
    if (!character) co_return;
    if (PlayerChangePose* pose = character->playerChangePose.Get()) pose->ChangePose();
    if (PlayerSelectPosToPush* select = character->playerSelectPosToPush.Get()) select->UpdateArrowState(false);
}

void VehicleController::Push(float dismountValue) {
    Vehicle* vehicle = currentVehicle.Get();
    if (!vehicle) return;
    vehicle->Push(dismountValue);
    vehicle->PlayFxKhoi();
}

} // namespace td
