#include "UIFixture.h"

#include "engine/ui/ModalPanel.h"
#include "engine/ui/ScrollRect.h"

namespace td::test {

TEST_F(UITest, HitTestPicksTheTopMostGraphic) {
    GameObject* back = Box("back", canvas, Vec2(0), Vec2(600));
    GameObject* front = Box("front", canvas, Vec2(100, 0), Vec2(200));
    GameObject* child = Box("child", back, Vec2(-200, 0), Vec2(100));  // drawn after back, over it
    Box("ghost", canvas, Vec2(-200, 0), Vec2(150))->GetComponent<Image>()->raycastTarget = false;
    GameObject* hidden = Box("hidden", canvas, Vec2(200, 200), Vec2(100));
    hidden->SetActive(false);

    Vec2 c(960, 540);
    EXPECT_EQ(EventSystem::Raycast(c + Vec2(100, 0)), front);
    EXPECT_EQ(EventSystem::Raycast(c + Vec2(-200, 0)), child);  // the ghost takes no hits
    EXPECT_EQ(EventSystem::Raycast(c + Vec2(200, 200)), back);  // inactive objects are not hit
    EXPECT_EQ(EventSystem::Raycast(c + Vec2(500, 0)), nullptr);
    auto all = EventSystem::RaycastAll(c + Vec2(100, 0));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1], back);

    // A canvas sorted higher lies over the first one.
    GameObject* top = DefaultControls::CreateCanvas("Top", 5);
    GameObject* overlay = Box("overlay", top, Vec2(-200, 0), Vec2(50));
    EXPECT_EQ(EventSystem::Raycast(c + Vec2(-200, 0)), overlay);
    top->GetComponent<Canvas>()->sortingOrder = -5;
    EXPECT_EQ(EventSystem::Raycast(c + Vec2(-200, 0)), child);
}

TEST_F(UITest, ScrollViewportClipsHitsOfItsRows) {
    GameObject* behind = Box("behind", canvas, Vec2(0), Vec2(1600, 1000));
    GameObject* view = DefaultControls::CreateScrollView(canvas, "List", Vec2(600, 400));
    Transform* content = view->transform().Find("Viewport/Content");
    std::vector<GameObject*> rows;
    for (int i = 0; i < 10; ++i) rows.push_back(Box("row" + std::to_string(i), content->gameObject(), Vec2(0), Vec2(500, 100)));
    Frame();  // layout
    // Rows 0-2 are inside the 376-unit viewport; row 5 lies below it, over the background.
    Vec2 row5 = Centre(rows[5]);
    EXPECT_LT(row5.y, view->GetComponent<RectTransform>()->ScreenBounds().min.y);
    EXPECT_EQ(EventSystem::Raycast(row5), behind);
    EXPECT_EQ(EventSystem::Raycast(Centre(rows[1])), rows[1]);
}

TEST_F(UITest, EnterAndExitComeInPairsAlongTheHierarchy) {
    std::vector<std::string> log;
    GameObject* panel = Box("panel", canvas, Vec2(0), Vec2(800, 400));
    GameObject* button = Box("button", panel, Vec2(-200, 0), Vec2(200, 100));
    GameObject* other = Box("other", canvas, Vec2(700, 0), Vec2(200, 200));
    auto* pr = panel->AddComponent<PointerRecorder>(&log);
    auto* br = button->AddComponent<PointerRecorder>(&log);
    other->AddComponent<PointerRecorder>(&log);

    MoveTo(Centre(panel) + Vec2(200, 0));
    MoveTo(Centre(button));
    MoveTo(Centre(button) + Vec2(5, 5));  // still inside: nothing new
    MoveTo(Centre(panel) + Vec2(200, 0));
    MoveTo(Centre(other));
    MoveTo(Vec2(5, 5));
    const std::vector<std::string> want = {"panel.Enter",  "button.Enter", "button.Exit",
                                           "panel.Exit",   "other.Enter",  "other.Exit"};
    EXPECT_EQ(log, want);
    EXPECT_EQ(br->lastEntered, button);  // enter events name the entered object
    EXPECT_EQ(pr->lastEntered, panel);
}

// A game no pointer has reached yet (a scripted run) has nothing under the pointer, even with a
// button lying where a mouse would start; the first move brings the pointer in.
TEST_F(UITest, NoPointerIsOverAnythingUntilOneIsHeardFrom) {
    std::vector<std::string> log;
    GameObject* corner = Box("corner", canvas, Vec2(-960, -540), Vec2(400));  // covers (0, 0)
    corner->AddComponent<PointerRecorder>(&log);
    Frames(3);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    EXPECT_TRUE(log.empty());
    MoveTo(Vec2(0));
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    EXPECT_EQ(log, std::vector<std::string>{"corner.Enter"});
}

