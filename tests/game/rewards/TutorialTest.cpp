#include "core/GameFixture.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/run/UIGamePlay.h"
#include "game/tutorial/TutorialController.h"

#include <optional>
#include <vector>

namespace td::test {
namespace {

// What the player sees after one step of a lesson.
struct Seen {
    int key;       // the map's stored progress; -1: no key
    bool hand;
    bool text;
    bool hint;     // the hint on the lesson's item
    bool dimmed;   // the other selection buttons are dark
};

struct LessonCase {
    const char* name;
    int map;
    int stored;                // progress before the run; -1: none (the lesson starts over)
    std::vector<Seen> steps;   // after the run starts, then after each tutorial-button press
};

void PrintTo(const LessonCase& c, std::ostream* os) { *os << c.name; }

const LessonCase kLessons[] = {
    {"Map0Launch", 0, -1, {{1, true, false, false, false}, {1, false, false, false, false}}},
    {"Map1Characters", 1, -1,
     {{0, true, false, false, true}, {1, false, false, true, false}, {2, false, false, true, false},
      {2, false, false, true, false}}},
    {"Map2Traps", 2, -1,
     {{0, true, false, false, true}, {1, false, true, false, false}, {2, false, false, true, false},
      {3, false, false, true, false}, {3, false, false, true, false}}},
    {"Map3Kits", 3, -1,
     {{0, true, false, false, true}, {1, false, false, true, false}, {2, true, false, false, false},
      {3, false, false, false, false}}},
    {"Map4Vehicles", 4, -1,
     {{0, true, false, false, true}, {1, false, false, true, false}, {2, false, false, true, false}}},
    {"Map2AfterItsMission", 2, 3, {{3, false, false, false, false}, {3, false, false, false, false}}},
    {"Map5HasNoLesson", 5, -1, {{-1, false, false, false, false}, {-1, false, false, false, false}}},
};

class TutorialTest : public GameTest {
protected:
    /// A run's screen on `map`: the gameplay buttons, the rows of the four lesson items with
    /// their hints, and the tutorial's hand and text. The screen's first showing is the
    /// lesson's first step.
    void StartRun(int map, bool hintRows = true) {
        GameManager::MapNumber = map;
        StartGame([this, hintRows] {
            GameObject* canvas = DefaultControls::CreateCanvas("UIGamePlay", 10);
            canvas_ = canvas->GetComponent<Canvas>();
            auto* ui = canvas->AddComponent<UIGamePlay>();
            const std::pair<Ref<GameObject> UIGamePlay::*, Vec2> buttons[] = {
                {&UIGamePlay::propsBtn, {-700, 300}},    {&UIGamePlay::changePoseBtn, {-700, 150}},
                {&UIGamePlay::characterBtn, {-700, 0}},  {&UIGamePlay::vehicleBtn, {-700, -150}},
                {&UIGamePlay::kitBtn, {-700, -300}},     {&UIGamePlay::dismoutBtn, {700, -300}},
                {&UIGamePlay::useKitBtn, {350, -300}},
            };
            for (auto [field, at] : buttons) {
                GameObject* b = DefaultControls::CreateImage(canvas, "Button", {300, 110});
                // Pivots at a corner, as buttons placed from a screen edge have them.
                b->GetComponent<RectTransform>()->SetBox({0.5f, 0.5f}, {1, 0}, at, {300, 110});
                ui->*field = b;
            }
            if (hintRows)
                // Rows named after the type or, the scooter's, after its display name.
                for (const char* row : {"StickBoxer", "TNT", "C4", "Scooter"}) {
                    GameObject* r = DefaultControls::CreateUIObject(row, canvas);
                    DefaultControls::CreateImage(r, "tutorial", {60, 60})->SetActive(false);
                }
            GameObject* layer = DefaultControls::CreateUIObject("Tutorial", canvas);
            layer->GetComponent<RectTransform>()->SetStretch();
            auto* tutorial = layer->AddComponent<TutorialController>();
            tutorial->hand = DefaultControls::CreateImage(layer, "hand", {120, 120});
            tutorial->hand->SetActive(false);
            tutorial->tutorialTxt = DefaultControls::CreateText(layer, "tutorialTxt", "", {900, 80}, 50)->GetComponent<Text>();
            tutorial->tutorialTxt->gameObject()->SetActive(false);
        });
        Frames(1);
    }

    TutorialController* tutorial() { return TutorialController::Instance(); }
    UIGamePlay* ui() { return UIGamePlay::Instance(); }
    bool HandShown() { return tutorial()->hand->activeSelf(); }
    bool TextShown() { return tutorial()->tutorialTxt->gameObject()->activeSelf(); }
    /// The hint of the lesson's item (none on maps without one).
    GameObject* Hint(int map) {
        static const char* const rows[] = {"", "StickBoxer", "TNT", "C4", "Scooter"};
        if (map < 1 || map > 4) return nullptr;
        return canvas_->transform().Find(std::string(rows[map]) + "/tutorial")->gameObject();
    }
    static Vec2 Pivot(GameObject* ob) { return ob->GetComponent<RectTransform>()->LocalToScreenPoint(Vec2(0)); }
    static Vec2 Middle(GameObject* ob) {
        RectTransform* rt = ob->GetComponent<RectTransform>();
        return rt->LocalToScreenPoint(rt->rect().center());
    }
    /// The hand's place from the middle of `ob`, in canvas units.
    Vec2 HandFrom(GameObject* ob) { return (Pivot(tutorial()->hand.Get()) - Middle(ob)) / canvas_->scaleFactor(); }
    static void ExpectNear(Vec2 a, Vec2 b) {
        EXPECT_NEAR(a.x, b.x, 0.5f);
        EXPECT_NEAR(a.y, b.y, 0.5f);
    }

