// The character templates in the physics world: they build whole, tumble down a slope without
// blowing up, break bones on hard hits and tear limbs off only on the hardest ones.
#include "CharacterFixture.h"

#include "content/characters/CharacterContent.h"
#include "engine/core/Resources.h"
#include "engine/physics/CharacterJoint.h"
#include "game/character/CharacterCollie.h"
#include "game/character/DollPart.h"
#include "game/character/PlayerUIBtn.h"

#include <cmath>

namespace td::test {

namespace {

class RagdollTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        ASSERT_TRUE(RegisterCharacterContent());
    }

    /// The template of `type` standing at `position`, launched with power p.
    GameObject* Launch(const char* type, Vec3 position, float p = 0, int maxPower = -1) {
        GameObject* go = Instantiate(std::string(type));
        Frames(1);
        go->transform().SetPosition(position);  // placement put it at the map's start
        if (maxPower >= 0) go->GetComponent<PlayerUIBtn>()->maxPower = maxPower;
        Frames(1);
        // Push at the chest marker: at the world origin the push would spin the body wildly.
        go->GetComponent<PlayerUIBtn>()->SelectPosToPush();
        go->GetComponent<PlayerUIBtn>()->Push();
        if (p > 0) {
            go->GetComponent<PlayerUIBtn>()->SelectPosToPush();
            go->GetComponent<PlayerUIBtn>()->PushWithPower(p);
        }
        return go;
    }
    static bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
    /// Joints broken so far; torn parts have left the character's hierarchy, so every part
    /// in the scene counts.
    static int BrokenJoints() {
        int broken = 0;
        for (DollPart* part : FindObjectsOfType<DollPart>())
            if (part->name() != DollPart::kRootName && (!part->join || part->join->isBroken())) ++broken;
        return broken;
    }
    /// Every part object of the character, torn-off ones included.
    static std::vector<DollPart*> Parts() { return FindObjectsOfType<DollPart>(); }
};

TEST_F(RagdollTest, EveryTemplateIsAWholeRagdoll) {
    for (int t = 1; t <= 9; ++t) {
        std::string name(CharacterTypeName(CharacterType(t)));
        ASSERT_TRUE(Resources::HasPrefab(name)) << name;
        GameObject* go = Instantiate(name);
        auto parts = go->GetComponentsInChildren<DollPart>();
        EXPECT_EQ(parts.size(), 17u) << name;
        int joints = 0;
        for (DollPart* part : parts) {
            EXPECT_EQ(part->gameObject()->layer(), 9);
            EXPECT_TRUE(part->BodyPart) << name << " " << part->name();
            joints += part->join ? 1 : 0;
        }
        EXPECT_EQ(joints, 16) << name;
        EXPECT_EQ(go->GetComponent<PlayerController>()->characterType, CharacterType(t));
        EXPECT_GT(go->GetComponent<PlayerUIBtn>()->maxPower, 0);
        EXPECT_NE(go->transform().FindDeep("mixamorig:Hips")->gameObject()->GetComponent<CharacterCollie>(), nullptr);
        Destroy(go);
        Frames(1);
    }
    EXPECT_TRUE(Resources::Has<Material>("Materials/ChacracterColor"));
    EXPECT_TRUE(Resources::HasPrefab("CharacterController"));
    EXPECT_TRUE(Resources::HasPrefab("ObjectPool"));
}

TEST_F(RagdollTest, TumblesDownASlopeWithoutBlowingUp) {
    StartRun();
    Ground(Vec3(0, -20, 30), Vec3(20, 1, 100), 14, Vec3(35, 0, 0));  // falls away along +Z
    GameObject* go = Launch("StickUgly", Vec3(0, 2.5f, 0), 0.4f);
    GameObject* hips = go->transform().FindDeep("mixamorig:Hips")->gameObject();
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        for (DollPart* part : Parts()) ASSERT_TRUE(Finite(part->transform().position())) << "frame " << i;
    }
    Vec3 end = hips->transform().position();
    EXPECT_GT(end.z, 8.0f);
    EXPECT_LT(end.y, 0.0f);
    // Parts still jointed stay next to their parents.
    for (DollPart* part : Parts()) {
        if (!part->join || part->join->isBroken()) continue;
        Rigidbody* parent = part->join->connectedBody();
        EXPECT_LT(glm::distance(part->transform().position(), parent->transform().position()), 0.8f) << part->name();
    }
}

