// Body parts: damage rows and coefficients, the grace second, contacts and bounce, torn joints.
#include "CharacterFixture.h"

#include "engine/core/Resources.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/character/DollPart.h"
#include "game/traps/Boom.h"

#include <climits>

namespace td::test {

namespace {

// Hits body parts with damage, contacts and joint breaks, then reads the score tally, the player's
// counters and the part's material to check the outcome. SetUp() registers the bone material and
// starts a run, and Part() builds a weightless part with a visual. Tests then drive it through
// TakeDamage() for a direct hit or OnCollisionEnter() for a contact of a given speed and layer.
// Expected points follow damage times the body type's coefficient times 6, cut to a whole number.
// The tally and playerData are shared within a test, so loops that read them clear them before
// each hit.
class DamageTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        bone_ = std::make_shared<Material>(Color(1, 1, 0.9f));
        // Bone display is checked by comparing pointers, so the object registered here must be
        // bone_ itself and not an equal copy. The path keeps the spelling that RagdollTest also
        // looks up.
        Resources::RegisterAsset<Material>("Materials/ChacracterColor", bone_);
        StartRun();
    }

    /// A part with a visual object, past its grace time unless told.
    DollPart* Part(BodyType type, const char* name = "Part", bool graceOver = true) {
        // Built in one construction scope so the part wakes with its fields set.
        World::BeginConstruction();
        // Each new part stands 3 m further along X (0, 3, 6 and so on), so the parts made in one
        // test don't overlap.
        GameObject* go = Body(name, Vec3(3.0f * float(next_++), 5, 0), 9);
        // With gravity off, a vertical speed read after a contact comes from the bounce alone.
        go->GetComponent<Rigidbody>()->SetUseGravity(false);
        GameObject* visual = GameObject::Create("Mesh", &go->transform());
        visual->AddComponent<MeshRenderer>(Mesh::Box(Vec3(0.2f)), std::make_shared<Material>(Color(0, 0, 1)));
        auto* part = go->AddComponent<DollPart>();
        part->bodyType = type;
        part->BodyPart = visual;
        World::EndConstruction();
        if (graceOver) part->delayTime = 0;
        return part;
    }
    // Returns a reference and not a copy, so a caller that wants to remember the material of this
    // moment must store its own shared_ptr.
    const std::shared_ptr<Material>& Shown(DollPart* part) {
        return part->BodyPart->GetComponent<MeshRenderer>()->sharedMaterial();
    }

    std::shared_ptr<Material> bone_;
    int next_ = 0;
};

TEST_F(DamageTest, CoefficientsByBodyType) {
    struct Case {
        int type;
        float coefficient;
    };
    // The first row has to spell out Case: the loop deduces the list's element type from it, as
    // bare braces carry no type. The rows for -1 and 17 expect the same plain 1.0 as types without
    // a bonus.
    for (Case c : {Case{0, 1.5f}, {1, 1.5f}, {2, 2.0f}, {3, 1.2f}, {6, 1.2f}, {9, 1.2f}, {12, 1.2f}, {4, 1.0f},
                   {5, 1.0f}, {11, 1.0f}, {15, 1.0f}, {16, 1.0f}, {-1, 1.0f}, {17, 1.0f}})
        EXPECT_EQ(DollPart::TakeDamageCoefficient(BodyType(c.type)), c.coefficient) << "type " << c.type;
}