    Canvas* canvas_ = nullptr;
};

class LessonTest : public TutorialTest, public ::testing::WithParamInterface<LessonCase> {};

TEST_P(LessonTest, EachCallIsTheNextStep) {
    const LessonCase& c = GetParam();
    if (c.stored >= 0) PlayerPrefs::SetInt(TutorialController::Key(c.map), c.stored);
    StartRun(c.map);
    GameObject* lessonButton[] = {ui()->dismoutBtn.Get(), ui()->characterBtn.Get(), ui()->propsBtn.Get(),
                                  ui()->kitBtn.Get(), ui()->vehicleBtn.Get()};
    for (size_t i = 0; i < c.steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        if (i > 0) ui()->TutorialBtn();
        const Seen& s = c.steps[i];
        EXPECT_EQ(PlayerPrefs::GetInt(TutorialController::Key(c.map), -1), s.key);
        EXPECT_EQ(HandShown(), s.hand);
        EXPECT_EQ(TextShown(), s.text);
        if (s.text) {
            EXPECT_EQ(tutorial()->tutorialTxt->text(), "Click the Arrow to set trap!");
        }
        if (GameObject* hint = Hint(c.map)) {
            EXPECT_EQ(hint->activeSelf(), s.hint);
        }
        EXPECT_FLOAT_EQ(ui()->changePoseBtn->GetComponent<Image>()->color.a, s.dimmed ? 0.4f : 1.0f);
        if (s.dimmed) {
            EXPECT_EQ(lessonButton[c.map]->GetComponent<Image>()->color, Vec4(1)) << "the lesson's button stays bright";
        }
        // The hand points at the lesson's button first, then (map 3) at the use-kit button.
        if (s.hand) {
            GameObject* at = c.map == 3 && s.key == 2 ? ui()->useKitBtn.Get() : lessonButton[c.map];
            ExpectNear(HandFrom(at), TutorialController::kHandOffset);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, LessonTest, ::testing::ValuesIn(kLessons),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialTest, TheNextTouchAnywhereHidesTheHandAndTheText) {
    StartRun(2);
    ui()->TutorialBtn();
    tutorial()->SetPos(Middle(ui()->dismoutBtn.Get()));
    ASSERT_TRUE(HandShown());
    ASSERT_TRUE(TextShown());
    Frames(3);
    EXPECT_TRUE(HandShown()) << "it waits for a touch";
    // The press is fed at the start of a frame, as the input layer does.
    bool down = true;
    int hook = Engine::AddHook(FramePhase::Input, [&](float) { Input::FeedMouseButton(0, std::exchange(down, false)); });
    Frames(1);
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(TextShown());
    Frames(1);
    Engine::RemoveHook(hook);
}

// A launch from the keyboard hides the launch button without a touch: the hand goes with it
// rather than point at what comes up in its place.
TEST_F(TutorialTest, TheHandGoesWithTheControlItPointsAt) {
    StartRun(0);
    ASSERT_TRUE(HandShown());
    Frames(2);
    EXPECT_TRUE(HandShown()) << "it stays while its control does";
    ui()->dismoutBtn->SetActive(false);
    Frames(1);
    EXPECT_FALSE(HandShown());
}

TEST_F(TutorialTest, TheReadyButtonsHandShowsOnEveryMapAndHidesTheHint) {
    for (int map : {2, 7}) {
        SCOPED_TRACE("map " + std::to_string(map));
        Reset();
        StartRun(map);
        tutorial()->target = Hint(2);
        Hint(2)->SetActive(true);
        tutorial()->SetPos(Middle(ui()->dismoutBtn.Get()));
        EXPECT_TRUE(HandShown());
        EXPECT_FALSE(Hint(2)->activeSelf());
        ExpectNear(HandFrom(ui()->dismoutBtn.Get()), TutorialController::kHandOffset);
    }
}

TEST_F(TutorialTest, WithoutItsSelectionScreenALessonGoesOnAndSaysSoOnce) {
    LogCapture log;
    StartRun(1, false);
    ui()->TutorialBtn();
    ui()->TutorialBtn();
    Frames(3);
    ui()->TutorialBtn();
    Frames(3);
    EXPECT_EQ(PlayerPrefs::GetInt("Map1"), 2);
    int lines = 0;
    for (const LogLine& line : log.Lines()) lines += line.tag == "tutorial";
    EXPECT_EQ(lines, 1);
}

// The vehicle list builds its rows when first shown, after the tap that opens it has asked for
// the hint: the hint shows once its row is there, and nothing is logged.
TEST_F(TutorialTest, AHintAskedForBeforeItsRowIsBuiltShowsOnceItIs) {
    LogCapture log;
    StartRun(4, false);
    ui()->TutorialBtn();
    GameObject* row = DefaultControls::CreateUIObject("Scoocter", ui()->gameObject());
    GameObject* hint = DefaultControls::CreateImage(row, "tutorial", {60, 60});
    hint->SetActive(false);
    Frames(3);
    EXPECT_TRUE(hint->activeSelf());
    for (const LogLine& line : log.Lines()) EXPECT_NE(line.tag, "tutorial") << line.text;
}

TEST_F(TutorialTest, AHintSetByItsScreenWinsOverTheNamedOne) {
    StartRun(4);
    GameObject* own = DefaultControls::CreateImage(ui()->gameObject(), "ScooterHint", {60, 60});
    own->SetActive(false);
    tutorial()->SetTarget(own);
    ui()->TutorialBtn();
    EXPECT_TRUE(own->activeSelf());
    EXPECT_FALSE(Hint(4)->activeSelf());
}

} // namespace
} // namespace td::test