TEST_F(RagdollTest, ComesToRestAndFallsAsleepWithoutScoringMore) {
    StartRun();
    Ground(Vec3(0, -0.5f, 0), Vec3(40, 1, 40), 14);
    GameObject* go = Launch("StickUgly", Vec3(0, 1.2f, 0), 0.3f);
    std::vector<Rigidbody*> bodies = go->GetComponentsInChildren<Rigidbody>();
    Frames(8 * 60);
    // Lying still, hands and feet included: nothing trembles on, so the whole body sleeps.
    for (Rigidbody* rb : bodies) EXPECT_TRUE(rb->IsSleeping()) << rb->name();
    const int flips = tally().FlipScore, damage = tally().DamageScore;
    Frames(3 * 60);
    EXPECT_EQ(tally().FlipScore, flips);
    EXPECT_EQ(tally().DamageScore, damage);
}

TEST_F(RagdollTest, HardLandingsBreakBonesWithoutTearingLimbs) {
    StartRun();
    Ground(Vec3(0, -0.5f, 0), Vec3(40, 1, 40), 14);
    GameObject* go = Launch("Stickman", Vec3(0, 3, 0));
    for (DollPart* part : go->GetComponentsInChildren<DollPart>()) part->delayTime = 0;
    Frames(120);
    EXPECT_EQ(tally().BoneBreakingScore, 0);
    EXPECT_EQ(BrokenJoints(), 0);

    Destroy(go);
    Frames(1);
    // A light launch push of its own, so the landing stays about 28 m/s whatever the
    // characters' launch strength.
    go = Launch("Stickman", Vec3(0, 40, 0), 0, 22);
    for (DollPart* part : go->GetComponentsInChildren<DollPart>()) part->delayTime = 0;
    Frames(300);
    EXPECT_GT(tally().BoneBreakingScore, 0);
    EXPECT_EQ(BrokenJoints(), 0);
}

TEST_F(RagdollTest, OnlyTheHardestCrashTearsALimbOff) {
    StartRun();
    Ground(Vec3(0, -0.5f, 0), Vec3(40, 1, 40), 14);
    GameObject* go = Launch("Stickman", Vec3(0, 1.2f, -20));
    // Thrown head first into the ground at crash speed.
    for (Rigidbody* rb : go->GetComponentsInChildren<Rigidbody>()) rb->SetVelocity(Vec3(0, -70, 20));
    for (DollPart* part : go->GetComponentsInChildren<DollPart>()) part->delayTime = 0;
    Frames(120);
    EXPECT_GT(BrokenJoints(), 0);
    EXPECT_GT(tally().DismemberScore, 0);
}


// Signed bend (degrees) of the part pointing along `childDown` from the part pointing along
// `parentDown`, about the world axis `about`: right-handed, so with `about` the character's
// right a positive bend takes the child's tip backwards.
float Bend(const Vec3& parentDown, const Vec3& childDown, const Vec3& about) {
    return std::atan2(glm::dot(glm::cross(parentDown, childDown), about), glm::dot(parentDown, childDown)) * kRad2Deg;
}

