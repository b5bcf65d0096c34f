/*
 * Lets traps that move by themselves run for a known number of physics steps and compares their
 * pose with one computed from time. Block() builds kinematic parts, so gravity and collisions
 * cannot add to the motion under test, and TurnAbout() turns two poses into a signed angle. Every
 * frame made by Steps() runs one physics step, also in slow motion, because SetTimeScale()
 * shortens the step along with the scale. The time settings and tweens are global, so TearDown()
 * puts the first back and stops the second.
 */
#include "core/GameFixture.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tweens.h"
#include "game/camera/CameraZoom.h"
#include "game/character/CharacterCollie.h"
#include "game/traps/Piston.h"
#include "game/traps/RotateTransform.h"
#include "game/traps/Saw2.h"
#include "game/traps/TurnItem.h"

#include <cmath>

namespace td::test {
namespace {

// One physics step per frame.
constexpr float kStep = 0.02f;

class MovingTrapsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Physics::Install();
    }
    /// A clean engine with physics, between the rows of a table.
    void Fresh() {
        Reset();
        Physics::Install();
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        Time::SetFixedDeltaTime(0.02f);
        Tweens::KillAll();
        GameTest::TearDown();
    }
    /// A kinematic block, the moving part of a trap.
    static GameObject* Block(const std::string& name, Vec3 at = Vec3(0), Transform* parent = nullptr) {
        GameObject* ob = GameObject::Create(name, parent);
        // Sets the world position, so under a parent `at` is still measured in the world and not
        // from the parent.
        ob->transform().SetPosition(at);
        ob->AddComponent<BoxCollider>()->SetSize({2, 0.5f, 0.5f});
        auto* rb = ob->AddComponent<Rigidbody>();
        rb->SetKinematic(true);
        rb->SetUseGravity(false);
        return ob;
    }
    /// Slow motion as the game runs it: the step shortened with the scale.
    static void SetTimeScale(float scale) {
        Time::SetTimeScale(scale);
        // At scale 0.5 a frame of 0.02 real seconds brings 0.01 s of game time. With the step left
        // at 0.02, physics would run only every second frame and the step counts in the tests
        // would no longer hold.
        Time::SetFixedDeltaTime(kStep * scale);
    }
    /// Frames of `kStep` real seconds each, so each runs one physics step.
    void Steps(int n) { Frames(n, kStep); }
};

// The turn from `from` to `to`, as degrees about a unit axis.
float TurnAbout(const Quat& from, const Quat& to, const Vec3& axis) {
    // Taking the inverse of `from` on the left expresses the turn in the part's own axes as they
    // stood at the start, not in the world's.
    Quat d = glm::inverse(from) * to;
    // A unit quaternion holds the axis times the sine of half the angle, and the cosine of that
    // half in w. For 90 degrees atan2 thus yields 45, doubled to 90. The dot product gives the
    // sign, negative for a turn against the axis.
    return 2.0f * std::atan2(glm::dot(Vec3(d.x, d.y, d.z), axis), d.w) * kRad2Deg;
}

