#include "game/character/AnimController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterJoint.h"

namespace td {

void AnimController::Awake() {
    limitSpring = JointSpring{60000.0f, 10000.0f};
    dictJoint.clear();
    listJoint.clear();
    const std::pair<BodyType, Ref<CharacterJoint>*> order[] = {
        {BodyType::LeftHips, &LeftUpLeg},     {BodyType::LeftKnee, &LeftLeg},
        {BodyType::LeftFoot, &LeftFoot},      {BodyType::LeftArm, &LeftArm},
        {BodyType::LeftElbow, &LeftForeArm},  {BodyType::LeftHand, &LeftHand},
        {BodyType::RightHips, &RightUpLeg},   {BodyType::RightKnee, &RightLeg},
        {BodyType::RightFoot, &RightFoot},    {BodyType::RightArm, &RightArm},
        {BodyType::RightElbow, &RightForeArm}, {BodyType::RightHand, &RightHand},
        {BodyType::Chest, &Chest},
    };
    for (const auto& [type, joint] : order) {
        dictJoint[type] = *joint;
        listJoint.push_back(*joint);
    }
    LowXLimit.clear();
    HighXLimit.clear();
    for (const Ref<CharacterJoint>& j : listJoint) {
        CharacterJoint* joint = j.Get();
        SoftJointLimit low = joint ? joint->lowTwistLimit() : SoftJointLimit{};
        SoftJointLimit high = joint ? joint->highTwistLimit() : SoftJointLimit{};
        LowXLimit.push_back(JointLimit{low.limit, low.bounciness, low.contactDistance});
        HighXLimit.push_back(JointLimit{high.limit, high.bounciness, high.contactDistance});
        if (joint) joint->SetTwistLimitSpring(SoftJointLimitSpring{limitSpring.spring, limitSpring.damper});
    }
    for (const auto& [type, j] : dictJoint)
        if (CharacterJoint* joint = j.Get()) dictBodyPart.try_emplace(type, joint->gameObject());
    if (CharacterJoint* head = Head.Get()) dictBodyPart.try_emplace(BodyType::Head, head->gameObject());
}

void AnimController::SetLimit(CharacterJoint* partJoint, float lowLimit, float highLimit) {
    if (!partJoint) return;
    softJoint.limit = highLimit;
    partJoint->SetHighTwistLimit(SoftJointLimit{softJoint.limit, softJoint.bounciness, softJoint.contactDistance});
    softJoint.limit = lowLimit;
    partJoint->SetLowTwistLimit(SoftJointLimit{softJoint.limit, softJoint.bounciness, softJoint.contactDistance});
}

void AnimController::SetPoseDefend() {
    SetLimit(LeftUpLeg.Get(), 175, 180);
    SetLimit(RightUpLeg.Get(), 175, 180);
    SetLimit(LeftLeg.Get(), -160, -159);
    SetLimit(RightLeg.Get(), -160, -159);
    SetLimit(LeftArm.Get(), -90, -80);
    SetLimit(RightArm.Get(), 98, 100);
    SetLimit(LeftForeArm.Get(), 90, 100);
    SetLimit(RightForeArm.Get(), -100, -90);
    SetLimit(RightHand.Get(), -40, -30);
    SetLimit(LeftHand.Get(), 15, 29);
    SetLimit(Chest.Get(), -11, 15);
}

void AnimController::SetDefaultLimit() {
    for (size_t i = 0; i < listJoint.size() && i < LowXLimit.size(); ++i) {
        CharacterJoint* joint = listJoint[i].Get();
        if (!joint) continue;
        const JointLimit& high = HighXLimit[i];
        const JointLimit& low = LowXLimit[i];
        joint->SetHighTwistLimit(SoftJointLimit{high.limit, high.bounciness, high.contactDistance});
        joint->SetLowTwistLimit(SoftJointLimit{low.limit, low.bounciness, low.contactDistance});
    }
}

} // namespace td
