// Poses: the animator's cross-fade and the pose lists.
#include "CharacterFixture.h"

#include "content/characters/CharacterContent.h"
#include "engine/physics/CharacterJoint.h"
#include "game/character/PlayerChangePose.h"
#include "game/character/PoseAnimator.h"

namespace td::test {

namespace {

// Checks that the animator blends bones towards named states, that the pose button's list steps
// and wraps, and that the real poses respect the ragdoll's joint limits. Rig() builds a small
// character whose one bone, "Arm", is moved by "up" and "side", and stores its parts in the fields
// for the test to use. Tests then call CrossFade() or Play() on the animator directly, or
// ChangePose(), which picks the next state for the character type and current vehicle. The last
// test leaves the rig aside and loads the shipped characters and poses.
class PoseTest : public CharacterTest {
protected:
    /// A root with an animator over one bone "Arm" and the states "up" and "side".
    GameObject* Rig(CharacterType type) {
        auto set = std::make_shared<PoseSet>();
        for (auto [name, euler, length] : {std::tuple{"up", Vec3(0, 0, 90), 2.0f},
                                           std::tuple{"side", Vec3(30, 0, 0), 1.0f}}) {
            PoseState s;
            s.name = name;
            s.length = length;
            // The key must equal the name of the bone object created below, as the pose data
            // refers to bones by name.
            s.rotations["Arm"] = euler;
            s.offsets["Arm"] = Vec3(0, 0.5f, 0);
            set->states[name] = s;
        }
        // These states move no bone, because the list tests only look at names. They still have to
        // exist: CrossFade() refuses a state missing from the set.
        for (const char* name : {"fatPose4", "normalPose1", "normalPose2", "normalPose3", "standing", "standing1",
                                 "CrouchPose", "SittingPose1", "SittingPose2"}) {
            PoseState s;
            s.name = name;
            set->states[name] = s;
        }
        // The character type and the pose set are assigned inside the scope, so the components
        // wake with them already in place.
        World::BeginConstruction();
        GameObject* root = GameObject::Create("Character");
        arm_ = GameObject::Create("Arm", &root->transform());
        root->AddComponent<PlayerController>()->characterType = type;
        animator_ = root->AddComponent<PoseAnimator>();
        animator_->poses = set;
        pose_ = root->AddComponent<PlayerChangePose>();
        World::EndConstruction();
        return root;
    }