TEST_F(DamageTest, DamageRowsScoreTheirCategory) {
    struct Case {
        BodyType type;
        float damage;
        int dismember, heavy, bone, screen, breaks, dismembers;
    };
    // Worked rows: a chest hit of 40 gives 40 * 1.5 * 6 = 360, and a right arm hit of 5.5 gives
    // 5.5 * 1.2 * 6 = 39.6, cut to 39. The left hand rows at 26 and 26.5 bracket the step from
    // plain damage to a broken bone.
    const Case cases[] = {
        {BodyType::Head, 100, 1200, 0, 0, 1200, 0, 1},     // torn head
        {BodyType::LeftKnee, 100, 600, 0, 0, 600, 0, 1},   // torn knee
        {BodyType::Chest, 40, 0, 0, 360, 360, 1, 0},       // bone break
        {BodyType::Chest, 30, 0, 0, 270, 270, 1, 0},       // 30 still breaks a bone
        {BodyType::LeftHand, 26.5f, 0, 0, 159, 159, 1, 0},
        {BodyType::Pelvis, 150, 0, 1350, 0, 1350, 0, 0},   // heavy damage
        {BodyType::LeftHand, 26, 0, 156, 0, 156, 0, 0},    // plain damage row
        {BodyType::RightArm, 5.5f, 0, 39, 0, 39, 0, 0},
        {BodyType::Head, 5, 0, 0, 0, 0, 0, 0},             // too soft
    };
    for (const Case& c : cases) {
        SummaryScore& t = tally();
        ClearTally();
        // Both counters go back to zero for each row, so the checks below can expect absolute
        // values such as 1 break.
        gm_->playerData.AchievementInfo = AchievementInfo();
        gm_->playerData.dailyMission.BreakBoneTime = 0;
        // ClearTally() is not relied on to reset the score on screen, so that one is checked as a
        // difference.
        int before = screenScore();
        Part(c.type)->TakeDamage(c.damage, false);
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " damage " << c.damage);
        EXPECT_EQ(t.DismemberScore, c.dismember);
        EXPECT_EQ(t.DamageScore, c.heavy);
        EXPECT_EQ(t.BoneBreakingScore, c.bone);
        EXPECT_EQ(screenScore() - before, c.screen);
        EXPECT_EQ(gm_->playerData.AchievementInfo.NumberOfBreakBone, c.breaks);
        EXPECT_EQ(gm_->playerData.dailyMission.BreakBoneTime, c.breaks);
        EXPECT_EQ(gm_->playerData.AchievementInfo.NumberOfDismember, c.dismembers);
    }
}

TEST_F(DamageTest, HugeHitsAndLongRunsStopAtThe32BitLimits) {
    // A hit far beyond any real one, or a tally and counters already near the top, stop at the
    // limit instead of wrapping round to a negative score.
    DollPart* part = Part(BodyType::Pelvis);
    ClearTally();
    // Only 10 points of room are left, so the next hit must clamp both its own huge value and the
    // sum.
    tally().DamageScore = INT_MAX - 10;
    gm_->playerData.AchievementInfo.NumberOfBreakBone = INT_MAX;
    part->TakeDamage(1e30f, false);
    EXPECT_EQ(tally().DamageScore, INT_MAX);
    Frames(62);
    // A hit of 40 lands in the bone-break row and would add one to a counter already at INT_MAX.
    part->TakeDamage(40, false);
    EXPECT_EQ(gm_->playerData.AchievementInfo.NumberOfBreakBone, INT_MAX);
    EXPECT_GE(screenScore(), 0);
}

// The hits at 0 and 0.5 s must leave no points. The third comes after 62 frames, just past one
// second, and scores 40 * 1.5 * 6 = 360 alone; a dropped hit that was merely postponed would raise
// that total.
TEST_F(DamageTest, GraceSecondDropsDamageThenRunsOutInGameTime) {
    DollPart* part = Part(BodyType::Chest, "Part", false);
    part->TakeDamage(40, false);
    Frames(30);  // half a second
    part->TakeDamage(40, false);
    EXPECT_EQ(tally().BoneBreakingScore, 0);
    Frames(32);
    part->TakeDamage(40, false);
    EXPECT_EQ(tally().BoneBreakingScore, 360);
}

TEST_F(DamageTest, GraceTimeOnlyRunsWhilePlaying) {
    GameManager::gameState = GameState::Menu;
    DollPart* part = Part(BodyType::Chest, "Part", false);
    // Two seconds of frames would use up the whole grace second if it ran in the menu. The bound
    // of 0.9 shows that it has hardly moved.
    Frames(120);
    EXPECT_GT(part->delayTime, 0.9f);
}

TEST_F(DamageTest, ContactSpeedDecidesBoneDisplay) {
    struct Case {
        float v;
        bool bone;
        int boneScore;
        int damageScore;
    };
    // 30 is handled as a plain hit yet still scores in the bone-break row; above 100 the label
    // and the bone show but the points are heavy damage.
    for (Case c : {Case{31, true, 186, 0}, {30, false, 180, 0}, {120, true, 0, 720}, {10, false, 0, 60}, {5, false, 0, 0}}) {
        ClearTally();
        // A left knee has coefficient 1, so points are simply speed times 6: 31 gives 186 and 120
        // gives 720. A new part for each row starts with its own material showing.
        DollPart* part = Part(BodyType::LeftKnee);
        part->OnCollisionEnter(Contact(c.v, 14));
        EXPECT_EQ(Shown(part) == bone_, c.bone) << "v " << c.v;
        EXPECT_EQ(tally().BoneBreakingScore, c.boneScore) << "v " << c.v;
        EXPECT_EQ(tally().DamageScore, c.damageScore) << "v " << c.v;
    }
}

