/*
 * Runs coroutine-style routines, delayed invokes and fixed steps on components and compares the
 * order, count and time of what happened. Timed holds the routine bodies and the log they share; a
 * test hands one to StartRoutine, which runs it up to its first wait, then calls Frames so that
 * the wait can end. The expected values rest on 60 frames to a real second, with game time being
 * real time multiplied by the time scale.
 */
#include "CoreFixture.h"

#include "engine/core/World.h"

namespace td::test {
namespace {

class RoutineTest : public CoreTest {};

struct Timed : Component {
    std::vector<std::string> log;
    float firedAt = -1, realFiredAt = -1;
    int ticks = 0;

    Routine GameWait(float s) {
        co_await Wait(s);
        firedAt = Time::time();
        log.push_back("game");
    }
    Routine RealWait(float s) {
        co_await WaitRealtime(s);
        realFiredAt = Time::realtimeSinceStartup();
        log.push_back("real");
    }
    // Endless, so it ends only by being stopped. The count is one for the start plus one for each
    // frame that resumes it.
    Routine Ticker() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    Routine Inner() {
        log.push_back("inner-begin");
        co_await Wait(0.1f);
        log.push_back("inner-end");
    }
    Routine Outer() {
        log.push_back("outer-begin");
        co_await Inner();
        log.push_back("outer-end");
    }
    Routine StopsItself() {
        log.push_back("before");
        co_await NextFrame();
        StopAllRoutines();
        log.push_back("after-stop");  // still runs to the next suspension point
        co_await NextFrame();
        log.push_back("never");
    }
};

TEST_F(RoutineTest, GameTimeWaitsStretchUnderTimeScaleButRealTimeWaitsDoNot) {
    auto* t = GameObject::Create("t")->AddComponent<Timed>();
    Time::SetTimeScale(0.3f);
    t->StartRoutine(t->GameWait(1.0f));
    t->StartRoutine(t->RealWait(1.0f));
    // At scale 0.3 only 0.35 s of game time has passed by now, so the game-time wait must still be
    // pending.
    Frames(70);  // 1.17 s real
    EXPECT_EQ(t->log, (std::vector<std::string>{"real"}));
    // A wait can end up to one frame late; for game time at this scale a frame is 0.3 / 60 = 0.005
    // s.
    EXPECT_NEAR(t->realFiredAt, 1.0f, 1.0f / 60 + 1e-4f);
    Frames(150);  // 3.67 s real, 1.1 s game
    EXPECT_EQ(t->log, (std::vector<std::string>{"real", "game"}));
    EXPECT_NEAR(t->firedAt, 1.0f, 0.3f / 60 + 1e-4f);
}

TEST_F(RoutineTest, RoutineRunsToFirstWaitAtOnceAndNeverResumesInSameFrame) {
    auto* t = GameObject::Create("t")->AddComponent<Timed>();
    t->StartRoutine(t->Ticker());
    EXPECT_EQ(t->ticks, 1);
    // A wait of zero still suspends until the next frame, so the log stays empty here.
    t->StartRoutine(t->GameWait(0));
    EXPECT_TRUE(t->log.empty());
    Frames(1);
    EXPECT_EQ(t->ticks, 2);
    EXPECT_EQ(t->log.size(), 1u);
    Frames(3);
    EXPECT_EQ(t->ticks, 5);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    auto* t = GameObject::Create("t")->AddComponent<Timed>();
    t->StartRoutine(t->Outer());
    EXPECT_EQ(t->log, (std::vector<std::string>{"outer-begin", "inner-begin"}));
    Frames(10);
    EXPECT_EQ(t->log, (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
}

TEST_F(RoutineTest, StopAllFromInsideAndFromOutside) {
    auto* t = GameObject::Create("t")->AddComponent<Timed>();
    t->StartRoutine(t->StopsItself());
    // Start order matters: StopsItself resumes first in the next frame and stops the ticker, whose
    // single tick comes from its start.
    t->StartRoutine(t->Ticker());
    Frames(3);
    EXPECT_EQ(t->log, (std::vector<std::string>{"before", "after-stop"}));
    EXPECT_EQ(t->ticks, 1) << "the ticker was stopped before its first resume";
    EXPECT_EQ(World::RoutineCount(), 0);

    // Ticks go from 1 to 2 on starting and to 3 in the one frame before the stop.
    RoutineId id = t->StartRoutine(t->Ticker());
    Frames(1);
    t->StopRoutine(id);
    Frames(3);
    EXPECT_EQ(t->ticks, 3);
}

TEST_F(RoutineTest, DisablingOrDestroyingTheOwnerStopsItsRoutines) {
    GameObject* go = GameObject::Create("t");
    auto* t = go->AddComponent<Timed>();
    t->StartRoutine(t->Ticker());
    // Reactivating the object does not revive the routine, so the tick from the start stays the
    // only one.
    go->SetActive(false);
    go->SetActive(true);
    Frames(3);
    EXPECT_EQ(t->ticks, 1);

    t->StartRoutine(t->GameWait(0.05f));
    Destroy(go);
    Frames(10);
    EXPECT_EQ(World::RoutineCount(), 0);
}

TEST_F(RoutineTest, InvokeAndInvokeRepeatingUseGameTimeUntilCancelled) {
    auto* t = GameObject::Create("t")->AddComponent<Timed>();
    int once = 0, repeated = 0;
    t->Invoke([&] { ++once; }, 0.5f);
    t->InvokeRepeating([&] { ++repeated; }, 0.1f, 0.25f);
    Frames(60);  // 1 s: repeats at 0.1, 0.35, 0.6, 0.85
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 4);
    EXPECT_TRUE(t->IsInvoking());
    t->CancelInvoke();
    Frames(60);
    EXPECT_EQ(repeated, 4);
    EXPECT_FALSE(t->IsInvoking());
}

TEST_F(RoutineTest, FixedStepsFollowScaledTime) {
    struct Counter : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    Frames(60);
    EXPECT_EQ(c->steps, 50);
    Time::SetTimeScale(0.5f);
    Frames(60);
    EXPECT_EQ(c->steps, 75);
    // A very slow frame owes no more than the maximum delta's worth of steps.
    Time::SetTimeScale(1);
    Engine::RunFrame(5.0f);
    // Uncapped, 5 s would owe 250 steps of 0.02 s; the bound of 17 steps equals 0.34 s.
    EXPECT_LE(c->steps, 75 + 17);
}

} // namespace
} // namespace td::test