    // Each call of Rig() overwrites these three, so they refer to the latest character only and
    // must not be used once its root is destroyed.
    GameObject* arm_ = nullptr;
    PoseAnimator* animator_ = nullptr;
    PlayerChangePose* pose_ = nullptr;
};

TEST_F(PoseTest, CrossFadeTakesHalfTheStateLength) {
    Rig(CharacterType::Stickman);
    // The second argument is a share of the state's length and not seconds: 0.5 of 2 s gives a
    // fade of 1 s.
    ASSERT_TRUE(animator_->CrossFade("up", 0.5f));  // 1 s of a 2 s state
    Frames(30);
    float half = AngleBetween(arm_->transform().localRotation(), Quat(1, 0, 0, 0));
    // Half a second in, an even blend would stand near 45 of the 90 degrees. The wide bounds leave
    // the shape of the curve free.
    EXPECT_GT(half, 30.0f);
    EXPECT_LT(half, 60.0f);
    EXPECT_TRUE(animator_->IsInTransition());
    // 62 frames in all, about 1.03 s, put the fade just past its end.
    Frames(32);
    EXPECT_NEAR(AngleBetween(arm_->transform().localRotation(), EulerDegrees(Vec3(0, 0, 90))), 0, 0.1f);
    EXPECT_NEAR(arm_->transform().localPosition().y, 0.5f, 1e-4f);
    EXPECT_FALSE(animator_->IsInTransition());
    EXPECT_EQ(animator_->currentState(), "up");
}

TEST_F(PoseTest, UnknownStateChangesNothing) {
    Rig(CharacterType::Stickman);
    // Play() takes effect without a fade, which gives the refused CrossFade() a settled pose to
    // leave alone.
    animator_->Play("side");
    EXPECT_FALSE(animator_->CrossFade("dance", 0.5f));
    Frames(60);
    EXPECT_EQ(animator_->currentState(), "side");
    EXPECT_NEAR(AngleBetween(arm_->transform().localRotation(), EulerDegrees(Vec3(30, 0, 0))), 0, 0.1f);
}

TEST_F(PoseTest, SwitchedOffAnimatorLeavesTheBonesWhereTheyAre) {
    Rig(CharacterType::Stickman);
    animator_->CrossFade("up", 0.5f);
    // 20 frames are a third of the one-second fade, so the arm is caught halfway. The 60 frames
    // that follow would finish the fade if the animator still ran.
    Frames(20);
    Quat held = arm_->transform().localRotation();
    animator_->SetEnabled(false);
    Frames(60);
    EXPECT_NEAR(AngleBetween(arm_->transform().localRotation(), held), 0, 1e-3f);
}

TEST_F(PoseTest, OnFootListsCycleAndWrap) {
    struct Case {
        CharacterType type;
        std::vector<std::string> expected;
    };
    // Each list runs past its end to show the wrap: StickUgly has four poses and repeats from the
    // fifth press, the other two have three and repeat from the fourth.
    const Case cases[] = {
        {CharacterType::StickUgly, {"fatPose4", "normalPose1", "normalPose2", "normalPose3", "fatPose4", "normalPose1"}},
        {CharacterType::StickBoxer, {"standing", "standing1", "CrouchPose", "standing"}},
        {CharacterType::Ironman, {"standing", "standing1", "CrouchPose", "standing"}},
    };
    for (const Case& c : cases) {
        GameObject* root = Rig(c.type);
        for (const std::string& name : c.expected) {
            pose_->ChangePose();
            EXPECT_EQ(animator_->currentState(), name) << CharacterTypeName(c.type);
        }
        Destroy(root);
        Frames(1);
    }
}

TEST_F(PoseTest, ChangingVehicleRestartsTheCount) {
    Rig(CharacterType::Stickman);
    pose_->ChangePose();
    pose_->ChangePose();
    EXPECT_EQ(pose_->poseNum, 2);
    // The count stands at 2, so carrying on would pick a third pose. A new vehicle type starts its
    // own list at the first entry instead.
    VehicleController::VehicleType = VehicleType::JeepCar;
    pose_->ChangePose();
    EXPECT_EQ(pose_->poseNum, 1);
    EXPECT_EQ(animator_->currentState(), "SittingPose1");
    pose_->ChangePose();
    EXPECT_EQ(animator_->currentState(), "SittingPose2");
    VehicleController::VehicleType = VehicleType::None;
    pose_->ChangePose();
    EXPECT_EQ(pose_->poseNum, 1);
    // Going back on foot also starts over at "standing" and does not resume where the first two
    // presses left off.
    EXPECT_EQ(animator_->currentState(), "standing");
}

TEST_F(PoseTest, EveryShippedPoseBendsEachJointTheWayItGoes) {
    // When the launch hands a posed body to the ragdoll, a joint outside its limits is put back
    // inside in one step: an elbow bent sideways or a knee bent forwards jumps. So every pose
    // keeps each joint within its limits, give or take a little.
    constexpr float kSlack = 5;  // degrees
    ASSERT_TRUE(RegisterCharacterContent());
    // Without gravity the body does not sag, so the angles measured come from the pose.
    Physics::SetGravity(Vec3(0));
    std::shared_ptr<const PoseSet> poses = LoadedPoseSet();
    ASSERT_TRUE(poses);
    for (const auto& [state, pose] : poses->states) {
        for (const char* character : {"Stickman", "StickUgly"}) {
            // A new character for each pose is needed because joint angles count from the pose in
            // which the joints were built. Reusing one would risk measuring from the pose before.
            GameObject* go = Instantiate(std::string(character));
            Frames(1);  // the joints are built in the rest pose
            ASSERT_TRUE(go->GetComponent<PoseAnimator>()->Play(state));
            // This frame lets the pose reach the bones before the joints are read.
            Frames(1);
            for (CharacterJoint* joint : go->GetComponentsInChildren<CharacterJoint>()) {
                SCOPED_TRACE(testing::Message() << state << " " << character << " " << joint->name());
                Vec3 a = joint->CurrentAngles();
                // Twist has separate low and high limits and is checked on both sides. Each swing
                // has a single limit that holds either way, hence the absolute values below.
                EXPECT_GE(a.x, joint->lowTwistLimit().limit - kSlack) << "twist";
                EXPECT_LE(a.x, joint->highTwistLimit().limit + kSlack) << "twist";
                EXPECT_LE(std::abs(a.y), joint->swing1Limit().limit + kSlack) << "swing 1";
                EXPECT_LE(std::abs(a.z), joint->swing2Limit().limit + kSlack) << "swing 2";
            }
            Destroy(go);
            Frames(1);
        }
    }
}

} // namespace

} // namespace td::test
