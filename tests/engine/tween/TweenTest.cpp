/*
 * Checks the easing curves as plain functions, then the life of a single tween: start value,
 * delay, loops, time scale, completion, killing and the loss of its target. The EaseTest cases
 * call EaseValue directly and need no engine, while the TweenTest cases create tweens and step
 * frames with Run. Many run slightly longer than the tween lasts, so that rounding in the summed
 * frame times cannot leave it just short of its end.
 */
#include "TweenFixture.h"

#include <cmath>
#include <vector>

namespace td::test {

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    const Ease all[] = {Ease::Linear,     Ease::InSine,    Ease::OutSine,     Ease::InOutSine, Ease::InQuad,
                        Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,     Ease::OutCubic,  Ease::InOutCubic,
                        Ease::InBack,     Ease::OutBack,   Ease::InOutBack,   Ease::InElastic, Ease::OutElastic,
                        Ease::InOutElastic, Ease::InBounce, Ease::OutBounce, Ease::InOutBounce};
    for (Ease e : all) {
        // Adds the curve's number to a failure message, as the loop's checks look alike for every
        // curve.
        SCOPED_TRACE(int(e));
        EXPECT_NEAR(EaseValue(e, 0.0f), 0.0f, 1e-4f);
        EXPECT_NEAR(EaseValue(e, 1.0f), 1.0f, 1e-4f);
        EXPECT_NEAR(EaseValue(e, 1e-4f), 0.0f, 0.01f);  // continuous at the ends
        EXPECT_NEAR(EaseValue(e, 1 - 1e-4f), 1.0f, 0.01f);
    }
}

TEST(EaseTest, MidpointsHaveTheCurvesShape) {
    // Expected values follow from the formulas. InQuad at 0.5 is 0.5 * 0.5 = 0.25, and OutQuad
    // mirrors it to 1 - 0.25 = 0.75. InOutQuad at 0.25 is 2 * 0.0625 = 0.125. OutCubic at 0.5 is 1
    // - 0.125 = 0.875.
    struct Case { Ease ease; float t, expected; };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},   {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f}, {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutSine, 0.5f, 0.5f},  {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-4f) << int(c.ease);
    EXPECT_LT(EaseValue(Ease::InBack, 0.3f), 0.0f);   // pulls back first
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);  // overshoots
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.15f), 1.0f);
}

