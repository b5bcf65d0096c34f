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

} // namespace

} // namespace td::test