TEST_F(DamageTest, BoneShowsForTwoSecondsOfGameTime) {
    DollPart* part = Part(BodyType::LeftKnee);
    // Plain auto copies the shared_ptr, so own still names the first material after the renderer
    // has switched to bone_.
    auto own = Shown(part);
    part->OnCollisionEnter(Contact(40, 14));
    // The checks bracket the two seconds: 110 frames are about 1.83 s and 125 frames about 2.08 s.
    Frames(110);
    EXPECT_EQ(Shown(part), bone_);
    Frames(15);
    EXPECT_EQ(Shown(part), own);
    EXPECT_NE(own, bone_);
}

TEST_F(DamageTest, RedFlashTurnsOnlyThePartsOwnMaterialRed) {
    DollPart* part = Part(BodyType::Chest);
    Color before = part->defaultMaterial->color;
    part->TakeDamage(40, true);  // blood: a flash even in the bone-break row
    EXPECT_EQ(part->defaultMaterial->color, Color(1, 0, 0, 1));
    Frames(30);
    EXPECT_EQ(part->defaultMaterial->color, before);
    // The bone material is shared through Resources, so a flash that wrote to it would colour
    // other parts too.
    EXPECT_EQ(bone_->color, Color(1, 1, 0.9f));
}

TEST_F(DamageTest, BounceByLayer) {
    struct Case {
        int layer;
        float v;
        float up;
    };
    // Layers 14 and 3 send the part up at the contact speed, capped at 10: 8 stays 8, while 25
    // becomes 10. The other layers listed must leave it still even at 20.
    for (Case c : {Case{14, 8, 8}, {14, 25, 10}, {3, 9.5f, 9.5f}, {9, 20, 0}, {11, 20, 0}, {12, 20, 0}, {0, 20, 0}}) {
        DollPart* part = Part(BodyType::LeftHand);
        part->OnCollisionEnter(Contact(c.v, c.layer));
        Frames(1);
        EXPECT_NEAR(part->rb->velocity().y, c.up, 0.05f) << "layer " << c.layer << " v " << c.v;
    }
}

TEST_F(DamageTest, PartsOfTheRagdollDamageEachOtherWithoutBounce) {
    DollPart* part = Part(BodyType::Chest);
    part->OnCollisionEnter(Contact(20, 9));
    // 20 * 1.5 * 6 = 180 for a chest. The missing bounce is covered by the layer 9 row of
    // BounceByLayer.
    EXPECT_EQ(tally().DamageScore, 180);
}

TEST_F(DamageTest, ExplosiveTrapsGiveNoBounce) {
    GameObject* boom = GameObject::Create("TNT");
    boom->AddComponent<Boom>();
    DollPart* part = Part(BodyType::LeftHand);
    // The same speed and layer give an upward 8 in BounceByLayer, so the Boom on the other object
    // is what cancels it here.
    part->OnCollisionEnter(Contact(8, 14, boom));
    Frames(1);
    EXPECT_NEAR(part->rb->velocity().y, 0, 1e-3f);
}

TEST_F(DamageTest, RootBouncesButTakesNoContactDamage) {
    // The name marks the root, not the body type: the Pelvis parts of other tests carry an
    // ordinary name.
    DollPart* root = Part(BodyType::Pelvis, DollPart::kRootName);
    root->OnCollisionEnter(Contact(40, 14));
    Frames(1);
    EXPECT_EQ(tally().BoneBreakingScore + tally().DamageScore, 0);
    EXPECT_NEAR(root->rb->velocity().y, 10, 0.05f);
    root->TakeDamage(50, false);  // traps still reach it
    // 50 * 1.5 * 6 = 450, so only the contact path skips the root.
    EXPECT_EQ(tally().BoneBreakingScore, 450);
}

