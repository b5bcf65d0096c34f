/*
 * Checks the kits a character can fire, C4, missile and pin wheel, and the mount that shows one of
 * them at a time. The tests build bodies without gravity around a kit at the origin, call UseKit
 * and step physics in frames of 0.02 s, then read velocities, rotation locks and which objects are
 * active. Kits run on either game time or real time, so some tests slow the clock, and the fixture
 * puts it back. Tests that loop over cases call Fresh before each one.
 */
#include "character/CharacterFixture.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/character/CharacterCollie.h"
#include "game/kits/C4.h"
#include "game/kits/KitController.h"
#include "game/kits/Missile.h"
#include "game/kits/PinWheel.h"
#include "game/traps/RotateTransform.h"

namespace td::test {
namespace {

// Length of both a frame and a physics step at normal speed, so one frame runs one step and
// results can be predicted exactly.
constexpr float kStep = 0.02f;

class KitsTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        StartRun();
        Steps(1);
    }
    // Time scale and step length are global, so a slowed clock would otherwise leak into the next
    // test.
    void TearDown() override {
        Time::SetTimeScale(1);
        Time::SetFixedDeltaTime(kStep);
        CharacterTest::TearDown();
    }
    // Repeats the steps of SetUp for tests that loop over cases. Each case makes its own kit and
    // bodies after this call and keeps no pointers from the case before.
    void Fresh() {
        Reset();
        ResetCharacter();
        StartRun();
        Steps(1);
    }
    void Steps(int n) { Frames(n, kStep); }
    /// Real seconds as frames of one physics step each at normal time.
    void RealSeconds(float s) { Steps(int(s / kStep + 0.5f)); }
    // Gravity is off so that a body's velocity changes only through what the kit does to it.
    static GameObject* Floating(const char* name, Vec3 at, int layer = 9, float mass = 1) {
        GameObject* ob = Body(name, at, layer);
        auto* rb = ob->GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetMass(mass);
        return ob;
    }
    static Rigidbody* RB(GameObject* ob) { return ob->GetComponent<Rigidbody>(); }
    /// A kit of type K on a mount at the origin.
    template <class K> K* Mounted(GameObject** mountOut = nullptr) {
        GameObject* mount = GameObject::Create("KitMount");
        GameObject* ob = GameObject::Create("Kit", &mount->transform());
        ob->AddComponent<SphereCollider>()->SetRadius(0.2f);
        GameObject* rotor = GameObject::Create("Rotor", &ob->transform());
        rotor->AddComponent<RotateTransform>()->IsTurnY = true;
        K* kit = ob->AddComponent<K>();
        if (mountOut) *mountOut = mount;
        return kit;
    }
};