TEST_F(RagdollTest, LimbsBendOnlyTheWayABodyDoes) {
    // A real character, turned away from the world axes, with everything held still but one
    // limb, which a torque bends as far as it goes each way. Bends are measured in the world,
    // against the character's own facing.
    constexpr float kTorque = 40;  // N·m: far more than the limb's weight, far below a tear
    struct Case {
        const char* part;   // the bent part; its parent is held
        Vec3 axis;          // the character's right (1, 0, 0) or forward (0, 0, 1)
        float sign;         // torque along +axis or -axis
        float lowest, highest;  // the bend it must end within (degrees)
    } cases[] = {
        {"mixamorig:LeftLeg", {1, 0, 0}, +1, 110, 140},        // knee folds: shin behind the thigh
        {"mixamorig:LeftLeg", {1, 0, 0}, -1, -12, 12},         // and never forwards
        {"mixamorig:RightLeg", {1, 0, 0}, +1, 110, 140},
        {"mixamorig:RightLeg", {1, 0, 0}, -1, -12, 12},
        {"mixamorig:LeftForeArm", {1, 0, 0}, -1, -140, -110},  // elbow folds: forearm forwards
        {"mixamorig:LeftForeArm", {1, 0, 0}, +1, -12, 12},     // and never backwards
        {"mixamorig:RightForeArm", {1, 0, 0}, -1, -140, -110},
        {"mixamorig:RightForeArm", {1, 0, 0}, +1, -12, 12},
        {"mixamorig:LeftUpLeg", {1, 0, 0}, -1, -100, -75},     // hip flexes forwards about 90
        {"mixamorig:LeftUpLeg", {1, 0, 0}, +1, 20, 40},        // and stretches back about 30
        {"mixamorig:RightUpLeg", {1, 0, 0}, -1, -100, -75},
        {"mixamorig:RightUpLeg", {1, 0, 0}, +1, 20, 40},
        {"mixamorig:LeftArm", {0, 0, 1}, -1, -110, -80},       // shoulder lifts the arm out sideways
        {"mixamorig:LeftArm", {0, 0, 1}, +1, 10, 90},          // and in across the front at most
        {"mixamorig:RightArm", {0, 0, 1}, +1, 80, 110},
        {"mixamorig:RightArm", {0, 0, 1}, -1, -90, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.part << " torque " << c.sign);
        SetUp();
        Physics::SetGravity(Vec3(0));
        GameObject* go = Instantiate(std::string("Stickman"));
        Frames(1);
        go->transform().SetPosition(Vec3(0, 5, 0));
        go->transform().SetRotation(AngleAxis(35, Vec3(0, 1, 0)));
        Frames(1);
        Transform* bent = go->transform().FindDeep(c.part);
        ASSERT_NE(bent, nullptr);
        Transform* parent = bent->parent();
        for (Rigidbody* rb : go->GetComponentsInChildren<Rigidbody>()) rb->SetKinematic(true);
        for (Rigidbody* rb : bent->gameObject()->GetComponentsInChildren<Rigidbody>()) rb->SetKinematic(false);
        Rigidbody* body = bent->gameObject()->GetComponent<Rigidbody>();
        const Quat facing = go->transform().rotation();
        const Vec3 about = facing * c.axis;
        Frames(60, 1.0f / 60.0f);  // settle
        for (int i = 0; i < 90; ++i) {
            body->AddTorque(about * (c.sign * kTorque));
            Frames(1);
        }
        const Vec3 parentDown = parent->rotation() * Vec3(0, -1, 0);
        const Vec3 childDown = bent->rotation() * Vec3(0, -1, 0);
        const float bend = Bend(parentDown, childDown, about);
        EXPECT_GE(bend, c.lowest);
        EXPECT_LE(bend, c.highest);
        if (c.axis.x != 0 && bend > 45) {
            EXPECT_LT(glm::dot(childDown - parentDown, facing * Vec3(0, 0, 1)), 0) << "tip behind";
        }
        if (c.axis.x != 0 && bend < -45) {
            EXPECT_GT(glm::dot(childDown - parentDown, facing * Vec3(0, 0, 1)), 0) << "tip in front";
        }
        Destroy(go);
        Frames(1);
    }
}

} // namespace

} // namespace td::test
