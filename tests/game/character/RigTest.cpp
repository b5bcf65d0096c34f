// The rig: push points, the launch, kits, the character controller and the effect pool.
#include "CharacterFixture.h"

#include "engine/core/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "game/character/CharacterCollie.h"
#include "game/character/IKit.h"
#include "game/character/ObjectPool.h"
#include "game/character/PlayerSelectPosToPush.h"
#include "game/character/PlayerStart.h"
#include "game/character/PlayerUIBtn.h"
#include "game/character/PoseAnimator.h"

namespace td::test {

namespace {

// Counts its calls instead of doing anything, so a test can read how many times the button reached
// the kit.
class CountingKit : public Component, public IKit {
public:
    void UseKit() override { ++uses; }
    int uses = 0;
};

// Holds raw pointers to the parts of the character built last. They own nothing, and Character()
// overwrites them each time it runs, also when a prefab factory calls it, so tests with several
// characters go through the controller instead.
class RigTest : public CharacterTest {
protected:
    /// A small character: root with the controls, a main body 1 m up with three markers.
    GameObject* Character(CharacterType type = CharacterType::Stickman) {
        // The rig is put together between BeginConstruction() and EndConstruction() so that no
        // component wakes up while maxPower, positions or the arrow are still unset.
        World::BeginConstruction();
        GameObject* root = GameObject::Create("Character");
        root->AddComponent<PlayerStart>();
        ui_ = root->AddComponent<PlayerUIBtn>();
        ui_->maxPower = 20;
        select_ = root->AddComponent<PlayerSelectPosToPush>();
        root->AddComponent<PlayerController>()->characterType = type;
        root->AddComponent<PoseAnimator>();
        GameObject* hips = Body("mixamorig:Hips", Vec3(0, 1, 0), 9, true);
        hips->transform().SetParent(&root->transform(), false);
        hips->AddComponent<CharacterCollie>();
        body_ = hips->GetComponent<Rigidbody>();
        GameObject* leg = Body("Leg", Vec3(0, 0.5f, 0), 9, true);
        leg->transform().SetParent(&hips->transform(), false);
        // The markers hang under the hips, which stand at y = 1, so their world heights are 1.3,
        // 1.0 and 0.7. Their order in positions is the order in which the push point cycles.
        for (float y : {0.3f, 0.0f, -0.3f}) {
            GameObject* m = GameObject::Create("Marker", &hips->transform());
            m->transform().SetLocalPosition(Vec3(0.1f, y, -0.1f));
            select_->positions.emplace_back(m);
        }
        arrow_ = GameObject::Create("Arrow", &root->transform());
        arrow_->transform().SetLocalPosition(Vec3(0, 0, -0.6f));
        select_->arrow = arrow_;
        World::EndConstruction();
        return root;
    }

