#pragma once
// AnimController: stiffens the ragdoll's joints into a protective defend posture while the
// character falls towards something, and relaxes them to their own limits afterwards.
#include "engine/core/Component.h"
#include "game/core/GameTypes.h"

#include <map>
#include <vector>

namespace td {

class CharacterJoint;

/// A twist limit: angle in degrees, bounciness 0..1, contact distance.
struct JointLimit {
    float limit = 0;
    float bounciness = 0;
    float contactDistance = 0;
};

/// The spring that makes a limit soft (spring, damper).
struct JointSpring {
    float spring = 0;
    float damper = 0;
};

class AnimController : public Component {
public:
    Ref<CharacterJoint> LeftUpLeg, LeftLeg, LeftFoot, RightUpLeg, RightLeg, RightFoot;
    Ref<CharacterJoint> LeftArm, LeftForeArm, LeftHand, RightArm, RightForeArm, RightHand;
    Ref<CharacterJoint> Chest, Head;

    std::map<BodyType, Ref<CharacterJoint>> dictJoint;
    std::map<BodyType, Ref<GameObject>> dictBodyPart;
    /// The joints in the order they were put in dictJoint.
    std::vector<Ref<CharacterJoint>> listJoint;
    /// The twist limits each joint of listJoint had at creation.
    std::vector<JointLimit> LowXLimit;
    std::vector<JointLimit> HighXLimit;
    JointSpring limitSpring;
    JointLimit softJoint;

    void Awake() override;

    /// Narrows the twist limits into the defend posture.
    void SetPoseDefend();
    /// Gives every joint that still exists its recorded twist limits back.
    void SetDefaultLimit();
    /// High twist limit, then low twist limit, in degrees; nothing without a joint.
    void SetLimit(CharacterJoint* partJoint, float lowLimit, float highLimit);
};

} // namespace td
