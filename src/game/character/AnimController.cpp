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
    // A tucked brace within what a body can do: thighs pulled up, knees folded back, upper
    // arms in against the chest with the forearms bent forwards in front of it. Twist limits
    // are right-handed about each joint's axis as the skeleton lays them out (hips, knees,
    // elbows and wrists about the character's right, shoulders about its forward axis), so
    // a knee folds with a positive twist and a hip or an elbow with a negative one.
    constexpr float kHipTuck[] = {-90, -85};           // degrees, thigh forwards
    constexpr float kKneeFold[] = {125, 130};          // degrees, shin behind the thigh
    constexpr float kLeftShoulderIn[] = {10, 20};      // degrees, upper arm in towards the chest
    constexpr float kRightShoulderIn[] = {-20, -10};
    constexpr float kElbowFold[] = {-100, -90};        // degrees, forearm forwards
    constexpr float kRightWrist[] = {30, 40};          // degrees
    constexpr float kLeftWrist[] = {-29, -15};
    constexpr float kChestCurl[] = {-15, 11};          // degrees
    SetLimit(LeftUpLeg.Get(), kHipTuck[0], kHipTuck[1]);
    SetLimit(RightUpLeg.Get(), kHipTuck[0], kHipTuck[1]);
    SetLimit(LeftLeg.Get(), kKneeFold[0], kKneeFold[1]);
    SetLimit(RightLeg.Get(), kKneeFold[0], kKneeFold[1]);
    SetLimit(LeftArm.Get(), kLeftShoulderIn[0], kLeftShoulderIn[1]);
    SetLimit(RightArm.Get(), kRightShoulderIn[0], kRightShoulderIn[1]);
    SetLimit(LeftForeArm.Get(), kElbowFold[0], kElbowFold[1]);
    SetLimit(RightForeArm.Get(), kElbowFold[0], kElbowFold[1]);
    SetLimit(RightHand.Get(), kRightWrist[0], kRightWrist[1]);
    SetLimit(LeftHand.Get(), kLeftWrist[0], kLeftWrist[1]);
    SetLimit(Chest.Get(), kChestCurl[0], kChestCurl[1]);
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
