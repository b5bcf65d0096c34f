#include "UIFixture.h"

#include "engine/render/Texture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace td::test {

TEST_F(UITest, SliderDraggedToItsEnds) {
    GameObject* go = DefaultControls::CreateSlider(canvas, "Zoom", Vec2(600, 60));
    auto* s = go->GetComponent<Slider>();
    std::vector<float> seen;
    s->onValueChanged = [&](float v) { seen.push_back(v); };
    Rect r = go->GetComponent<RectTransform>()->ScreenBounds();
    Vec2 mid = r.center();

    Press(mid);  // a press jumps to the place, no drag threshold
    EXPECT_NEAR(s->value(), 0.5f, 0.01f);
    for (int i = 1; i <= 6; ++i) MoveTo(mid + Vec2(100.0f * float(i), 0));  // well past the right end
    EXPECT_EQ(s->value(), 1.0f);
    Vec2 handle = s->handleRect->ScreenBounds().center();
    EXPECT_NEAR(handle.x, r.max().x, 0.5f);
    for (int i = 1; i <= 12; ++i) MoveTo(mid + Vec2(600 - 100.0f * float(i), 0));
    Release(mid - Vec2(600, 0));
    EXPECT_EQ(s->value(), 0.0f);
    EXPECT_NEAR(s->fillRect->ScreenBounds().size.x, 0.0f, 0.5f);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 0.0f);
    for (float v : seen) EXPECT_TRUE(v >= 0 && v <= 1);

    s->SetValueWithoutNotify(0.25f);
    size_t n = seen.size();
    EXPECT_EQ(seen.size(), n);
    s->SetValue(7);  // clamped
    EXPECT_EQ(s->value(), 1.0f);
}

struct ListFixture {
    GameObject* view;
    ScrollRect* scroll;
    RectTransform* content;
};

static ListFixture MakeList(GameObject* canvas, int rows, bool vertical = true) {
    GameObject* view = DefaultControls::CreateScrollView(canvas, "List", Vec2(600, 400), vertical);
    Transform* content = view->transform().Find("Viewport/Content");
    Vec2 rowSize = vertical ? Vec2(500, 100) : Vec2(100, 300);
    for (int i = 0; i < rows; ++i) DefaultControls::CreateImage(content->gameObject(), "row", rowSize);
    return {view, view->GetComponent<ScrollRect>(), content->gameObject()->GetComponent<RectTransform>()};
}

TEST_F(UITest, FlungListComesToRestInsideItsBounds) {
    struct Case {
        bool vertical;
        Vec2 velocity;
        float expectedNormalized;  // where it stops along the axis
        bool glides;               // false: already at that end, it stops at once
        MovementType movement = MovementType::Clamped;
    };
    const Case cases[] = {
        {true, Vec2(0, 6000), 0.0f, true},    // content pushed up: the bottom end comes into view
        {true, Vec2(0, -6000), 1.0f, false},  // already at the top: stays there
        {false, Vec2(-6000, 0), 1.0f, true},  // content pushed left: the right end
        {true, Vec2(0, 6000), 0.0f, true, MovementType::Elastic},  // overshoots, springs back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vertical ? "vertical" : "horizontal");
        ListFixture list = MakeList(canvas, 20, c.vertical);
        list.scroll->movementType = c.movement;
        Frame();
        list.scroll->velocity = c.velocity;
        Frame();
        EXPECT_EQ(list.scroll->velocity != Vec2(0), c.glides);
        Frames(60 * 5);
        EXPECT_EQ(list.scroll->velocity, Vec2(0));
        EXPECT_EQ(list.scroll->BoundsOffset(), Vec2(0));
        int axis = c.vertical ? 1 : 0;
        EXPECT_NEAR(list.scroll->normalizedPosition()[axis], c.expectedNormalized, 1e-3f);
        Destroy(list.view);
        Frame();
    }
}