TEST_F(KitsTest, TheBlastThrowsOnlyTheMainBodyAndStopsEverythingElseInReach) {
    struct Case {
        const char* what;
        Vec3 mainBodyAt;
        bool thrown;
    };
    // The two heights stand on either side of the blast's reach, at 2 and 3.5 m from the charge.
    // The limb at 1 m and the car at 1.5 m are within reach in both cases.
    const Case cases[] = {
        {"main body in reach", {0, 2, 0}, true},
        {"main body out of reach", {0, 3.5f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        C4* c4 = Mounted<C4>();
        GameObject* hips = Floating("Hips", c.mainBodyAt, 9, 10);
        // Of the three bodies only this one gets a CharacterCollie; the limb and the car go
        // without.
        hips->AddComponent<CharacterCollie>();
        GameObject* limb = Floating("Hand", {1, 0, 0});
        GameObject* car = Floating("Car", {0, 0, -1.5f}, 15);
        Steps(1);
        // All bodies start with the same sideways speed, so a stopped body reads 0, an untouched
        // one still reads 5, and a thrown one shows whether its old motion was cleared before the
        // push.
        for (GameObject* ob : {hips, limb, car}) RB(ob)->SetVelocity({5, 0, 0});
        c4->UseKit();
        Steps(1);
        EXPECT_NEAR(glm::length(RB(limb)->velocity()), 0, 1e-3f) << "a limb is only stopped";
        EXPECT_NEAR(glm::length(RB(car)->velocity()), 0, 1e-3f) << "a vehicle is only stopped";
        if (c.thrown) {
            // 150 x 7 N s on 10 kg, straight up from the charge.
            EXPECT_NEAR(glm::length(RB(hips)->velocity() - Vec3(0, 105, 0)), 0, 0.05f);
        } else {
            EXPECT_NEAR(glm::length(RB(hips)->velocity() - Vec3(5, 0, 0)), 0, 1e-3f) << "untouched";
        }
    }
}

TEST_F(KitsTest, TheMountShowsOnlyTheChosenKit) {
    // The choice is static and is made before the controller exists, which must pick it up when it
    // starts.
    KitController::currentKit = KitType::Missile;
    GameObject* mount = GameObject::Create("KitMount");
    auto kitOf = [&](KitType type, const char* name) {
        GameObject* ob = GameObject::Create(name, &mount->transform());
        // All four objects carry a C4 component and differ only in kitType, so the controller has
        // to sort by that field and not by class.
        ob->AddComponent<C4>()->kitType = type;
        return ob;
    };
    GameObject* c4 = kitOf(KitType::C4, "C4");
    GameObject* missile = kitOf(KitType::Missile, "Missile");
    GameObject* wheel = kitOf(KitType::PinWheel, "PinWheel");
    GameObject* spare = kitOf(KitType::PinWheel, "Spare");
    // Added after the children, so that the kits are already under the mount when it looks for
    // them.
    auto* kits = mount->AddComponent<KitController>();
    Steps(1);
    EXPECT_FALSE(c4->activeSelf());
    EXPECT_TRUE(missile->activeSelf());
    EXPECT_FALSE(wheel->activeSelf());
    EXPECT_FALSE(spare->activeSelf()) << "a second kit of a type is put away";
    kits->GetKit(KitType::PinWheel);
    EXPECT_TRUE(wheel->activeSelf());
    EXPECT_FALSE(missile->activeSelf());
    kits->GetKit(KitType::None);
    EXPECT_FALSE(wheel->activeSelf());
    // Four kits but three types: the spare pin wheel gets no entry of its own.
    EXPECT_EQ(kits->dictKit.size(), 3u);
}

TEST_F(KitsTest, KitsLastTheirTimesInGameOrRealTime) {
    // At half speed: C4 1 s and missile 3 s of game time, the pin wheel 1.5 s of real time.
    struct Case {
        const char* what;
        KitType type;
        float realSecondsBefore, realSecondsAfter;
    };
    // Each pair brackets the expected end by 0.1 s. At half speed 1 s of game time takes 2 s, so
    // C4 is checked at 1.9 and 2.1; the missile's 3 s become 6. The pin wheel's 1.5 s are not
    // stretched, and if it ran on game time it would still be spinning at 1.6.
    const Case cases[] = {
        {"C4", KitType::C4, 1.9f, 2.1f},
        {"missile", KitType::Missile, 5.9f, 6.1f},
        {"pin wheel", KitType::PinWheel, 1.4f, 1.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        GameObject* hips = Floating("Hips", {0, 20, 0}, 9, 10);
        Kit* kit = nullptr;
        RotateTransform* rotor = nullptr;
        if (c.type == KitType::C4) kit = Mounted<C4>();
        if (c.type == KitType::Missile) {
            auto* m = Mounted<Missile>();
            m->Hip = RB(hips);
            kit = m;
        }
        if (c.type == KitType::PinWheel) {
            auto* w = Mounted<PinWheel>();
            w->Hip = RB(hips);
            kit = w;
        }
        rotor = kit->GetComponentInChildren<RotateTransform>();
        Steps(1);
        Time::SetTimeScale(0.5f);
        // A frame of 0.02 s now advances the game by 0.01 s. Halving the step as well keeps one
        // physics step to a frame.
        Time::SetFixedDeltaTime(kStep * 0.5f);
        dynamic_cast<IKit*>(kit)->UseKit();
        // Each kit shows its end differently: the pin wheel turns its rotor off, the missile locks
        // the pelvis's x position, and C4 deactivates its own object.
        auto done = [&] {
            if (c.type == KitType::PinWheel) return !rotor->enabled();
            if (c.type == KitType::Missile) return (RB(hips)->constraints() & kFreezePositionX) != 0;
            return !kit->gameObject()->activeSelf();
        };
        RealSeconds(c.realSecondsBefore);
        EXPECT_FALSE(done()) << "still working";
        RealSeconds(c.realSecondsAfter - c.realSecondsBefore);
        EXPECT_TRUE(done());
    }
}

TEST_F(KitsTest, MissileAndPinWheelHoldThePelvisUprightThenLockItsX) {
    for (KitType type : {KitType::Missile, KitType::PinWheel}) {
        SCOPED_TRACE(int(type));
        Fresh();
        GameObject* hips = Floating("Hips", {0, 20, 0}, 9, 10);
        GameObject* head = Floating("Head", {0, 21, 0}, 9, 1);
        // The pelvis starts tilted, so the locks are tested on a body that is not already upright.
        hips->transform().SetEulerAngles({0, 0, 50});
        Kit* kit = nullptr;
        if (type == KitType::Missile) {
            auto* m = Mounted<Missile>();
            m->Hip = RB(hips);
            m->Head = RB(head);
            kit = m;
        } else {
            auto* w = Mounted<PinWheel>();
            w->Hip = RB(hips);
            w->Head = RB(head);
            kit = w;
        }
        Steps(1);
        dynamic_cast<IKit*>(kit)->UseKit();
        Steps(1);
        const uint32_t upright = kFreezeRotationX | kFreezeRotationZ;
        EXPECT_EQ(RB(hips)->constraints(), upright);
        EXPECT_EQ(RB(head)->constraints(), upright);
        // Longer than the missile's 3 s and the pin wheel's 1.5 s, so one wait covers both kits at
        // normal speed.
        RealSeconds(3.2f);
        EXPECT_EQ(RB(hips)->constraints(), uint32_t(kFreezePositionX)) << "the pelvis keeps its x for good";
        EXPECT_EQ(RB(head)->constraints(), uint32_t(kFreezeNone));
        // The z speed is there to show that only x is held; the lock must cancel the 4 m/s along x
        // over the next five steps.
        RB(hips)->SetVelocity({4, 0, 2});
        const float x = hips->transform().position().x;
        Steps(5);
        EXPECT_NEAR(hips->transform().position().x, x, 1e-3f);
    }
}

TEST_F(KitsTest, APinWheelPressDuringASpinEndsWithTheFirstSpin) {
    GameObject* hips = Floating("Hips", {0, 20, 0}, 9, 10);
    auto* wheel = Mounted<PinWheel>();
    wheel->Hip = RB(hips);
    Steps(1);
    wheel->UseKit();
    RealSeconds(1.0f);
    wheel->UseKit();
    // A restarted pull has already advanced by one frame when UseKit returns, so t equals a single
    // delta and not the second that has passed.
    EXPECT_NEAR(wheel->t, Time::deltaTime(), 1e-6f) << "the pull starts over";
    // This reaches 1.6 s after the first press, past that spin's end at 1.5 s. A spin timed from
    // the second press would last until 2.5 s.
    RealSeconds(0.6f);
    EXPECT_FALSE(wheel->rotate->enabled()) << "the first spin's end stops the wheel";
    const float t = wheel->t;
    RealSeconds(0.5f);
    // An unchanged t after 25 more frames shows that the second press's pull was stopped too, not
    // only the rotor.
    EXPECT_EQ(wheel->t, t) << "and every pull";
}

} // namespace
} // namespace td::test