TEST_F(DamageTest, TornHeadStopsVoicesAndLogsBreak) {
    DollPart* head = Part(BodyType::Head, "Head");
    GameObject* neck = Body("Neck", head->transform().position() - Vec3(0, 0.3f, 0), 9);
    neck->GetComponent<Rigidbody>()->SetUseGravity(false);
    auto* joint = head->gameObject()->AddComponent<CharacterJoint>();
    joint->SetConnectedBody(neck->GetComponent<Rigidbody>());
    // The joint is added after Part() has already woken the head, so it has to be handed over by
    // hand.
    head->join = joint;
    LogCapture log;
    // Speed 3 is below the 5 that already scores nothing, so the state of the joint alone decides
    // what happens. With the joint whole, voices stay on.
    head->OnCollisionEnter(Contact(3, 14));
    EXPECT_TRUE(AudioManager::canVoice);
    Destroy(joint);
    Frames(1);
    head->OnCollisionEnter(Contact(3, 14));
    EXPECT_FALSE(AudioManager::canVoice);
    EXPECT_EQ(log.Count("break"), 1);
}

TEST_F(DamageTest, LooseLimbLeavesTheSkeletonOnItsNextContact) {
    DollPart* parent = Part(BodyType::LeftArm, "Arm");
    DollPart* hand = Part(BodyType::LeftHand, "Hand");
    hand->transform().SetParent(&parent->transform());
    // A drag other than zero makes the later check for 0 prove that it was cleared.
    hand->rb->SetDrag(3);
    hand->OnCollisionEnter(Contact(3, 14));  // never had a joint: it counts as loose
    EXPECT_EQ(hand->transform().parent(), nullptr);
    EXPECT_EQ(hand->rb->drag(), 0);
    EXPECT_FALSE(hand->colliderBox->hasMaterial());
}

TEST_F(DamageTest, BreakingAJointScoresADismember) {
    GameObject* vehicle = Body("Vehicle", Vec3(0, 5, 1), 15);
    DollPart* pelvis = Part(BodyType::Pelvis, DollPart::kRootName);
    GameObject* eject = GameObject::Create("EjectBtn");
    UIGamePlay::Instance()->ejectBtn = eject;
    pelvis->OnJointBreak(1000);
    // 900 is what a hit of 100 gives on a pelvis, 100 * 1.5 * 6. The break force of 1000 passed in
    // does not scale the score.
    EXPECT_EQ(tally().DismemberScore, 900);
    EXPECT_FALSE(eject->activeSelf());
    EXPECT_EQ(pelvis->gameObject()->layer(), 0);
    (void)vehicle;
}

TEST_F(DamageTest, CharacterJointsBreakAtTheRaisedThreshold) {
    World::BeginConstruction();
    GameObject* parent = Body("Parent", Vec3(0, 5, 0), 9);
    GameObject* child = Body("Child", Vec3(0, 4.7f, 0), 9);
    auto* joint = child->AddComponent<CharacterJoint>();
    joint->SetConnectedBody(parent->GetComponent<Rigidbody>());
    joint->SetBreakForce(100);
    joint->SetBreakTorque(50);

    // The part comes after the joint and its limits, inside one construction scope, so it wakes
    // with both in place. It raises each limit by 1.7: 100 becomes 170 and 50 becomes 85.
    auto* part = child->AddComponent<DollPart>();
    part->BodyPart = GameObject::Create("Mesh", &child->transform());
    World::EndConstruction();
    EXPECT_FLOAT_EQ(joint->breakForce(), 170);
    EXPECT_FLOAT_EQ(joint->breakTorque(), 85);
}

TEST_F(DamageTest, PartWithoutVisualKeepsContentBreakForce) {
    World::BeginConstruction();
    GameObject* parent = Body("Parent", Vec3(0, 5, 0), 9);
    GameObject* child = Body("Child", Vec3(0, 4.7f, 0), 9);
    auto* joint = child->AddComponent<CharacterJoint>();
    joint->SetConnectedBody(parent->GetComponent<Rigidbody>());
    joint->SetBreakForce(100);

    // BodyPart stays null here, and that alone separates this from the test above: the force keeps
    // its 100, while damage still scores 40 * 1.5 * 6 = 360.
    auto* part = child->AddComponent<DollPart>();
    World::EndConstruction();
    EXPECT_FLOAT_EQ(joint->breakForce(), 100);
    part->delayTime = 0;
    part->TakeDamage(40, true);  // no visual: no flash, no crash
    EXPECT_EQ(tally().BoneBreakingScore, 360);
}

} // namespace

} // namespace td::test