// A wheel step moves the list one step of its sensitivity on through the list (turned towards
// the user, or tilted right), on either kind of list, and never past either end.
TEST_F(UITest, WheelScrollsTheListWithinItsEnds) {
    struct Case {
        bool vertical;
        Vec2 wheel;
        Vec2 steps;  // content movement in wheel steps (canvas units / sensitivity)
    };
    const Case cases[] = {
        {true, Vec2(0, -3), Vec2(0, 3)},   // towards the user: the content moves up
        {false, Vec2(0, -3), Vec2(-3, 0)},  // the same on a sideways list: it moves left
        {false, Vec2(2, 0), Vec2(-2, 0)},   // tilted right: left again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.vertical ? "vertical" : "horizontal") << " wheel " << c.wheel.x << ", "
                                        << c.wheel.y);
        ListFixture list = MakeList(canvas, 20, c.vertical);
        Frame();
        Vec2 over = Centre(list.view);
        MoveTo(over);
        Vec2 before = list.content->anchoredPosition();
        Frame([over, wheel = c.wheel] {
            Input::FeedMouseMove(over);
            Input::FeedWheel(wheel);
        });
        Vec2 moved = list.content->anchoredPosition() - before;
        EXPECT_NEAR(moved.x, c.steps.x * list.scroll->scrollSensitivity, 1e-2f);
        EXPECT_NEAR(moved.y, c.steps.y * list.scroll->scrollSensitivity, 1e-2f);
        for (int i = 0; i < 10; ++i)
            Frame([over, back = -c.wheel * 10.0f] {
                Input::FeedMouseMove(over);
                Input::FeedWheel(back);  // far past the start
            });
        EXPECT_EQ(list.scroll->normalizedPosition(), c.vertical ? Vec2(0, 1) : Vec2(0, 0));
        EXPECT_EQ(list.scroll->BoundsOffset(), Vec2(0));
        Destroy(list.view);
        Frame();
    }
}

TEST_F(UITest, SlowFlingGlidesAndDecelerates) {
    ListFixture list = MakeList(canvas, 20);
    Frame();
    list.scroll->velocity = Vec2(0, 400);
    Frames(30);
    float v1 = list.scroll->velocity.y;
    EXPECT_GT(v1, 0);
    EXPECT_LT(v1, 400);
    Time::SetTimeScale(0);  // menus keep scrolling in a paused game
    Vec2 before = list.scroll->normalizedPosition();
    Frames(10);
    EXPECT_LT(list.scroll->normalizedPosition().y, before.y);
}

TEST_F(UITest, LayoutGroupsPlaceRowsAndTheContentGrows) {
    ListFixture list = MakeList(canvas, 4);
    Frame();
    auto* g = list.content->gameObject()->GetComponent<VerticalLayoutGroup>();
    EXPECT_NEAR(list.content->size().y, 4 * 100 + 3 * g->spacing, 1e-3f);
    auto kids = list.content->transform().children();
    for (size_t i = 1; i < kids.size(); ++i) {
        Rect a = kids[i - 1]->gameObject()->GetComponent<RectTransform>()->ScreenBounds();
        Rect b = kids[i]->gameObject()->GetComponent<RectTransform>()->ScreenBounds();
        EXPECT_NEAR(a.min.y - b.max().y, g->spacing, 1e-3f);  // stacked downwards, evenly spaced
        EXPECT_NEAR(b.size.x, list.content->size().x, 1e-3f);   // stretched across
    }
    kids[1]->gameObject()->SetActive(false);
    Frame();
    EXPECT_NEAR(list.content->size().y, 3 * 100 + 2 * g->spacing, 1e-3f);

    GameObject* grid = DefaultControls::CreateUIObject("grid", canvas, Vec2(700, 500));
    auto* gl = grid->AddComponent<GridLayoutGroup>();
    gl->cellSize = Vec2(200, 100);
    gl->spacing = Vec2(20, 10);
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(DefaultControls::CreateUIObject("cell", grid));
    Frame();
    EXPECT_EQ(gl->Columns(5), 3);  // (700 + 20) / 220
    Rect gr = grid->GetComponent<RectTransform>()->ScreenBounds();
    Rect c4 = cells[4]->GetComponent<RectTransform>()->ScreenBounds();
    EXPECT_NEAR(c4.min.x, gr.min.x + 220, 1e-3f);
    EXPECT_NEAR(c4.max().y, gr.max().y - 110, 1e-3f);
}

