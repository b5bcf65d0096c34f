#include "character/CharacterFixture.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/character/DollPart.h"
#include "game/traps/BladeTuret.h"
#include "game/traps/Bow.h"
#include "game/traps/Bullet.h"
#include "game/traps/Rocket.h"
#include "game/traps/Turret.h"

#include <vector>

namespace td::test {
namespace {

constexpr float kStep = 0.02f;

// A shot that notes the physics time it was made at.
class CountedShot : public Component {
public:
    // Shared by all instances and outliving each test, which is why Start empties it.
    static inline std::vector<float> made;
    void Awake() override { made.push_back(Time::fixedTime()); }
};

class ShootingTrapsTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        Start();
    }
    void Start() {
        StartRun();
        CountedShot::made.clear();
        Resources::RegisterPrefab("Test/Shot", [] {
            GameObject* ob = GameObject::Create("Shot");
            ob->AddComponent<CountedShot>();
            return ob;
        });
        // Carries the same time log as the plain shot, so a turret's rockets are counted in the
        // same way as arrows and blades.
        Resources::RegisterPrefab("Test/Rocket", [] {
            GameObject* ob = GameObject::Create("Rocket");
            ob->AddComponent<CountedShot>();
            ob->AddComponent<Rocket>();
            return ob;
        });
        Steps(1);
    }
    // Gives a table row a clean start: after the reset, Start begins the run again, empties the
    // log and registers the prefabs anew.
    void Fresh() {
        Reset();
        ResetCharacter();
        Start();
    }
    void Steps(int n) { Frames(n, kStep); }
    // Gravity is off so that a target stays where it was put and aim or distance can be worked out
    // from its starting place.
    static GameObject* Floating(const char* name, Vec3 at, int layer = 9) {
        GameObject* ob = Body(name, at, layer);
        ob->GetComponent<Rigidbody>()->SetUseGravity(false);
        return ob;
    }
};