    PlayerUIBtn* ui_ = nullptr;
    PlayerSelectPosToPush* select_ = nullptr;
    Rigidbody* body_ = nullptr;
    GameObject* arrow_ = nullptr;
};

TEST_F(RigTest, StandsStillAndPosedUntilTheLaunch) {
    GameObject* root = Character();
    Frames(2);
    for (Rigidbody* rb : root->GetComponentsInChildren<Rigidbody>()) EXPECT_TRUE(rb->isKinematic());
    EXPECT_TRUE(root->GetComponent<PoseAnimator>()->enabled());
}

TEST_F(RigTest, PushPointCyclesThroughMarkersAndWraps) {
    Character();
    Frames(1);
    std::vector<float> ys;
    // Three markers and four selections: the fourth must come back to the first height. The arrow
    // follows just the height; its own z of -0.6 stays.
    for (int i = 0; i < 4; ++i) {
        select_->SelectPosToPush();
        ys.push_back(select_->newPos.y);
        EXPECT_FLOAT_EQ(arrow_->transform().position().z, -0.6f);
        EXPECT_FLOAT_EQ(arrow_->transform().position().y, select_->newPos.y);
    }
    EXPECT_NEAR(ys[0], 1.3f, 1e-5f);
    EXPECT_NEAR(ys[1], 1.0f, 1e-5f);
    EXPECT_NEAR(ys[2], 0.7f, 1e-5f);
    EXPECT_NEAR(ys[3], 1.3f, 1e-5f);
    EXPECT_EQ(select_->getPos(), select_->newPos);
    EXPECT_FALSE(arrow_->activeSelf());
}

TEST_F(RigTest, LaunchOnFootPushesAtTheChosenPointWithTheMeter) {
    StartRun();
    GameObject* root = Character();
    Frames(1);
    UIGamePlay::isHoldingMouse = true;
    // The release reads the meter once more: 0.25 then.
    UIGamePlay::Instance()->dismoutingBtn.PresetFor(0.25f, 1, 1.0f / 60.0f);
    ui_->Push();
    for (Rigidbody* rb : root->GetComponentsInChildren<Rigidbody>()) {
        EXPECT_FALSE(rb->isKinematic());
        EXPECT_TRUE(rb->continuousCollision());
    }
    EXPECT_FALSE(root->GetComponent<PoseAnimator>()->enabled());
    EXPECT_FALSE(UIGamePlay::isHoldingMouse);
    // maxPower 20 times the meter's 0.25 gives 5, both upwards and forwards. No frame runs between
    // the push and the check, so gravity has not yet taken anything off.
    EXPECT_NEAR(body_->velocity().y, 5.0f, 0.05f);
    EXPECT_NEAR(body_->velocity().z, 5.0f, 0.05f);
    // No point chosen: the push lands at the world origin, a metre below the body's centre,
    // so the body starts spinning.
    EXPECT_GT(glm::length(body_->angularVelocity()), 1.0f);
}

TEST_F(RigTest, LaunchWithVehicleOnlyReleasesTheBodies) {
    StartRun();
    VehicleController::VehicleType = VehicleType::Skateboard;
    GameObject* root = Character();
    Frames(1);
    ui_->Push();
    EXPECT_FALSE(body_->isKinematic());
    EXPECT_FALSE(root->GetComponent<PoseAnimator>()->enabled());
    // On a vehicle the same call frees the bodies but gives them no push. Read before another
    // frame runs, the speed is still zero because gravity has had no step to act.
    EXPECT_NEAR(glm::length(body_->velocity()), 0, 1e-4f);
}

TEST_F(RigTest, EjectThrowsOffAtFullStrength) {
    Character();
    Frames(1);
    ui_->Push();
    // Clears whatever speed Push() gave, so that the figures below come from Eject() alone.
    body_->SetVelocity(Vec3(0));
    select_->SelectPosToPush();
    select_->SelectPosToPush();
    ui_->Eject();
    // Full strength means the meter plays no part: with maxPower 20 the body gets 20 forwards and
    // one and a half times that, 30, upwards.
    EXPECT_NEAR(body_->velocity().y, 30.0f, 0.05f);
    EXPECT_NEAR(body_->velocity().z, 20.0f, 0.05f);
}

TEST_F(RigTest, KitsFireAndMapThreeCountsTheUse) {
    GameObject* root = Character();
    auto* kit = root->AddComponent<CountingKit>();
    std::vector<MissionMap>& missions = AddMapMissions();
    Frames(1);
    ui_->UseKit();
    EXPECT_EQ(kit->uses, 1);
    EXPECT_EQ(missions[3].current, 0) << "a kit fired on another map is no map-3 progress";
    GameManager::MapNumber = 3;
    // A disabled kit must not fire, yet pressing the button on map 3 still counts: uses stays 1
    // while the mission goes from 0 to 1.
    kit->SetEnabled(false);
    ui_->UseKit();
    EXPECT_EQ(kit->uses, 1);
    EXPECT_EQ(missions[3].current, 1);
    for (const MissionMap& m : missions) EXPECT_EQ(m.current, m.mapNum == 3 ? 1 : 0) << m.mapNum;
}

TEST_F(RigTest, ControllerReplacesTheCharacterWithAFreshCopy) {
    Resources::RegisterPrefab("Stickman", [this] { return Character(CharacterType::Stickman); });
    Resources::RegisterPrefab("StickBoxer", [this] { return Character(CharacterType::StickBoxer); });
    CharacterController::CharacterType = CharacterType::StickBoxer;
    World::BeginConstruction();
    GameObject* go = GameObject::Create("CharacterController");
    // The templates are inactive children and are in place before the controller is added, since
    // it picks one by type as soon as construction ends.
    for (const char* name : {"Stickman", "StickBoxer"}) Instantiate(std::string(name), &go->transform())->SetActive(false);
    auto* cc = go->AddComponent<CharacterController>();
    World::EndConstruction();
    ASSERT_TRUE(cc->currentCharacter);
    EXPECT_EQ(cc->currentCharacter->characterType, CharacterType::StickBoxer);
    // Kept for comparing addresses; the character behind it is replaced by the next call and must
    // not be used afterwards.
    PlayerController* first = cc->currentCharacter.Get();
    cc->SetUpCurrentCharacter(CharacterType::Stickman);
    Frames(1);
    EXPECT_EQ(CharacterController::CharacterType, CharacterType::Stickman);
    EXPECT_EQ(cc->currentCharacter->characterType, CharacterType::Stickman);
    EXPECT_NE(cc->currentCharacter.Get(), first);
    // The inactive templates carry a PlayerController as well; the search leaves them out, so a
    // count of one means that just the current character is live.
    EXPECT_EQ(FindObjectsOfType<PlayerController>().size(), 1u);
    cc->SetUpCurrentCharacter(CharacterType::Ironman);  // no template: nothing changes
    Frames(1);
    EXPECT_EQ(cc->currentCharacter->characterType, CharacterType::Stickman);
}

// The controller sets its first character up in its Awake, before it runs routines: the
// first pose (here, hiding the push arrow on a vehicle) must still follow. Nothing of the last
// run's flight carries over.
TEST_F(RigTest, TheCharacterSetUpAtCourseLoadStartsAfreshAndTakesItsFirstPose) {
    // On a vehicle the first pose changes something that can be seen from outside: the arrow
    // starts out shown and has to be hidden by it.
    VehicleController::VehicleType = VehicleType::Skateboard;
    Resources::RegisterPrefab("Stickman", [this] { return Character(CharacterType::Stickman); });
    CharacterController::CharacterType = CharacterType::Stickman;
    PlayerController::IsFalling = true;  // the last run ended in a fall
    LogCapture log;
    World::BeginConstruction();
    GameObject* go = GameObject::Create("CharacterController");
    Instantiate(std::string("Stickman"), &go->transform())->SetActive(false);
    auto* cc = go->AddComponent<CharacterController>();
    World::EndConstruction();
    ASSERT_TRUE(cc->currentCharacter);
    GameObject* arrow = cc->currentCharacter->GetComponent<PlayerSelectPosToPush>()->arrow.Get();
    ASSERT_TRUE(arrow);
    EXPECT_TRUE(arrow->activeSelf());
    Frames(2);
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_FALSE(log.Contains("routine not started"));
    EXPECT_FALSE(PlayerController::IsFalling) << "a course load starts on the ground";
}

class PoolTest : public CharacterTest {
protected:
    // Builds a pool with one tag, BloodFx, holding the given number of copies of a bare particle
    // effect. Pools is filled before EndConstruction() so that the pool finds it when it wakes.
    ObjectPool* Pool(int size) {
        Resources::RegisterPrefab("Fx", [] {
            GameObject* go = GameObject::Create("Fx");
            go->AddComponent<ParticleSystem>();
            return go;
        });
        World::BeginConstruction();
        auto* pool = GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
        pool->Pools = {{"BloodFx", Resources::LoadPrefab("Fx"), size}};
        World::EndConstruction();
        return pool;
    }
};

TEST_F(PoolTest, SpawnsReuseTheOldestCopy) {
    ObjectPool* pool = Pool(2);
    GameObject* a = pool->SpawnFxFromPool(Vec3(1, 0, 0), Quat(1, 0, 0, 0), "BloodFx");
    GameObject* b = pool->SpawnFxFromPool(Vec3(2, 0, 0), Quat(1, 0, 0, 0), "BloodFx");
    // With two copies the third spawn has none left, so it takes back the one handed out first,
    // moves it to (3, 0, 0) and plays it again. A caller still holding a then sees its effect jump
    // away.
    GameObject* c = pool->SpawnFxFromPool(Vec3(3, 0, 0), Quat(1, 0, 0, 0), "BloodFx");
    EXPECT_NE(a, b);
    EXPECT_EQ(c, a);
    EXPECT_EQ(c->transform().position(), Vec3(3, 0, 0));
    EXPECT_TRUE(c->activeSelf());
    EXPECT_TRUE(c->GetComponent<ParticleSystem>()->isPlaying());
    EXPECT_EQ(pool->transform().childCount(), 2);
    EXPECT_TRUE(ObjectPool::isNext);
}

TEST_F(PoolTest, UnknownTagIsLoggedAndGivesNothing) {
    ObjectPool* pool = Pool(1);
    LogCapture log;
    EXPECT_EQ(pool->SpawnFxFromPool(Vec3(0), Quat(1, 0, 0, 0), "SmokeFx"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text.rfind("Pool with tag SmokeFx", 0), 0u);
}

} // namespace

} // namespace td::test