// A 300 x 200 group, padding 10 left, 20 right, 5 top, 15 bottom (a 270 x 180 inner area),
// spacing 8, and two children of 40 x 20 and 60 x 30.
TEST_F(UITest, RowsAndColumnsFollowPaddingSpacingAlignmentAndStretching) {
    struct Case {
        bool horizontal;
        TextAnchor alignment;
        bool expand;  // childForceExpandHeight or childForceExpandWidth
        Rect a, b;    // upper left from the group's upper left (y downward), and size
        Vec2 preferred;  // stretched children count at their stretched size
    } cases[] = {
        {true, TextAnchor::UpperLeft, false, {{10, 5}, {40, 20}}, {{58, 5}, {60, 30}}, {138, 50}},
        {true, TextAnchor::MiddleCenter, false, {{91, 85}, {40, 20}}, {{139, 80}, {60, 30}}, {138, 50}},
        {true, TextAnchor::LowerLeft, false, {{10, 165}, {40, 20}}, {{58, 155}, {60, 30}}, {138, 50}},
        {true, TextAnchor::LowerRight, true, {{172, 5}, {40, 180}}, {{220, 5}, {60, 180}}, {138, 200}},
        {false, TextAnchor::UpperLeft, false, {{10, 5}, {40, 20}}, {{10, 33}, {60, 30}}, {90, 78}},
        {false, TextAnchor::MiddleCenter, false, {{125, 66}, {40, 20}}, {{115, 94}, {60, 30}}, {90, 78}},
        {false, TextAnchor::UpperRight, false, {{240, 5}, {40, 20}}, {{220, 33}, {60, 30}}, {90, 78}},
        {false, TextAnchor::LowerRight, true, {{10, 127}, {270, 20}}, {{10, 155}, {270, 30}}, {300, 78}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.horizontal ? "horizontal" : "vertical") << " alignment "
                                        << int(c.alignment) << (c.expand ? " expanded" : ""));
        GameObject* group = DefaultControls::CreateUIObject("group", canvas, Vec2(300, 200));
        LayoutGroup* g = nullptr;
        if (c.horizontal) {
            auto* h = group->AddComponent<HorizontalLayoutGroup>();
            h->spacing = 8;
            h->childForceExpandHeight = c.expand;
            g = h;
        } else {
            auto* v = group->AddComponent<VerticalLayoutGroup>();
            v->spacing = 8;
            v->childForceExpandWidth = c.expand;
            g = v;
        }
        g->padding = {10, 20, 5, 15};
        g->childAlignment = c.alignment;
        GameObject* a = DefaultControls::CreateUIObject("a", group, Vec2(40, 20));
        GameObject* b = DefaultControls::CreateUIObject("b", group, Vec2(60, 30));
        Frame();
        Rect gr = group->GetComponent<RectTransform>()->ScreenBounds();
        for (auto [child, want] : {std::pair{a, c.a}, std::pair{b, c.b}}) {
            Rect r = child->GetComponent<RectTransform>()->ScreenBounds();
            EXPECT_NEAR(r.min.x - gr.min.x, want.min.x, 1e-3f) << child->name();
            EXPECT_NEAR(gr.max().y - r.max().y, want.min.y, 1e-3f) << child->name();
            EXPECT_NEAR(r.size.x, want.size.x, 1e-3f) << child->name();
            EXPECT_NEAR(r.size.y, want.size.y, 1e-3f) << child->name();
        }
        EXPECT_NEAR(g->PreferredSize().x, c.preferred.x, 1e-3f);
        EXPECT_NEAR(g->PreferredSize().y, c.preferred.y, 1e-3f);
        Destroy(group);
        Frame();
    }
}

