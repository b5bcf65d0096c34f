/*
 * Checks that UI rectangles land on the right screen pixels for different screen sizes, scale
 * modes, anchors and parents. The tests build small trees under the canvas the fixture provides,
 * change the screen, the parent or the transform, and compare ScreenBounds or sizes with values
 * worked out by hand. Bounds are in pixels from the bottom left, while positions and sizes are set
 * in canvas units that scaleFactor converts.
 */
#include "UIFixture.h"

#include <cmath>

namespace td::test {

// A corner badge (top right, 20 units in), a centred box and the reference rectangle itself, on
// screens of three shapes: the whole 1920 x 1080 layout must stay visible and undistorted.
TEST_F(UITest, AnchorsAndScalingOnScreensOfEveryShape) {
    struct Case {
        const char* name;
        int w, h;
        float scale;
    };
    // The scale is the smaller of width / 1920 and height / 1080, so the layout fits both ways.
    // For 1024 x 768 these are 0.533 and 0.711, so the width decides. For 2340 x 1080 they are
    // 1.219 and 1, so the height does.
    const Case cases[] = {
        {"16:9 1280x720", 1280, 720, 1280.0f / 1920.0f},
        {"16:9 1920x1080", 1920, 1080, 1.0f},
        {"19.5:9 2340x1080", 2340, 1080, 1.0f},
        {"4:3 1024x768", 1024, 768, 1024.0f / 1920.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::Set(c.w, c.h);
        auto* cv = canvas->GetComponent<Canvas>();
        EXPECT_NEAR(cv->scaleFactor(), c.scale, 1e-4f);

        GameObject* badge = DefaultControls::CreateUIObject("badge", canvas, Vec2(200, 100));
        // Anchor and pivot at (1, 1) tie the badge's upper right corner to the canvas's, and -20
        // moves it inwards. At 1280 x 720 its right edge lies at 1280 - 20 * 0.667 = 1266.67
        // pixels.
        badge->GetComponent<RectTransform>()->SetBox(Vec2(1, 1), Vec2(1, 1), Vec2(-20, -20), Vec2(200, 100));
        Rect b = badge->GetComponent<RectTransform>()->ScreenBounds();
        EXPECT_NEAR(b.max().x, float(c.w) - 20 * c.scale, 0.01f);
        EXPECT_NEAR(b.max().y, float(c.h) - 20 * c.scale, 0.01f);
        EXPECT_NEAR(b.size.x, 200 * c.scale, 0.01f);
        EXPECT_NEAR(b.size.y, 100 * c.scale, 0.01f);

        // At 1024 x 768 it covers 1024 x 576 pixels, centred, so 96 pixels stay free above and
        // below.
        GameObject* reference = DefaultControls::CreateUIObject("reference", canvas, Vec2(1920, 1080));
        Rect r = reference->GetComponent<RectTransform>()->ScreenBounds();
        EXPECT_GE(r.min.x, -0.01f);
        EXPECT_GE(r.min.y, -0.01f);
        EXPECT_LE(r.max().x, float(c.w) + 0.01f);
        EXPECT_LE(r.max().y, float(c.h) + 0.01f);
        EXPECT_NEAR(r.size.x / r.size.y, 1920.0f / 1080.0f, 1e-3f);
        EXPECT_NEAR(r.center().x, float(c.w) / 2, 0.01f);

        // The canvas serves all the cases, so each clears away its objects and runs a frame before
        // the next screen size is set.
        Destroy(badge);
        Destroy(reference);
        Frame();
    }
}

TEST_F(UITest, MatchWidthOrHeightBlendsTheRatios) {
    Screen::Set(2340, 1080);
    auto* cv = canvas->GetComponent<Canvas>();
    cv->scaleMode = CanvasScaleMode::MatchWidthOrHeight;
    cv->matchWidthOrHeight = 0;
    EXPECT_NEAR(cv->scaleFactor(), 2340.0f / 1920.0f, 1e-4f);
    cv->matchWidthOrHeight = 1;
    EXPECT_NEAR(cv->scaleFactor(), 1.0f, 1e-4f);
    // Halfway is the geometric mean of the two ratios, not the average: sqrt(1.21875 * 1) is about
    // 1.104, where the average would be 1.109.
    cv->matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(cv->scaleFactor(), std::sqrt(2340.0f / 1920.0f), 1e-4f);
}

TEST_F(UITest, StretchedChildrenFollowTheirParent) {
    GameObject* panel = DefaultControls::CreateUIObject("panel", canvas, Vec2(800, 600));
    GameObject* inner = DefaultControls::CreateUIObject("inner", panel);
    auto* rt = inner->GetComponent<RectTransform>();
    // Insets from the parent: left 10 and bottom 20, then right 30 and top 40. This leaves 800 -
    // 10 - 30 = 760 by 600 - 20 - 40 = 540.
    rt->SetStretch(Vec2(10, 20), Vec2(30, 40));
    EXPECT_EQ(rt->size(), Vec2(760, 540));
    Rect b = rt->ScreenBounds();  // panel spans 560..1360 x 240..840 on a 1920 x 1080 screen
    EXPECT_NEAR(b.min.x, 570, 1e-3f);
    EXPECT_NEAR(b.min.y, 260, 1e-3f);
    // The centred panel grows by 100 to each side, so its left edge goes from 560 to 460 and the
    // child's to 470. The child is not touched itself.
    panel->GetComponent<RectTransform>()->SetSizeDelta(Vec2(1000, 600));
    EXPECT_EQ(rt->size(), Vec2(960, 540));
    EXPECT_NEAR(rt->ScreenBounds().min.x, 470, 1e-3f);
}

TEST_F(UITest, MovingTheLocalPositionMovesTheAnchoredPosition) {
    GameObject* box = DefaultControls::CreateUIObject("box", canvas, Vec2(100));
    auto* rt = box->GetComponent<RectTransform>();
    rt->SetBox(Vec2(0, 1), Vec2(0.5f), Vec2(200, -100), Vec2(100));
    Vec3 lp = box->transform().localPosition();
    box->transform().SetLocalPosition(lp + Vec3(-300, 50, 0));
    // The offset of (-300, 50) is added to the anchored (200, -100), so a move made through the
    // plain transform is not lost to the layout.
    EXPECT_EQ(rt->anchoredPosition(), Vec2(-100, -50));
    // Scale and rotation apply about the pivot.
    box->transform().SetLocalScale(Vec3(2));
    EXPECT_NEAR(rt->ScreenBounds().size.x, 200, 1e-3f);
    box->transform().SetLocalEulerAngles(Vec3(0, 0, 90));
    Vec2 local;
    // Going to the screen and back must return the same point, with the doubled scale and the
    // quarter turn still applied.
    ASSERT_TRUE(rt->ScreenToLocalPoint(rt->LocalToScreenPoint(Vec2(30, 10)), local));
    EXPECT_NEAR(glm::distance(local, Vec2(30, 10)), 0.0f, 1e-3f);
}

} // namespace td::test

namespace td::test {

TEST_F(UITest, PlainGroupingObjectsPassTheLayoutThrough) {
    GameObject* panel = DefaultControls::CreateUIObject("panel", canvas, Vec2(800, 600));
    GameObject* group = GameObject::Create("Buttons", &panel->transform());  // no RectTransform
    group->transform().SetLocalPosition(Vec3(50, 0, 0));
    GameObject* button = DefaultControls::CreateUIObject("button", group, Vec2(100));
    // Anchor and pivot at the upper left. The anchor has to refer to the panel, as the group
    // between them has no rectangle of its own.
    button->GetComponent<RectTransform>()->SetBox(Vec2(0, 1), Vec2(0, 1), Vec2(0), Vec2(100));
    Rect b = button->GetComponent<RectTransform>()->ScreenBounds();
    EXPECT_NEAR(b.min.x, 560 + 50, 1e-3f);  // the panel's upper-left corner, shifted by the group
    EXPECT_NEAR(b.max().y, 840, 1e-3f);
}

} // namespace td::test