TEST_F(UITest, LiftedTouchLeavesWhatItWasOver) {
    std::vector<std::string> log;
    GameObject* button = Box("button", canvas, Vec2(0), Vec2(300, 150));
    button->AddComponent<PointerRecorder>(&log);
    Vec2 p = Centre(button);
    Frame([p] { Input::FeedTouch(1, TouchPhase::Began, p); });
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    Frame([p] { Input::FeedTouch(1, TouchPhase::Ended, p); });
    Frame();
    const std::vector<std::string> want = {"button.Enter", "button.Down", "button.Up", "button.Click", "button.Exit"};
    EXPECT_EQ(log, want);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(UITest, ButtonClicksOnlyWhenReleasedOverItself) {
    GameObject* go = DefaultControls::CreateButton(canvas, "Play", "PLAY", Vec2(300, 120));
    auto* b = go->GetComponent<Button>();
    int clicks = 0, enters = 0;
    b->onClick = [&] { clicks += 100; };
    b->onClick = [&] { ++clicks; };  // replaces the first
    b->onPointerEnter = [&] { ++enters; };
    Vec2 c = Centre(go);

    Press(c);
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(b->targetGraphic->stateTint, b->pressedColor);
    Release(c);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(enters, 1);

    Press(c);
    Release(c + Vec2(600, 0));  // slid off before letting go
    EXPECT_EQ(clicks, 1);

    b->SetInteractable(false);
    Click(c);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->targetGraphic->stateTint, b->disabledColor);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());  // still blocks the game's touches
}

TEST_F(UITest, DraggingAListCancelsTheClickOfTheRowUnderTheFinger) {
    GameObject* view = DefaultControls::CreateScrollView(canvas, "List", Vec2(600, 400));
    Transform* content = view->transform().Find("Viewport/Content");
    int clicks = 0;
    std::vector<GameObject*> rows;
    for (int i = 0; i < 10; ++i) {
        GameObject* row = DefaultControls::CreateButton(content->gameObject(), "row", "ROW", Vec2(500, 100));
        row->GetComponent<Button>()->onClick = [&] { ++clicks; };
        rows.push_back(row);
    }
    Frame();
    Vec2 start = Centre(rows[1]);
    Drag(start, start + Vec2(0, 150));
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(Centre(rows[1]).y, start.y + 100);  // the list followed the finger
    EXPECT_FALSE(rows[1]->GetComponent<Button>()->isPressed());
}

// A panel shown over the screen takes the pointer: nothing behind it reacts, its own widgets
// and whatever is drawn over it still do, and hiding it gives the pointer back.
TEST_F(UITest, AModalPanelTakesThePointerFromEverythingBehindIt) {
    std::vector<std::string> log;
    GameObject* behind = DefaultControls::CreateButton(canvas, "behind", "BEHIND", Vec2(300, 120));
    behind->GetComponent<RectTransform>()->SetAnchoredPosition(Vec2(0, -450));  // outside the panel
    behind->AddComponent<PointerRecorder>(&log);
    int behindClicks = 0;
    behind->GetComponent<Button>()->onClick = [&] { ++behindClicks; };

    GameObject* panel = DefaultControls::CreatePanel(canvas, "panel", Vec2(800, 500));
    panel->AddComponent<ModalPanel>();
    GameObject* ok = DefaultControls::CreateButton(panel, "ok", "OK", Vec2(300, 120));
    int okClicks = 0;
    ok->GetComponent<Button>()->onClick = [&] { ++okClicks; };
    GameObject* topCanvas = DefaultControls::CreateCanvas("Top", 5);
    GameObject* badge = Box("badge", topCanvas, Vec2(0, -450), Vec2(60));  // over the veil and the button
    Frame();

    EXPECT_EQ(ModalPanel::Top(), panel);
    Vec2 outside = Centre(behind) + Vec2(100, 0);
    EXPECT_EQ(EventSystem::Raycast(outside), panel);
    EXPECT_EQ(EventSystem::Raycast(Centre(behind)), badge);
    Click(outside);
    MoveTo(Vec2(10, 10));
    EXPECT_EQ(behindClicks, 0);
    EXPECT_TRUE(log.empty()) << "the button behind got " << log.front();
    Click(Centre(ok));
    EXPECT_EQ(okClicks, 1);

    MoveTo(outside);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject()) << "the veil is UI too: the world below stays still";

    // A second modal panel over the first takes the pointer from it.
    GameObject* popup = DefaultControls::CreatePanel(topCanvas, "popup", Vec2(300, 200));
    popup->AddComponent<ModalPanel>();
    popup->GetComponent<RectTransform>()->SetAnchoredPosition(Vec2(0, 300));
    EXPECT_EQ(ModalPanel::Top(), popup);
    Click(Centre(ok));
    EXPECT_EQ(okClicks, 1);
    popup->SetActive(false);

    panel->SetActive(false);
    EXPECT_EQ(ModalPanel::Top(), nullptr);
    Click(outside);
    EXPECT_EQ(behindClicks, 1);
}

} // namespace td::test
