/*
 * Plays the menu motions of UIAnimTween (slide in, scale in, pulse, hover and scale out) and
 * samples position or scale part-way and after the end. Each object is configured while inactive,
 * and activating it or calling a motion method starts the movement. Frames are then run by hand in
 * 0.01 s slices, so a sample falls at a known point of the motion. Several tests hide and show the
 * same object again, because the scale left behind decides how the next showing looks.
 */
#include "game/ui/UIAnimTween.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace td::test {

class UIAnimTweenTest : public ::testing::Test {
protected:
    // The canvas is made after the reset so that it belongs to the fresh engine state.
    void SetUp() override {
        Engine::Reset();
        Screen::Set(1920, 1080);
        canvas = DefaultControls::CreateCanvas("Canvas");
    }
    void TearDown() override {
        // Tweens go first, so none is left holding an object that the reset takes away.
        Tweens::KillAll();
        Engine::Reset();
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole
        // number does not lose one: 0.25 s is 25 frames.
        for (int i = 0, n = int(seconds * 100 + 0.5f); i < n; ++i) Engine::RunFrame(0.01f);
    }
    /// A UI object with the motion component, set up by `configure` before it first shows.
    UIAnimTween* Make(const char* name, Vec2 place, const std::function<void(UIAnimTween&)>& configure) {
        GameObject* go = DefaultControls::CreateUIObject(name, canvas, Vec2(300, 100));
        go->GetComponent<RectTransform>()->SetAnchoredPosition(place);
        // Switched off before the component is added, so that showing it later is the first time
        // the component acts and it already sees the configured fields.
        go->SetActive(false);
        auto* a = go->AddComponent<UIAnimTween>();
        configure(*a);
        return a;
    }
    static Vec2 Pos(UIAnimTween* a) { return a->GetComponent<RectTransform>()->anchoredPosition(); }
    static float Scale(UIAnimTween* a) { return a->transform().localScale().x; }

    GameObject* canvas = nullptr;
};

TEST_F(UIAnimTweenTest, MoveInStartsOffsetAndGlidesHomeOnUnscaledTime) {
    struct Case {
        const char* name;
        bool down, up, left, right;
        Vec2 start;  // offset from home right after showing
    };
    // The start lies opposite to the direction of travel: a panel moving down begins 300 above its
    // home. With several flags set, down takes precedence over up and left.
    const Case cases[] = {
        {"left", false, false, true, false, {-300, 0}},  {"right", false, false, false, true, {300, 0}},
        {"down", true, false, false, false, {0, 300}},   {"up", false, true, false, false, {0, -300}},
        {"down wins", true, true, true, false, {0, 300}}, {"none", false, false, false, false, {0, 0}},
    };
    Time::SetTimeScale(0);  // slow motion or pause does not hold the menus
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIAnimTween* a = Make(c.name, Vec2(100, 50), [&](UIAnimTween& m) {
            m.value = 300;
            m.timeDelay = 0.5f;
            m.isDown = c.down, m.isUp = c.up, m.isLeft = c.left, m.isRight = c.right;
        });
        a->gameObject()->SetActive(true);
        // No frame has run yet, so the jump to the start must happen during activation; otherwise
        // the panel could be seen at home for a moment.
        EXPECT_EQ(Pos(a), Vec2(100, 50) + c.start);
        EXPECT_EQ(a->startPos, Vec3(100, 50, 0));
        Run(0.25f);
        // The row without a direction stays at home throughout, so it has no distance to check
        // half-way.
        if (c.start != Vec2(0)) {
            EXPECT_GT(glm::distance(Pos(a), Vec2(100, 50)), 1.0f);
        }
        // Brings the total to 0.55 s, past the 0.5 s glide, so the position must match home
        // exactly.
        Run(0.3f);
        EXPECT_EQ(Pos(a), Vec2(100, 50));
    }
}

TEST_F(UIAnimTweenTest, RowsCalledByTheirScreenFlyToTheGivenPlace) {
    UIAnimTween* row = Make("row", Vec2(0), [](UIAnimTween& m) {
        m.PlayOffAwake = true;
        m.isRight = true;
        m.value = 200;
        m.timeDelay = 0.75f;
    });
    row->gameObject()->SetActive(true);
    Run(0.1f);
    EXPECT_EQ(Pos(row), Vec2(0));  // showing alone does nothing
    // The jump starts from the row's present place, (0, 0) plus 200 to the right, and not from the
    // target.
    row->ShowUI(Vec3(945, -471, 0));
    EXPECT_EQ(Pos(row), Vec2(200, 0));  // jumps back by its offset...
    Run(0.8f);
    EXPECT_EQ(Pos(row), Vec2(945, -471));  // ...and glides to the target
}

TEST_F(UIAnimTweenTest, ScaleInPanelTakesAQuarterSecondOnce) {
    UIAnimTween* panel = Make("panel", Vec2(0), [](UIAnimTween& m) { m.isScale = true; });
    // The scale-in needs a start at zero, which the test sets by hand for the first showing; later
    // ones get it from hiding.
    panel->transform().SetLocalScale(Vec3(0));
    panel->gameObject()->SetActive(true);
    // Nothing in the test sets this duration; the component has put it there by the time it is
    // shown.
    EXPECT_EQ(panel->timeDelay, 0.25f);
    Run(0.12f);
    EXPECT_GT(Scale(panel), 0.3f);
    EXPECT_LT(Scale(panel), 1.0f);
    Run(0.15f);
    EXPECT_EQ(Scale(panel), 1.0f);
    panel->Show();  // shown again without being hidden: it keeps its scale
    Run(0.05f);
    EXPECT_EQ(Scale(panel), 1.0f);
    // Hidden, its scale drops to zero so the next showing scales it in again.
    panel->gameObject()->SetActive(false);
    EXPECT_EQ(Scale(panel), 0.0f);
    panel->gameObject()->SetActive(true);
    Run(0.1f);
    EXPECT_GT(Scale(panel), 0.0f);
    EXPECT_LT(Scale(panel), 1.0f);
}

