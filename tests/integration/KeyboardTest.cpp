// The desktop's keys on the game's own screens, driven by scripted input: Escape closes the top
// panel or leaves the run, Space or Enter works the launch button, the arrows step lists.
#include "BootedGame.h"

#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/GameManager.h"
#include "game/ui/UIPopup.h"

namespace td::test {
namespace {

// Feeds scripted keys and pointer input to the booted game frame by frame, then reads the panels,
// the run and the lists to see what the input did. The fixture finds the main menu once per test.
// Tests that need a run start a course themselves, and ask UIGamePlay::Instance() whether it is
// still loaded. Input fed in one frame is checked only after that frame has run, so the order of
// feeds, frames and expectations matters throughout.
class KeyboardTest : public BootedGameTest {
protected:
    void SetUp() override {
        BootedGameTest::SetUp();
        // The menu is looked up only after the base set-up has run. A failed assertion here makes
        // GoogleTest skip the test body, so the tests use menu without checking it for null.
        menu = UIMainMenu::Instance();
        ASSERT_NE(menu, nullptr);
    }

    UIMainMenu* menu = nullptr;
};

TEST_F(KeyboardTest, EscapeOnTheMenuClosesTheTopPanelFirstAndThenDoesNothing) {
    GameObject* list = menu->UISelectMap.Get();
    GameObject* gift = menu->UIGift.Get();
    UIPopup* popup = UIPopup::Instance();
    ASSERT_TRUE(list && gift && popup);
    // The map screen, the gift panel over it, and the shared popup's question over both.
    menu->ShowSelectMap(true);
    gift->SetActive(true);
    popup->table->SetActive(true);
    popup->Popup("1.Test");
    // The first step expects Escape to close the question by its no button, so that button needs a
    // handler that really closes it.
    popup->noBtn->onClick = [popup] { popup->TurnOffQuestionOb(); };
    Frame();

    struct Step {
        const char* after;
        bool popupShown, giftShown, listShown;
    };
    // Each row is the state after one more Escape, so the rows build on each other and cannot be
    // reordered. The shown flags go from popup, gift and list to gift and list, then list alone,
    // then none; the fourth press must leave the third row's state as it is.
    const Step steps[] = {
        {"the popup closes by its no button", false, true, true},
        {"the gift panel", false, false, true},
        {"the map screen, back to the menu's buttons", false, false, false},
        {"nothing left: nothing happens", false, false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.after);
        Tap(Key::Escape);
        Frames(40);  // a closing panel shrinks, then hides
        EXPECT_EQ(popup->questionOb->activeSelf(), s.popupShown);
        EXPECT_EQ(gift->activeSelf(), s.giftShown);
        EXPECT_EQ(list->activeSelf(), s.listShown);
        // Checked after every press, including the last, where no panel is left to close and
        // Escape must still not quit the game.
        EXPECT_TRUE(menu->Buttons->activeInHierarchy());
        EXPECT_FALSE(Engine::QuitRequested());
    }
}

TEST_F(KeyboardTest, EscapeInARunClosesTheTrapPanelThenGoesBackToTheMenu) {
    UIGamePlay* run = StartCourse();
    ASSERT_NE(run, nullptr);
    run->PropBtn();
    Frame();
    // The panel has to be open first, otherwise the first Escape would already be the one that
    // leaves the run.
    ASSERT_TRUE(run->uiSelectTrapOb->activeSelf());

    Tap(Key::Escape);
    EXPECT_FALSE(run->uiSelectTrapOb->activeSelf());
    EXPECT_TRUE(run->AllButtonGamePlay->activeSelf()) << "closed as its own button closes it";
    EXPECT_EQ(UIGamePlay::Instance(), run) << "still in the run";

    Tap(Key::Escape);
    Frames(3);
    // The run is expected to be gone by now, so the static instance is asked and the old run
    // pointer is not touched.
    EXPECT_EQ(UIGamePlay::Instance(), nullptr) << "the course is unloaded";
    EXPECT_TRUE(menu->UISelectMap->activeSelf()) << "as the MENU button does: the map screen";
}

TEST_F(KeyboardTest, EscapeOnTheSummaryGoesBackToTheMenu) {
    UIGamePlay* run = StartCourse();
    ASSERT_NE(run, nullptr);
    run->DismoutingBtnDown();
    run->DismoutingBtnUp();
    // The end of the run is forced by setting the state and calling GameOver(), so the test need
    // not wait for a real launch to play out.
    GameManager::gameState = GameState::GameOver;
    run->GameOver();
    Frames(3);
    ASSERT_TRUE(run->UISummary->activeInHierarchy());
    // The menu button is hidden here, so the return to the map screen below does not depend on
    // that button being shown.
    ASSERT_FALSE(run->MenuObBtn->activeSelf());
    Tap(Key::Escape);
    Frames(3);
    EXPECT_EQ(UIGamePlay::Instance(), nullptr);
    EXPECT_TRUE(menu->UISelectMap->activeSelf());
}

// Held for the same frames, the keys give the launch the power the pointer gives, with the
// pointer elsewhere and the key's auto-repeat arriving all along; afterwards a key does nothing.
TEST_F(KeyboardTest, SpaceOrEnterHeldAndReleasedLaunchesWithThePointersPower) {
    constexpr int kHeldFrames = 20;
    const int kPointer = 0;
    float pointerPower = -1;
    // The pointer has to come first: its pass stores the power that the three key passes are
    // compared with. Until then pointerPower is -1, which no launch with a positive power could
    // match.
    for (int key : {kPointer, Key::Space, Key::Return, Key::KeypadEnter}) {
        SCOPED_TRACE(key == kPointer ? std::string("pointer") : "key " + std::to_string(key));
        UIGamePlay* run = StartCourse();
        ASSERT_NE(run, nullptr);
        Vec2 button = Centre(run->dismoutBtn.Get());
        Vec2 away(5, 5);
        auto feed = [&](bool down) {
            // The inner lambda copies what it uses, because down is a parameter of feed and is
            // gone once feed returns.
            return [=] {
                if (key == kPointer) {
                    Input::FeedMouseMove(button);
                    Input::FeedMouseButton(0, down);
                } else {
                    Input::FeedMouseMove(away);
                    Input::FeedKey(key, down);
                }
            };
        };
        Frame(feed(true));
        // Starts at 1 because the frame above was the first one held, which makes 20 held frames
        // in all for pointer and keys alike.
        for (int i = 1; i < kHeldFrames; ++i) Frame(feed(true));  // a key's repeats come as more downs
        EXPECT_TRUE(UIGamePlay::isHoldingMouse);
        EXPECT_FALSE(run->propsBtn->activeSelf()) << "the pre-launch buttons go while it is held";
        Frame(feed(false));
        EXPECT_TRUE(run->launched());
        EXPECT_EQ(GameManager::gameState, GameState::Playing);
        float power = run->dismoutingBtn.scaleForce;
        EXPECT_GT(power, 0.0f);
        if (key == kPointer) pointerPower = power;
        else EXPECT_FLOAT_EQ(power, pointerPower);

        if (key != kPointer) {
            Tap(key);
            EXPECT_FLOAT_EQ(run->dismoutingBtn.scaleForce, power) << "a launched run is not launched again";
        }
        // Leaves the run so that the next pass starts a fresh, unlaunched course.
        run->MenuBtn();
        Frames(3);
    }
}

TEST_F(KeyboardTest, SpaceDoesNothingWhileAPanelCoversTheLaunchButton) {
    UIGamePlay* run = StartCourse();
    ASSERT_NE(run, nullptr);
    // A panel over the whole screen, as the item screens are.
    GameObject* canvas = DefaultControls::CreateCanvas("Cover", 40);
    GameObject* cover = DefaultControls::CreateImage(canvas, "Cover", {1920, 1080});
    cover->GetComponent<RectTransform>()->SetStretch();
    Frame();
    Frame([] { Input::FeedKey(Key::Space, true); });
    EXPECT_FALSE(UIGamePlay::isHoldingMouse);
    // The release is checked as well as the press: a covered button must neither begin a hold nor
    // launch when the key comes up.
    Frame([] { Input::FeedKey(Key::Space, false); });
    EXPECT_FALSE(run->launched());
    canvas->SetActive(false);
    Frame();
    Tap(Key::Space);
    EXPECT_TRUE(run->launched()) << "uncovered, the same key launches";
}

// The arrows step the list under the pointer, or with the pointer elsewhere the top list, by the
// wheel's step, and keep stepping while held.
TEST_F(KeyboardTest, ArrowsStepTheListUnderThePointerOrTheTopListLikeTheWheel) {
    GameObject* canvas = DefaultControls::CreateCanvas("Lists", 40);
    auto makeList = [&](const char* name, float x) {
        GameObject* view = DefaultControls::CreateScrollView(canvas, name, Vec2(500, 600), true);
        view->GetComponent<RectTransform>()->SetAnchoredPosition({x, 0});
        Transform* content = view->transform().Find("Viewport/Content");
        // Stacked, thirty rows of height 100 come to 3000 against a view 600 high, which leaves
        // room for many steps before the end of the list.
        for (int i = 0; i < 30; ++i) DefaultControls::CreateImage(content->gameObject(), "row", Vec2(400, 100));
        return view->GetComponent<ScrollRect>();
    };
    ScrollRect* left = makeList("Left", -400);
    ScrollRect* right = makeList("Right", 400);  // drawn later: the top list
    Frames(2);
    auto offset = [](ScrollRect* s) { return s->content->anchoredPosition().y; };
    const float step = left->scrollSensitivity;

    Vec2 overLeft = Centre(left->gameObject());
    // One wheel notch down sets the reference: the content's y offset grows by one
    // scrollSensitivity. The arrow press that follows must add the same again, giving two steps.
    Frame([overLeft] {
        Input::FeedMouseMove(overLeft);
        Input::FeedWheel(Vec2(0, -1));
    });
    EXPECT_NEAR(offset(left), step, 1e-2f) << "one wheel step";
    Tap(Key::Down);
    EXPECT_NEAR(offset(left), 2 * step, 1e-2f) << "one arrow press: the list under the pointer";
    EXPECT_NEAR(offset(right), 0, 1e-2f);

    Frame([] { Input::FeedMouseMove(Vec2(2, 2)); });
    Tap(Key::Down);
    EXPECT_NEAR(offset(right), step, 1e-2f) << "the pointer over no list: the top list";
    // Brings the right list back to 0, so that the offset after the long hold counts only the
    // steps made by that hold.
    Tap(Key::Up);
    EXPECT_NEAR(offset(right), 0, 1e-2f);

    Frame([] { Input::FeedKey(Key::Down, true); });
    Frames(60);
    Frame([] { Input::FeedKey(Key::Down, false); });
    float held = offset(right) / step;
    EXPECT_GT(held, 2.0f) << "held, it repeats";
    // An offset of 5 steps, say, passes and 5.4 fails, so a repeat may not scroll by part of a
    // step.
    EXPECT_NEAR(held, std::round(held), 1e-3f) << "by whole steps";
    EXPECT_NEAR(offset(left), 2 * step, 1e-2f);
}

} // namespace
} // namespace td::test