TEST_F(MovingTrapsTest, ATurnItemTurnsAtItsRateAboutTheFirstAxisItIsGiven) {
    struct Case {
        const char* what;
        TrapType type;
        float speed;
        bool x, y, z, reversed;
        Vec3 axis;
        float degreesPerSecond;
    };
    // When several axes are set the first in the order x, y, z wins; the turns are not combined.
    // Spin ignores its speed of 10 and turns at 500 degrees per second.
    const Case cases[] = {
        {"a spinner, whatever its speed says", TrapType::Spin, 10, false, true, false, false, {0, 1, 0}, 500},
        {"x before y", TrapType::Fan, 90, true, true, false, false, {1, 0, 0}, 90},
        {"y before z", TrapType::Pike, 90, false, true, true, false, {0, 1, 0}, 90},
        {"z alone, reversed", TrapType::Fan, 90, false, false, true, true, {0, 0, 1}, -90},
        {"no axis, no turn", TrapType::Fan, 90, false, false, false, false, {1, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        GameObject* ob = Block("Rotor");
        ob->transform().SetEulerAngles({0, 30, 0});  // the turn is about the part's own axes
        auto* turn = ob->AddComponent<TurnItem>();
        turn->trapType = c.type;
        turn->speed = c.speed;
        turn->IsTurnX = c.x;
        turn->IsTurnY = c.y;
        turn->IsTurnZ = c.z;
        turn->IsPrevert = c.reversed;
        // Two steps pass before measuring, so that starting up does not count. Over the next five,
        // 0.1 s, a rate of 90 gives 9 degrees and the spinner's 500 gives 50.
        Steps(2);
        Quat before = ob->transform().rotation();
        Steps(5);
        EXPECT_NEAR(TurnAbout(before, ob->transform().rotation(), c.axis), c.degreesPerSecond * 5 * kStep, 0.05f);
    }
}

TEST_F(MovingTrapsTest, SlowMotionSlowsTheSawButNotTheTurnItem) {
    for (float scale : {1.0f, 0.5f, 0.25f}) {
        SCOPED_TRACE("time scale " + std::to_string(scale));
        Fresh();
        GameObject* rotor = Block("Rotor");
        auto* turn = rotor->AddComponent<TurnItem>();
        turn->speed = 100;
        turn->IsTurnY = true;
        GameObject* saw = Block("Saw", {0, 0, 10});
        saw->AddComponent<Saw2>()->trapType = TrapType::Saw;
        // The first step runs at normal speed; only then is the scale changed and the measurement
        // begun.
        Steps(1);
        SetTimeScale(scale);
        const float sawStart = Time::fixedTime();
        Quat before = rotor->transform().rotation();
        Steps(10);
        // Each step turns by speed x its real length, whatever the scale.
        EXPECT_NEAR(TurnAbout(before, rotor->transform().rotation(), {0, 1, 0}), 100 * 10 * kStep, 0.05f);
        // The saw's angle follows game time, which slow motion stretches.
        EXPECT_NEAR(Time::fixedTime() - sawStart, 10 * kStep * scale, 1e-4f);
        // Uses the absolute fixed time, not the time since `sawStart`, because the saw's angle
        // depends on the clock itself. PingPong folds the product into 0 to 60, and 45 is the
        // lower end of the sweep.
        float expected = PingPong(Time::fixedTime() * float(Saw2::kSawSpeed), 60) + 45;
        EXPECT_LT(AngleBetween(saw->transform().localRotation(), EulerDegrees({expected, 0, 0})), 0.05f);
    }
}

TEST_F(MovingTrapsTest, TheSawSweepsFrom45To105DegreesEveryHalfSecond) {
    GameObject* saw = Block("Saw");
    auto* swing = saw->AddComponent<Saw2>();
    swing->trapType = TrapType::Saw;
    Steps(1);
    struct Row {
        float t, degrees;
    };
    // The angle is asked for directly, so no frames need to run. 60 degrees in half a second is
    // 120 per second: at 1.1 s that makes 132, which folds back to 12, and 12 + 45 = 57.
    for (Row r : {Row{0, 45}, Row{0.25f, 75}, Row{0.5f, 105}, Row{0.75f, 75}, Row{1.0f, 45}, Row{1.1f, 57}})
        EXPECT_NEAR(swing->SawAngle(r.t), r.degrees, 1e-3f) << "at " << r.t << " s";
}

TEST_F(MovingTrapsTest, APendulumSwingsAboutWorldXWhateverItsTurnOnPlacement) {
    GameObject* placed = GameObject::Create("Pendulum");
    // The holder's quarter turn would tip the swing onto another world axis if the arm simply
    // inherited it. The loop therefore compares the arm's world rotation with a turn about world
    // x.
    placed->transform().SetEulerAngles({0, 90, 0});
    GameObject* arm = Block("Arm", {0, 5, 0}, &placed->transform());
    auto* swing = arm->AddComponent<Saw2>();
    swing->trapType = TrapType::Pendulum;
    float widest = 0;
    // 2 pi / 5 is about 1.257 s, or 62.8 steps, rounded to 63.
    const int period = int(std::round(2 * kPi / 5 / kStep));  // 1.257 s in steps
    for (int i = 0; i < period; ++i) {
        Steps(1);
        float expected = std::sin(Time::fixedTime() * 5) * 25;
        ASSERT_LT(AngleBetween(arm->transform().rotation(), AngleAxis(expected, {1, 0, 0})), 0.05f) << "step " << i;
        // Measured from the identity rotation, so this is the full deflection from upright, to
        // either side. The largest one has to come close to the amplitude of 25; a step can fall
        // beside the exact peak, hence the tolerance below.
        widest = std::max(widest, std::fabs(TurnAbout(Quat(1, 0, 0, 0), arm->transform().rotation(), {1, 0, 0})));
    }
    EXPECT_NEAR(widest, 25, 0.2f);
    // The test never sets these two values, so they are what a pendulum brings along by itself.
    EXPECT_EQ(swing->distanceAngle, 25);
    EXPECT_EQ(swing->speed, 5);
    // A period later it is where it was.
    Quat now = arm->transform().rotation();
    Steps(period);
    // 63 steps last 1.26 s, slightly more than a period. The extra 0.0034 s at up to 125 degrees
    // per second is about 0.4 degrees, which the limit of 1 leaves room for.
    EXPECT_LT(AngleBetween(arm->transform().rotation(), now), 1.0f);
}

TEST_F(MovingTrapsTest, TurningDirectionReachesEveryLinkedPartThatIsEnabled) {
    GameObject* rotor = Block("Rotor");
    auto* turn = rotor->AddComponent<TurnItem>();
    turn->IsTurnY = true;
    auto linked = [&](const char* name) {
        auto* r = GameObject::Create(name)->AddComponent<RotateTransform>();
        r->IsTurnZ = true;
        r->speed = 5;
        r->turnItem = turn;
        // AddComponent() has already enabled the part before `turnItem` was assigned. Switching it
        // off and on runs the enabling again, this time with something to link to.
        r->gameObject()->SetActive(false);
        r->gameObject()->SetActive(true);  // links on enable
        return r;
    };
    RotateTransform* a = linked("A");
    RotateTransform* b = linked("B");
    RotateTransform* asleep = linked("Asleep");
    asleep->gameObject()->SetActive(false);

    turn->ChangePrevert();
    EXPECT_TRUE(turn->IsPrevert);
    EXPECT_TRUE(a->IsPrevert && b->IsPrevert);
    EXPECT_FALSE(asleep->IsPrevert) << "a disabled part does not follow";
    Quat before = a->transform().localRotation();
    Steps(1);
    // The speed here is per step and not per second: 5 moves the part by 5 degrees in a single
    // step, negative because the direction was just reversed.
    EXPECT_NEAR(TurnAbout(before, a->transform().localRotation(), {0, 0, 1}), -5, 1e-3f) << "5 degrees a step, reversed";

    asleep->gameObject()->SetActive(true);
    EXPECT_TRUE(asleep->IsPrevert) << "enabled again, it takes the current direction";
    turn->SetPrevert(false);
    EXPECT_FALSE(a->IsPrevert || b->IsPrevert || asleep->IsPrevert);
    Destroy(a->gameObject());
    Frames(1);
    turn->ChangePrevert();  // a destroyed part has left the event
    // B and Asleep remain. The frame after Destroy() lets the removal take effect before the event
    // is raised again.
    EXPECT_EQ(turn->OnChangeDirection.listenerCount(), 2u);
}

TEST_F(MovingTrapsTest, APistonRisesByItsHeightAndBackAfterItsStartDelay) {
    struct Case {
        bool delayPush, randomPush;
        const char* start;
    };
    // `isDelayPush` takes precedence: with both flags set the start is still 0.1 s, and the random
    // delay counts only when it is set alone.
    const Case cases[] = {{true, true, "0.1 s"}, {true, false, "0.1 s"}, {false, false, "at once"},
                          {false, true, "its random delay"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("starts ") + c.start);
        Fresh();
        // A fixed seed makes the drawn delay repeatable, which the check that it exceeds 0.2 s
        // relies on.
        Random::InitState(11);
        GameObject* block = Block("Piston");
        // The rise expected below equals this y scale of 2, not the size of the collider, which is
        // only 0.5 x 2 = 1 high.
        block->transform().SetLocalScale({1, 2, 1});
        auto* piston = block->AddComponent<Piston>();
        piston->isDelayPush = c.delayPush;
        piston->isRandomPush = c.randomPush;
        Steps(1);
        EXPECT_TRUE(piston->timeDelayStart >= 0 && piston->timeDelayStart <= 2);
        if (c.randomPush) {
            EXPECT_GT(piston->timeDelayStart, 0.2f) << "this seed draws a delay longer than 0.1 s";
        }
        const float start = c.delayPush ? 0.1f : c.randomPush ? piston->timeDelayStart : 0.0f;

        float firstMove = -1, top = 0, topTime = 0, bottom = 10, bottomTime = 0;
        const float t0 = Time::time();
        // Runs 0.9 s past the start, long enough to see one full rise and return.
        for (int i = 0; i < int((start + 0.9f) / kStep); ++i) {
            Steps(1);
            float y = block->GetComponent<Rigidbody>()->position().y, t = Time::time() - t0;
            if (firstMove < 0 && y > 1e-4f) firstMove = t;
            if (y > top) top = y, topTime = t;
            // The low point is tracked only once the block has been above 1.9; otherwise its rest
            // before the rise would count as the return. The strict comparisons keep the first
            // moment at which each extreme was reached.
            if (top > 1.9f && y < bottom) bottom = y, bottomTime = t;
        }
        EXPECT_NEAR(firstMove, start, 2.5f * kStep);
        EXPECT_NEAR(top, 2.0f, 0.02f) << "up by its own height";
        EXPECT_NEAR(topTime, start + Piston::kStroke, 2.5f * kStep);
        EXPECT_LT(bottom, 0.02f) << "and back down";
        EXPECT_NEAR(bottomTime, start + 2 * Piston::kStroke, 2.5f * kStep);
    }
}

TEST_F(MovingTrapsTest, APistonPullsTheCameraInAndDragsTheCharacterThatHitsIt) {
    StartGame();
    auto* zoom = GameObject::Create("FollowCamera")->AddComponent<CameraZoom>();
    GameObject* piston = Block("Piston");
    // A wide plate, so the body falling from height 2 lands on it as it moves. Unlike Block(), the
    // body keeps its gravity and is not kinematic.
    piston->GetComponent<BoxCollider>()->SetSize({4, 0.5f, 4});
    piston->AddComponent<Piston>();
    GameObject* body = GameObject::Create("Pelvis");
    body->transform().SetPosition({0, 2, 0});
    body->AddComponent<SphereCollider>()->SetRadius(0.3f);
    auto* rb = body->AddComponent<Rigidbody>();
    body->AddComponent<CharacterCollie>();
    float dragAtHit = -1;
    // Stops at the first step with drag, or after 100 steps, two seconds. `dragAtHit` stays at -1
    // if the body was never hit, which fails the comparison below.
    for (int i = 0; i < 100 && dragAtHit < 0; ++i) {
        Steps(1);
        if (rb->drag() > 0) dragAtHit = rb->drag();
    }
    EXPECT_EQ(dragAtHit, Piston::kDrag);
    EXPECT_TRUE(zoom->isZoom);
    EXPECT_EQ(zoom->minZoomIn, Piston::kZoomMin);
    // 70 frames at 60 per second are about 1.17 s, past the end of the drag.
    Frames(70, 1.0f / 60.0f);  // the drag lasts a second of real time
    EXPECT_EQ(rb->drag(), 0.0f);
}

} // namespace
} // namespace td::test
