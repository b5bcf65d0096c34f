/*
 * Steps through a list of poses, one per ChangePose call, and ties the character to the vehicle
 * when one is selected. The list comes from FootPoses on foot and from VehicleSeatList on a
 * vehicle. A vehicle pose also moves the root and starts a routine that adds the seating joints
 * after a delay. Both paths stop waiting routines first, so joints of an earlier pose cannot
 * arrive late.
 */
#include "game/character/PlayerChangePose.h"

#include "engine/core/GameObject.h"
#include "engine/physics/FixedJoint.h"
#include "game/character/DollPart.h"
#include "game/character/PlayerController.h"
#include "game/character/PoseAnimator.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleSeats.h"

namespace td {

void PlayerChangePose::Awake() {
    PlayerInit::Awake();
    poseNum = 0;
    AddDictDollPart();
}

void PlayerChangePose::AddDictDollPart() {
    // try_emplace keeps the first part found for a type; a later duplicate is ignored and never
    // gets a seating joint.
    for (DollPart* part : GetComponentsInChildren<DollPart>(true))
        dictDollPart.try_emplace(part->bodyType, part->gameObject());
}

CharacterType PlayerChangePose::Character() const {
    auto* pc = GetComponent<PlayerController>();
    return pc ? pc->characterType : CharacterType::None;
}

std::vector<std::string> PlayerChangePose::FootPoses() const {
    if (Character() == CharacterType::StickUgly) return {fatPose4, normalPose1, normalPose2, normalPose3};
    return {standing, standing1, CrouchPose};
}

void PlayerChangePose::ChangePose() {
    VehicleType vehicle = VehicleController::VehicleType;
    if (vehicle == vehicleTypeTemp) {
        poseNum += 1;
    } else {
        // Another vehicle type means another list, so counting restarts at its first entry.
        poseNum = 1;
        vehicleTypeTemp = vehicle;
    }
    if (vehicle == VehicleType::None) ChangePoseCharacterOnly();
    else ChangePoseOnVehicle();
}

void PlayerChangePose::ChangePoseCharacterOnly() {
    // On foot nothing ties the character to a vehicle: a seating still waiting is dropped and
    // the joints of the last vehicle go with it.
    StopAllRoutines();
    ClearFixedJoin();
    std::vector<std::string> list = FootPoses();
    if (poseNum >= 1 && poseNum <= int(list.size())) SetPoseAnimation(list[size_t(poseNum - 1)]);
    // Wraps after the last pose: with three poses, the calls leave poseNum at 1, 2, 0, and the
    // fourth applies the first pose again.
    if (poseNum >= int(list.size())) poseNum = 0;
}

void PlayerChangePose::ChangePoseOnVehicle() {
    std::vector<VehicleSeat> list =
        VehicleSeatList(VehicleController::VehicleType, Character() == CharacterType::StickUgly);
    if (poseNum >= 1 && poseNum <= int(list.size())) {
        const VehicleSeat& seat = list[size_t(poseNum - 1)];
        SetPositionOnVehicle(seat.pose, seat.offSet);
    }
    // An empty seat list also ends here with poseNum 0, having changed nothing.
    if (poseNum >= int(list.size())) poseNum = 0;
}

void PlayerChangePose::SetPositionOnVehicle(const std::string& pose, const Vec3& offSet) {
    SetPoseAnimation(pose);
    UpdatePosition(offSet);
    // Cancels a seating still in its wait; otherwise two quick presses would add the joints of
    // both poses.
    StopAllRoutines();
    StartRoutine(SetFixedJoin(pose));
}

void PlayerChangePose::UpdatePosition(const Vec3& offSet) {
    VehicleController* vc = VehicleController::Instance();
    Vehicle* vehicle = vc ? vc->currentVehicle.Get() : nullptr;
    if (!vehicle) return;
    transform().SetPosition(vehicle->transform().position() + offSet);
}

// The pose is taken by value because the routine outlives the call: the seat list holding the
// string is gone once ChangePoseOnVehicle returns.
Routine PlayerChangePose::SetFixedJoin(std::string pose) {
    ClearFixedJoin();
    co_await Wait(kSeatJoinDelay);
    for (const SeatJoint& joint : SeatJointsOf(pose)) AddFixJoinWithPose(joint.part, joint.breakValue);
}

void PlayerChangePose::AddFixJoinWithPose(BodyType bodyType, float breakValue) {
    auto it = dictDollPart.find(bodyType);
    GameObject* part = it != dictDollPart.end() ? it->second.Get() : nullptr;
    // The vehicle is looked up when the joint is made, after the wait, so the joint uses the one
    // current at that moment.
    VehicleController* vc = VehicleController::Instance();
    Vehicle* vehicle = vc ? vc->currentVehicle.Get() : nullptr;
    Rigidbody* body = vehicle ? vehicle->rbBody.Get() : nullptr;
    // A torn-off part or a vehicle gone meanwhile: nothing to tie.
    if (!part || !body) return;
    FixedJoint* joint = part->GetComponent<FixedJoint>();
    if (!joint) joint = part->AddComponent<FixedJoint>();
    joint->SetEnablePreprocessing(false);
    joint->SetConnectedBody(body);
    joint->SetBreakForce(breakValue);
    joint->SetBreakTorque(breakValue);
}

void PlayerChangePose::SetPoseAnimation(const std::string& name) {
    FindParts();
    if (PoseAnimator* a = animator.Get()) a->CrossFade(name, 0.5f);
}

void PlayerChangePose::ClearFixedJoin() {
    // Entries stay in the map after their part is destroyed; the empty reference is skipped.
    for (const auto& [type, part] : dictDollPart)
        if (GameObject* go = part.Get())
            if (FixedJoint* joint = go->GetComponent<FixedJoint>()) Destroy(joint);
}

} // namespace td