// At one shot per half second, 5 s has room for ten, so counts of 8 and 6 show that the limit
// ended the volley and not the clock.
TEST_F(ShootingTrapsTest, ShootersFireALimitedVolleyEveryHalfSecondFromTheFirstStep) {
    enum class Kind { Bow, Blade, Turret };
    struct Case {
        const char* what;
        Kind kind;
        int shots;
    };
    const Case cases[] = {{"bow", Kind::Bow, 8}, {"blade turret", Kind::Blade, 6}, {"rocket turret", Kind::Turret, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        GameObject* shooter = GameObject::Create("Shooter");
        GameObject* part = Floating("Part", {0, 0, 5});
        Collider* partCollider = part->GetComponent<Collider>();
        Component* trap = nullptr;
        if (c.kind == Kind::Bow) trap = shooter->AddComponent<Bow>();
        if (c.kind == Kind::Blade) trap = shooter->AddComponent<BladeTuret>();
        if (c.kind == Kind::Turret) trap = shooter->AddComponent<Turret>();
        // The cast follows the trap's real type, so a kind that is not a RangeWeapon skips this
        // line; Turret gets its rocket through its own field below.
        if (auto* w = dynamic_cast<RangeWeapon*>(trap)) w->bullet = Prefab{"Test/Shot"};
        if (auto* t = dynamic_cast<Turret*>(trap)) t->bullet = Prefab{"Test/Rocket"};
        Steps(1);
        const float entered = Time::fixedTime();
        // The turret is woken by a part staying in its trigger, the other two by one entering. A
        // single call is enough for the whole volley.
        if (c.kind == Kind::Turret) trap->OnTriggerStay(*partCollider);
        else trap->OnTriggerEnter(*partCollider);
        Steps(250);  // 5 s
        // Stops the test on a wrong count, since the lines below read the first entry and would
        // run off an empty list.
        ASSERT_EQ(int(CountedShot::made.size()), c.shots);
        EXPECT_NEAR(CountedShot::made[0] - entered, kStep, 1e-4f) << "the first shot leaves at the next step";
        // Shots can only leave on a step, so a gap may be one step off: 0.48 to 0.52 s passes.
        for (size_t i = 1; i < CountedShot::made.size(); ++i)
            EXPECT_NEAR(CountedShot::made[i] - CountedShot::made[i - 1], 0.5f, kStep + 1e-4f) << "shot " << i;
    }
}

TEST_F(ShootingTrapsTest, ASecondPartRetargetsTheShooterWithoutResettingIt) {
    GameObject* shooter = GameObject::Create("Shooter");
    auto* bow = shooter->AddComponent<Bow>();
    bow->bullet = Prefab{"Test/Shot"};
    GameObject* first = Floating("First", {0, 0, 5});
    GameObject* second = Floating("Second", {5, 0, 0});
    Steps(1);
    bow->OnTriggerEnter(*first->GetComponent<Collider>());
    // After 0.2 s the first shot is gone and the next delay is partly run down, so a reset by the
    // second part would show in either value.
    Steps(10);
    const int left = bow->limitBullet;
    const float delay = bow->delayFire;
    bow->OnTriggerEnter(*second->GetComponent<Collider>());
    EXPECT_EQ(bow->Player.Get(), second);
    EXPECT_EQ(bow->limitBullet, left);
    EXPECT_EQ(bow->delayFire, delay);
    // The aim is worked out during a step. From the shooter at the origin, a part at (5, 0, 0)
    // gives the direction (1, 0, 0), where the first part gave (0, 0, 1).
    Steps(1);
    EXPECT_NEAR(glm::length(bow->shootDir - Vec3(1, 0, 0)), 0, 1e-4f) << "it aims at the newcomer";
    // Nothing else on the ragdoll layer wakes it.
    auto* idle = GameObject::Create("Idle")->AddComponent<Bow>();
    idle->OnTriggerEnter(*Floating("Rock", {0, 0, 3}, 14)->GetComponent<Collider>());
    EXPECT_FALSE(idle->isShoot);
}

TEST_F(ShootingTrapsTest, AShotSticksIntoTheBodyPartItHitsAndRidesWithIt) {
    GameObject* part = Floating("Arm", {0, 10, 0});
    part->AddComponent<DollPart>();
    GameObject* shotOb = GameObject::Create("Shot");
    shotOb->transform().SetPosition({1, 10, 0});
    auto* own = shotOb->AddComponent<BoxCollider>();
    own->SetSize({0.05f, 0.05f, 0.5f});
    own->SetTrigger(true);
    shotOb->AddComponent<Rigidbody>()->SetUseGravity(false);
    auto* shot = shotOb->AddComponent<Bullet>();
    shot->arrowCollider = own;
    Steps(1);
    shot->OnTriggerEnter(*part->GetComponent<Collider>());
    EXPECT_TRUE(shot->isTarget && shot->isFired);
    EXPECT_EQ(shotOb->transform().parent(), &part->transform());
    // The nearest point of the part's 0.2 m box to the shot.
    EXPECT_NEAR(glm::length(shotOb->transform().position() - Vec3(0.1f, 10, 0)), 0, 1e-3f);
    // The shot's Rigidbody is looked for only after a step, as its removal need not be complete
    // when the handler returns.
    Steps(1);
    EXPECT_FALSE(shotOb->GetComponent<Rigidbody>()) << "it has no body of its own any more";
    // Pulled by 120 N s towards where the shot was, on a 1 kg part.
    EXPECT_NEAR(part->GetComponent<Rigidbody>()->velocity().x, Bullet::kPull, 0.5f);
    // Taken while the part is already moving from the pull, so an unchanged offset ten steps later
    // means that the shot travels with it.
    const Vec3 offset = shotOb->transform().position() - part->transform().position();
    Steps(10);
    EXPECT_NEAR(glm::length(shotOb->transform().position() - part->transform().position() - offset), 0, 1e-3f);
    EXPECT_TRUE(own->isTrigger());
    // Only 11 steps, 0.22 s, have passed since the hit, so the collider is still a trigger; these
    // 60 frames bring the total to about 1.22 s.
    Frames(60, 1.0f / 60.0f);
    EXPECT_FALSE(own->isTrigger()) << "solid a second later";
    // A second part does nothing more.
    GameObject* other = Floating("Leg", {0, 12, 0});
    shot->OnTriggerEnter(*other->GetComponent<Collider>());
    EXPECT_EQ(shotOb->transform().parent(), &part->transform());
}

TEST_F(ShootingTrapsTest, ARocketHomesInAndThrowsTheBodyItHits) {
    GameObject* target = Floating("Target", {10, 10, 10});
    GameObject* rocketOb = GameObject::Create("Rocket");
    Ref<GameObject> rocketLeft(rocketOb);  // it destroys itself after the blast: ask through a handle
    rocketOb->transform().SetPosition({0, 10, 0});
    rocketOb->AddComponent<SphereCollider>()->SetRadius(0.2f);
    rocketOb->AddComponent<Rigidbody>()->SetUseGravity(false);
    auto* rocket = rocketOb->AddComponent<Rocket>();
    rocket->Target = target->GetComponent<Rigidbody>();
    Steps(3);
    const Vec3 v = rocketOb->GetComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(glm::length(v), Rocket::kSpeed, 1e-3f);
    // Both points are taken relative to the start at (0, 10, 0). A dot product above 0.99 allows
    // about 8 degrees between flight and target direction.
    EXPECT_GT(glm::dot(glm::normalize(v), glm::normalize(Vec3(10, 0, 10) - (rocketOb->transform().position() - Vec3(0, 10, 0)))), 0.99f)
        << "flying straight at the target";
    // The target is about 14.1 m away, and the rocket has 53 steps in all, 1.06 s, to reach it.
    Steps(50);
    EXPECT_TRUE(rocket->isExplode) << "it met the target";
    EXPECT_GT(glm::length(target->GetComponent<Rigidbody>()->velocity()), 10.0f);
    Frames(70, 1.0f / 60.0f);
    // The handle is tested before it is followed, so both a destroyed rocket and one merely
    // switched off pass.
    EXPECT_TRUE(!rocketLeft || !rocketLeft->activeInHierarchy());
}

TEST_F(ShootingTrapsTest, ARocketBlastIsStrongerUpOrForward) {
    struct Row {
        Vec3 to, expected;
    };
    // Up and forward come out three times as long, sideways and down stay at length 1. The last
    // row guards the zero vector, which has no length to divide by.
    const Row rows[] = {
        {{0, 1, 0}, {0, 3, 0}},
        {{0, 0, 1}, {0, 0, 3}},
        {{1, 0, 0}, {1, 0, 0}},
        {{0, -1, 0}, {0, -1, 0}},
        {{0, 0, 0}, {0, 0, 0}},  // no direction at the very centre
    };
    for (const Row& r : rows)
        EXPECT_NEAR(glm::length(Rocket::BlastDirection(Vec3(0), r.to) - r.expected), 0, 1e-5f)
            << r.to.x << "," << r.to.y << "," << r.to.z;
}

TEST_F(ShootingTrapsTest, ARocketThatMeetsNothingExplodesAfterTenSeconds) {
    GameObject* rocketOb = GameObject::Create("Rocket");
    rocketOb->AddComponent<Rigidbody>()->SetUseGravity(false);
    auto* rocket = rocketOb->AddComponent<Rocket>();
    // Roughly 495 steps, just short of ten seconds; the ten steps after them add 0.2 s and cross
    // the mark. With no target and no collider, only the time can set the rocket off.
    Steps(int(9.9f / kStep));
    EXPECT_FALSE(rocket->isExplode);
    Steps(10);
    EXPECT_TRUE(rocket->isExplode);
}

} // namespace
} // namespace td::test