// Neither an endless pulse nor a scale-in cut short by hiding goes on writing the scale of the
// hidden object, so the next showing scales in again.
TEST_F(UIAnimTweenTest, MotionStopsWhileHiddenSoTheNextShowingScalesIn) {
    struct Case {
        const char* name;
        bool loop;
        float hideAfter;  // seconds shown
    };
    // With a 0.4 s duration, the pulse has been running for more than two durations when it is
    // hidden, and the scale-in is only a quarter done.
    for (const Case& c : {Case{"pulse", true, 1.0f}, Case{"scale-in cut short", false, 0.1f}}) {
        SCOPED_TRACE(c.name);
        UIAnimTween* badge = Make(c.name, Vec2(0), [&](UIAnimTween& m) {
            m.isScale = true;
            m.isLoop = c.loop;
            m.timeDelay = 0.4f;
        });
        badge->transform().SetLocalScale(Vec3(0));
        badge->gameObject()->SetActive(true);
        Run(c.hideAfter);
        badge->gameObject()->SetActive(false);
        // A tween that survived hiding would have a full second to write the scale away from zero.
        Run(1.0f);
        EXPECT_EQ(Scale(badge), 0.0f);
        badge->gameObject()->SetActive(true);
        Run(0.2f);
        EXPECT_GT(Scale(badge), 0.0f);
        EXPECT_LT(Scale(badge), 1.0f);
    }
}

TEST_F(UIAnimTweenTest, HoverGrowsAndShrinksTheRow) {
    UIAnimTween* row = Make("row", Vec2(0), [](UIAnimTween& m) { m.PlayOffAwake = true; });
    row->gameObject()->SetActive(true);
    row->ScaleCustom(0.5f, 0.15f);
    Run(0.25f);
    EXPECT_GT(Scale(row), 1.05f);
    Run(0.3f);
    EXPECT_FLOAT_EQ(Scale(row), 1.15f);
    // The amount is added to a scale of 1 and not to the current one: 0.15 led to 1.15, and 0
    // leads back to 1.
    row->ScaleCustom(0.5f, 0);
    Run(0.55f);
    EXPECT_FLOAT_EQ(Scale(row), 1.0f);
}

TEST_F(UIAnimTweenTest, ScaleOutShrinksThenHidesTheExitObject) {
    // The popup is a sibling of the panel under the canvas, so hiding it leaves the panel active,
    // and the scale of 1 checked later is not an effect of the panel being hidden.
    GameObject* exitOb = DefaultControls::CreateUIObject("popup", canvas);
    UIAnimTween* panel = Make("table", Vec2(0), [&](UIAnimTween& m) {
        m.timeDelay = 0.2f;
        m.gameObjectToExit = exitOb;
    });
    panel->gameObject()->SetActive(true);
    Run(0.3f);
    panel->ScaleOut();
    Run(0.15f);
    EXPECT_LT(Scale(panel), 0.6f);
    EXPECT_TRUE(exitOb->activeSelf());
    Run(0.2f);
    EXPECT_FALSE(exitOb->activeSelf());
    EXPECT_EQ(Scale(panel), 1.0f);  // ready for the next showing
    // Runs on after the exit to catch a late write from the shrink that would spoil the restored
    // scale.
    Run(0.2f);
    EXPECT_EQ(Scale(panel), 1.0f);
}

TEST_F(UIAnimTweenTest, AtTimeScaleZeroTheShrinkRunsButTheExitWaits) {
    GameObject* exitOb = DefaultControls::CreateUIObject("popup", canvas);
    UIAnimTween* panel = Make("table", Vec2(0), [&](UIAnimTween& m) { m.gameObjectToExit = exitOb; });
    panel->gameObject()->SetActive(true);
    // Two clocks are told apart here: the shrink follows real time and reaches zero, while the
    // exit counts game time, which stands still until the scale is set back to 1.
    Time::SetTimeScale(0);
    panel->ScaleOut();
    Run(1.0f);
    EXPECT_EQ(Scale(panel), 0.0f);
    EXPECT_TRUE(exitOb->activeSelf());
    Time::SetTimeScale(1);
    Run(0.35f);
    EXPECT_FALSE(exitOb->activeSelf());
    EXPECT_EQ(Scale(panel), 1.0f);
}

TEST_F(UIAnimTweenTest, ClosingItselfHidesThePanelWithItsMotion) {
    UIAnimTween* panel = Make("panel", Vec2(0), [](UIAnimTween& m) { m.isScale = true; });
    // The panel is its own exit object, so the exit step switches off the very object that carries
    // the motion.
    panel->gameObjectToExit = panel->gameObject();
    panel->transform().SetLocalScale(Vec3(0));
    panel->gameObject()->SetActive(true);
    Run(0.3f);
    panel->ScaleOut();
    Run(0.35f);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_EQ(Scale(panel), 0.0f);  // a scale-in panel stays at zero for its next scale-in
    panel->gameObject()->SetActive(true);
    // Longer than the 0.25 s scale-in, so the reopened panel must be back at full size.
    Run(0.3f);
    EXPECT_EQ(Scale(panel), 1.0f);
}

} // namespace td::test