TEST_F(UITest, InputFieldTakesTypedTextUpToItsLimit) {
    GameObject* go = DefaultControls::CreateInputField(canvas, "Name", Vec2(600, 100), "Enter a name");
    auto* f = go->GetComponent<InputField>();
    f->characterLimit = 6;
    std::string ended;
    f->onEndEdit = [&](const std::string& s) { ended = s; };
    Frame();
    GameObject* placeholder = go->transform().Find("Placeholder")->gameObject();
    EXPECT_TRUE(placeholder->activeSelf());

    Frame([] { Input::FeedText("ignored"); });  // not selected yet
    EXPECT_EQ(f->text(), "");
    Click(Centre(go));
    EXPECT_TRUE(f->isFocused());
    Frame([] { Input::FeedText("Ma\x01p\xC3\xA9\xFF"); });  // a control byte and a broken byte drop out
    EXPECT_EQ(f->text(), "Map\xC3\xA9");
    EXPECT_FALSE(placeholder->activeSelf());
    Frame([] { Input::FeedText(" 12345"); });
    EXPECT_EQ(f->text(), "Map\xC3\xA9 1");  // six characters
    Frame([] {
        Input::FeedKey(Key::Backspace, true);
    });
    Frame([] { Input::FeedKey(Key::Backspace, false); });
    Frame([] { Input::FeedKey(Key::Backspace, true); });
    EXPECT_EQ(f->text(), "Map\xC3\xA9");  // the space and then... one per press
    Frame([] { Input::FeedKey(Key::Backspace, false); });
    Frame([] { Input::FeedKey(Key::Backspace, true); });
    EXPECT_EQ(f->text(), "Map");  // a two-byte letter goes whole
    Click(Vec2(10, 10));  // elsewhere: the edit ends
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(ended, "Map");
    EXPECT_EQ(go->transform().Find("Text")->gameObject()->GetComponent<Text>()->text(), "Map");
}

TEST_F(UITest, DrawListShowsFillsAndSkipsHiddenObjects) {
    GameObject* bar = Box("bar", canvas, Vec2(0), Vec2(400, 50));
    auto* img = bar->GetComponent<Image>();
    img->type = ImageType::Filled;
    img->SetFillAmount(0.25f);
    GameObject* hidden = Box("hidden", canvas, Vec2(0, 300), Vec2(50));
    hidden->SetActive(false);
    UIDrawList list;
    UIRenderer::BuildDrawList(list);
    ASSERT_EQ(list.triangleCount(), 2u);
    float maxX = 0;
    for (const UIVertex& v : list.vertices()) maxX = std::max(maxX, v.position.x);
    EXPECT_NEAR(maxX, 760 + 100, 1e-3f);  // a quarter of the 400-unit bar from its left edge

    img->fillMethod = FillMethod::Radial360;
    img->SetFillAmount(0.3f);  // top centre, clockwise past the upper-right corner
    UIRenderer::BuildDrawList(list);
    EXPECT_EQ(list.triangleCount(), 2u);
    img->SetFillAmount(1.0f);
    UIRenderer::BuildDrawList(list);
    EXPECT_EQ(list.triangleCount(), 5u);
}

TEST_F(UITest, TextWrapsAtTheRectangleWidth) {
    GameObject* go = DefaultControls::CreateText(canvas, "label", "Bone Breaking Score", Vec2(2000, 100), 40);
    auto* t = go->GetComponent<Text>();
    Vec2 one = t->PreferredSize();
    EXPECT_GT(one.x, 300);
    Vec2 wrapped = t->PreferredSize(one.x * 0.6f);
    EXPECT_LT(wrapped.x, one.x * 0.6f + 1);
    EXPECT_GT(wrapped.y, one.y * 1.8f);  // two lines
    UIDrawList list;
    UIRenderer::BuildDrawList(list);
    // 17 visible letters, each drawn once plus one outline quad.
    EXPECT_EQ(list.triangleCount(), 17u * 2u * 2u);
}