TEST_F(TweenTest, RunsWithOutQuadByDefaultAndEndsExactly) {
    float v = 10;
    int completions = 0;
    FloatTo(v, 20, 1.0f)->OnComplete([&] { ++completions; });
    Run(0.5f);
    // 10 + 0.75 * 10 = 17.5, whereas a linear tween would be at 15.
    EXPECT_NEAR(v, 17.5f, 0.05f);  // out-quad: three quarters of the way at half time
    Run(0.6f);
    EXPECT_FLOAT_EQ(v, 20.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DelayWaitsAndTakesTheStartValueWhenItEnds) {
    float v = 0;
    // The delay ends at 0.5 s, so the first run of 0.4 s stays inside it and must not touch v.
    FloatTo(v, 10, 1.0f)->SetEase(Ease::Linear).SetDelay(0.5f);
    Run(0.4f);
    EXPECT_EQ(v, 0.0f);
    v = 5;  // changed during the delay: the tween starts from here
    // One second in total, which leaves 0.5 s of the tween after the delay.
    Run(0.6f);
    EXPECT_NEAR(v, 7.5f, 0.05f);  // half of the way from 5 to 10
}

TEST_F(TweenTest, LoopsCountAndDirection) {
    // A loop count of -1 repeats without end, so those cases expect no completion and a tween that
    // is still active. The fraction of runFor gives the position within a loop: Restart at 2.25 is
    // a quarter into the third loop, 2.5. Yoyo at 1.25 is a quarter of the way back, 7.5. An odd
    // number of yoyo loops ends at 10, an even number at 0.
    struct Case {
        int loops;
        LoopType type;
        float runFor;
        float expected;
        int completions;
    };
    // One loop is 1 s of a linear 0 -> 10 move.
    const Case cases[] = {
        {3, LoopType::Restart, 2.25f, 2.5f, 0},  {3, LoopType::Restart, 3.5f, 10.0f, 1},
        {2, LoopType::Yoyo, 1.25f, 7.5f, 0},     {2, LoopType::Yoyo, 2.5f, 0.0f, 1},
        {3, LoopType::Yoyo, 3.5f, 10.0f, 1},     {-1, LoopType::Yoyo, 5.25f, 7.5f, 0},
        {-1, LoopType::Restart, 7.25f, 2.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loops << " loops, run " << c.runFor);
        float v = 0;
        int completions = 0;
        auto t = FloatTo(v, 10, 1.0f);
        t->SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
        Run(c.runFor);
        EXPECT_NEAR(v, c.expected, 0.05f);
        EXPECT_EQ(completions, c.completions);
        EXPECT_EQ(t->IsActive(), c.completions == 0);
        // The tween and its callback hold references to v and completions, which end with this
        // pass of the loop. An endless tween left running would write to them in the next case.
        Tweens::KillAll();
    }
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeStands) {
    float scaled = 0, unscaled = 0;
    FloatTo(scaled, 1, 0.5f);
    FloatTo(unscaled, 1, 0.5f)->SetUnscaled();
    Time::SetTimeScale(0);
    // 0.6 s of real time finishes the unscaled tween, while the scaled one gets no time at all.
    Run(0.6f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    Time::SetTimeScale(0.5f);
    // 0.5 s at half speed is 0.25 s of a 0.5 s tween, so it has to be somewhere in between.
    Run(0.5f);
    EXPECT_GT(scaled, 0.0f);
    EXPECT_LT(scaled, 1.0f);  // half speed: half the time owed
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndKillStopsWithoutCallback) {
    float a = 0, b = 0, yoyo = 0;
    int aDone = 0, bDone = 0;
    auto ta = FloatTo(a, 4, 1.0f);
    ta->OnComplete([&] { ++aDone; });
    auto tb = FloatTo(b, 4, 1.0f);
    tb->OnComplete([&] { ++bDone; });
    auto ty = FloatTo(yoyo, 4, 1.0f);
    ty->SetLoops(2, LoopType::Yoyo);
    Run(0.3f);
    ta->Complete();
    // The second call must not run the callback again; aDone is checked for exactly 1 below.
    ta->Complete();  // once only
    tb->Kill();
    // Kept because the killed tween stops midway, at a value that is neither start nor end.
    float bAtKill = b;
    ty->Complete();
    // Long enough for tb to have finished had it not been killed.
    Run(1.0f);
    EXPECT_EQ(a, 4.0f);
    EXPECT_EQ(aDone, 1);
    EXPECT_EQ(b, bAtKill);
    EXPECT_EQ(bDone, 0);
    EXPECT_EQ(yoyo, 0.0f);  // an even number of yoyo loops ends where it began
}

TEST_F(TweenTest, CompleteBeforeTheFirstStepStillTakesStartValues) {
    GameObject* go = GameObject::Create("box");
    go->transform().SetLocalPosition(Vec3(1, 2, 3));
    auto t = Tweens::LocalMove(go->transform(), Vec3(5, 5, 5), 1.0f);
    // No frame has run yet, so the start value cannot have been taken by a step; Complete has to
    // take it before jumping to the end.
    t->Complete();
    EXPECT_EQ(go->transform().localPosition(), Vec3(5, 5, 5));
    EXPECT_EQ(t->startValue(), Vec3(1, 2, 3));
}

TEST_F(TweenTest, TweenOfADestroyedTargetStopsSilently) {
    GameObject* go = GameObject::Create("box");
    int completions = 0;
    Tweens::Scale(go->transform(), 3.0f, 1.0f)->OnComplete([&] { ++completions; });
    Tweens::Move(go->transform(), Vec3(0, 9, 0), 1.0f);
    Run(0.2f);
    EXPECT_TRUE(Tweens::IsTweening(go));
    Destroy(go);
    // Longer than either tween had left, so a tween that outlived its target would have completed
    // and raised the count.
    Run(1.5f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, TransformTweensReachTheirTargets) {
    GameObject* parent = GameObject::Create("parent");
    // The shifted parent separates world from local space: the child's world target (0, 1, 0) is
    // (-10, 1, 0) in local terms, so a mix-up would miss by 10 units.
    parent->transform().SetPosition(Vec3(10, 0, 0));
    GameObject* go = GameObject::Create("child", &parent->transform());
    // Three tweens on one transform run side by side, each on its own property, and must not
    // disturb each other.
    Tweens::Move(go->transform(), Vec3(0, 1, 0), 0.5f);
    Tweens::Scale(go->transform(), Vec3(2, 3, 4), 0.5f);
    Tweens::LocalRotate(go->transform(), Vec3(0, 0, 90), 0.5f);
    Run(0.6f);
    EXPECT_NEAR(glm::distance(go->transform().position(), Vec3(0, 1, 0)), 0.0f, 1e-4f);
    EXPECT_EQ(go->transform().localScale(), Vec3(2, 3, 4));
    EXPECT_LT(AngleBetween(go->transform().localRotation(), EulerDegrees(Vec3(0, 0, 90))), 0.01f);
}

TEST_F(TweenTest, KillByTargetLeavesOtherTweens) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    Tweens::Scale(a->transform(), 2.0f, 1.0f);
    Tweens::Move(a->transform(), Vec3(1), 1.0f);
    Tweens::Scale(b->transform(), 2.0f, 1.0f);
    // Returns how many tweens were stopped. With true they jump to their end first, which is why
    // the scale below is already 2.
    EXPECT_EQ(Tweens::Kill(a, true), 2);
    EXPECT_EQ(a->transform().localScale(), Vec3(2));
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(Tweens::IsTweening(b));
}

TEST_F(TweenTest, EngineResetForgetsRunningTweens) {
    float v = 0;
    FloatTo(v, 1, 1.0f);
    Engine::Reset();
    float w = 0;
    FloatTo(w, 1, 0.1f);
    // Counts the new tween alone; the one on v went with the reset and must not come back when
    // frames run again.
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Run(0.2f);
    EXPECT_EQ(w, 1.0f);
    EXPECT_EQ(v, 0.0f);
}

} // namespace td::test

#include "engine/render/Material.h"
#include "engine/tween/MaterialTweens.h"

namespace td::test {

// Two tweens share one material here. The colour tween aims at alpha 1 and the fade at alpha 0,
// and the final (1, 0, 0, 0) shows that alpha follows the fade.
TEST_F(TweenTest, MaterialColourTweensAndStopsWithTheMaterial) {
    auto m = std::make_shared<Material>(Color(1, 1, 1, 1));
    MaterialTweens::Color(m, Color(1, 0, 0, 1), 0.5f)->SetEase(Ease::Linear);
    MaterialTweens::Fade(m, 0.0f, 0.5f)->SetUnscaled();
    Run(0.25f);
    EXPECT_NEAR(m->color.g, 0.5f, 0.03f);
    Run(0.3f);
    EXPECT_EQ(m->color, Color(1, 0, 0, 0));
    MaterialTweens::Color(m, Color(0, 0, 1, 1), 1.0f);
    m.reset();  // nobody draws it any more
    // The last tween had 1 s to run, so an empty list after 0.1 s means it stopped because its
    // material was gone.
    Run(0.1f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

} // namespace td::test
