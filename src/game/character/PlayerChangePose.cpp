#include "game/character/PlayerChangePose.h"

#include "engine/core/GameObject.h"
#include "engine/physics/FixedJoint.h"
#include "game/character/CharacterSeams.h"
#include "game/character/DollPart.h"
#include "game/character/PlayerController.h"
#include "game/character/PoseAnimator.h"

namespace td {

void PlayerChangePose::Awake() {
    PlayerInit::Awake();
    poseNum = 0;
    AddDictDollPart();
}

void PlayerChangePose::AddDictDollPart() {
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
    VehicleType vehicle = CharacterSeams::SelectedVehicle();
    if (vehicle == vehicleTypeTemp) {
        poseNum += 1;
    } else {
        poseNum = 1;
        vehicleTypeTemp = vehicle;
    }
    if (vehicle == VehicleType::None) ChangePoseCharacterOnly();
    else ChangePoseOnVehicle();
}

void PlayerChangePose::ChangePoseCharacterOnly() {
    std::vector<std::string> list = FootPoses();
    if (poseNum >= 1 && poseNum <= int(list.size())) SetPoseAnimation(list[size_t(poseNum - 1)]);
    if (poseNum >= int(list.size())) poseNum = 0;
}

void PlayerChangePose::ChangePoseOnVehicle() {
    // Vehicle poses come with the vehicles: seat position, animation and seating joints.
    if (CharacterSeams::PlayerChangePose_ChangePoseOnVehicle) CharacterSeams::PlayerChangePose_ChangePoseOnVehicle(*this);
}

void PlayerChangePose::SetPoseAnimation(const std::string& name) {
    FindParts();
    if (PoseAnimator* a = animator.Get()) a->CrossFade(name, 0.5f);
}

void PlayerChangePose::ClearFixedJoin() {
    for (const auto& [type, part] : dictDollPart)
        if (GameObject* go = part.Get())
            if (FixedJoint* joint = go->GetComponent<FixedJoint>()) Destroy(joint);
}

} // namespace td