// Best fit shrinks a label until it fits its box on whole words; what already fits keeps its
// size, and the smallest size is a floor even when the text still overflows there.
TEST_F(UITest, BestFitTextShrinksUntilItFitsWithoutSplittingAWord) {
    struct Case {
        const char* text;
        Vec2 box;
        bool wrap;
        bool shrinks;
        bool fits;  // false: stays at the smallest size and overflows
    };
    const Case cases[] = {
        {"CHARACTER", {276, 100}, true, true, true},     // wrapping would cut the word
        {"SLOW-MO OFF", {276, 100}, false, true, true},  // one line, no wrapping
        {"KIT", {276, 100}, true, false, true},
        {"SUPERCALIFRAGILISTIC", {60, 40}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GameObject* go = DefaultControls::CreateText(canvas, "label", c.text, c.box, 44);
        auto* t = go->GetComponent<Text>();
        t->wrap = c.wrap;
        t->outlineWidth = 0;
        t->resizeTextForBestFit = true;
        t->resizeTextMinSize = 12;
        float size = t->FittedFontSize();
        if (c.shrinks) {
            EXPECT_LT(size, 44.0f);
        } else {
            EXPECT_EQ(size, 44.0f);
        }
        if (!c.fits) {
            EXPECT_EQ(size, 12.0f);
        }
        EXPECT_GE(size, 12.0f);

        UIDrawList list;
        UIRenderer::BuildDrawList(list);
        Vec2 lo(1e9f), hi(-1e9f);
        for (const UIVertex& v : list.vertices()) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
        EXPECT_LT(hi.y - lo.y, size * 1.3f) << "one line";
        if (c.fits) {
            EXPECT_LE(hi.x - lo.x, c.box.x + 1) << "inside its box";
        }
        go->SetActive(false);
    }
}

// Button labels are best fit on one line: a long word on a small button shrinks instead of
// breaking.
TEST_F(UITest, ButtonLabelsShrinkToOneLine) {
    GameObject* button = DefaultControls::CreateButton(canvas, "characterBtn", "CHARACTER", Vec2(300, 110));
    auto* label = button->GetComponentInChildren<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->wrap);
    EXPECT_TRUE(label->resizeTextForBestFit);
    float size = label->FittedFontSize();
    EXPECT_LT(size, label->fontSize);
    Vec2 box = label->GetComponent<RectTransform>()->rect().size;
    Text probe;
    probe.SetText(label->text());
    probe.fontStyle = label->fontStyle;
    probe.fontSize = size;
    EXPECT_LE(probe.PreferredSize().x, box.x);
}

TEST_F(UITest, UITweensMoveAndFadeAndStopWithTheirTarget) {
    GameObject* go = Box("box", canvas, Vec2(0), Vec2(100));
    auto* rt = go->GetComponent<RectTransform>();
    auto* img = go->GetComponent<Image>();
    UITweens::AnchorPos(*rt, Vec2(300, -50), 0.25f);
    UITweens::Fade(*img, 0.0f, 0.25f)->SetUnscaled();
    Time::SetTimeScale(0);
    Frames(20);
    EXPECT_EQ(rt->anchoredPosition(), Vec2(0));  // scaled: waits for time to run
    EXPECT_EQ(img->color.a, 0.0f);
    Time::SetTimeScale(1);
    Frames(20);
    EXPECT_EQ(rt->anchoredPosition(), Vec2(300, -50));
    UITweens::Color(*img, Vec4(1, 0, 0, 1), 1.0f);
    Destroy(img);
    Frames(70);  // no crash, nothing left running
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

} // namespace td::test

namespace td::test {

TEST_F(UITest, ImagesShowRendererTexturesAtTheirNativeSize) {
    auto picture = std::make_shared<Texture>(96, 48, Color::Bytes(200, 40, 40));
    GameObject* a = Box("a", canvas, Vec2(0), Vec2(10));
    GameObject* b = Box("b", canvas, Vec2(0), Vec2(10));
    auto* ia = a->GetComponent<Image>();
    ia->SetTexture(picture);
    ia->SetNativeSize();
    EXPECT_EQ(a->GetComponent<RectTransform>()->size(), Vec2(96, 48));
    b->GetComponent<Image>()->SetTexture(picture);
    EXPECT_EQ(b->GetComponent<Image>()->sprite, ia->sprite);  // one upload for both
    UIDrawList list;
    UIRenderer::BuildDrawList(list);
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].texture, ia->sprite->texture.get());
    ia->SetTexture(nullptr);
    EXPECT_EQ(ia->sprite, nullptr);
}

} // namespace td::test
