// The game's real screens: every panel shown over others takes the pointer from the buttons
// behind it, the panels and rows carry their motion, and the summary's end buttons stay centred.
#include "BootedGame.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/editor/BuildMap.h"
#include "game/ui/UIAnimTween.h"
#include "game/ui/UIPopup.h"
#include "game/ui/UISetting.h"

#include <algorithm>
#include <map>
#include <vector>

namespace td::test {
namespace {

class ModalScreensTest : public BootedGameTest {};

struct ModalCase {
    const char* name;
    bool inCourse;
    std::function<GameObject*()> show;  // shows the panel, returns it
};

const ModalCase kModalPanels[] = {
    {"map screen", false, [] {
         UIMainMenu::Instance()->ShowSelectMap(true);
         return UIMainMenu::Instance()->UISelectMap.Get();
     }},
    {"gift", false, [] {
         UIMainMenu* menu = UIMainMenu::Instance();
         menu->timeCountdown = 0;
         menu->GiftBtn();
         return menu->UIGift.Get();
     }},
    {"purchase question", false, [] {
         UIPopup::Instance()->Popup("2.Slide down");
         return UIPopup::Instance()->questionOb.Get();
     }},
    {"custom-map list", false, [] {
         GameObject* list = BuildMap::Instance()->mapList.Get();
         list->SetActive(true);
         return list;
     }},
    {"new map's name", false, [] {
         UIMainMenu::Instance()->ShowEnterName(true);
         return UIMainMenu::Instance()->UIEnterName.Get();
     }},
    {"map mission", false, [] {
         UIPopup::Instance()->GetContentMission(0);
         UIPopup::Instance()->ShowMissionContent(true);
         return UIPopup::Instance()->MissionContent.Get();
     }},
    {"coin shop", false, [] {
         GameManager::Instance()->OpenUIShop();
         return GameManager::Instance()->UIShop.Get();
     }},
    {"settings", false, [] {
         GameObject* panel = FindObjectOfType<UISetting>(true)->gameObject();
         panel->SetActive(true);
         return panel;
     }},
    {"rating prompt", false, [] {
         UIMainMenu::Instance()->UIRating->SetActive(true);
         return UIMainMenu::Instance()->UIRating.Get();
     }},
    {"character screen", true, [] {
         UIGamePlay::Instance()->SelectCharacterBtn();
         return UIGamePlay::Instance()->uiSelectCharacterOb.Get();
     }},
    {"vehicle screen", true, [] {
         UIGamePlay::Instance()->SelectVehicleBtn();
         return UIGamePlay::Instance()->uiSelectVehicleOb.Get();
     }},
    {"kit screen", true, [] {
         UIGamePlay::Instance()->SelectKitBtn();
         return UIGamePlay::Instance()->uiSelectKitOb.Get();
     }},
    {"trap list", true, [] {
         UIGamePlay::Instance()->ShowUISelectTrap(true);
         return UIGamePlay::Instance()->uiSelectTrapOb->transform().Find("Table")->gameObject();
     }},
    {"summary", true, [] {
         GameManager::gameState = GameState::GameOver;
         UIGamePlay::Instance()->GameOver();
         return UIGamePlay::Instance()->UISummary.Get();
     }},
};

// With the panel shown, a click at every button behind it does nothing.
TEST_F(ModalScreensTest, EveryModalPanelTakesThePointerFromTheButtonsBehindIt) {
    for (const ModalCase& c : kModalPanels) {
        SCOPED_TRACE(c.name);
        if (c.inCourse && !UIGamePlay::Instance()) StartCourse();
        ASSERT_EQ(c.inCourse, UIGamePlay::Instance() != nullptr);
        // The buttons behind: every one on screen before the panel opens.
        std::vector<Ref<Button>> behind;
        for (Button* b : FindObjectsOfType<Button>()) behind.emplace_back(b);
        ASSERT_GE(behind.size(), 2u);
        GameObject* panel = c.show();
        ASSERT_NE(panel, nullptr);
        Frames(60);  // its motion settles
        ASSERT_TRUE(panel->activeInHierarchy());
        EXPECT_EQ(ModalPanel::Top(), panel);

        // Every button records its clicks instead of acting, so a stray click changes nothing.
        std::map<std::string, int> clicked;
        for (Button* b : FindObjectsOfType<Button>()) {
            std::string name = b->gameObject()->name();
            b->onClick = [&clicked, name] { ++clicked[name]; };
        }
        // On a wide or a tall screen more of what lies behind shows around the panel.
        for (Vec2 shape : {Vec2(1280, 720), Vec2(1024, 768), Vec2(1560, 720)}) {
            SCOPED_TRACE(std::to_string(int(shape.x)) + "x" + std::to_string(int(shape.y)));
            Screen::Set(int(shape.x), int(shape.y));
            Frames(1);
            for (const Ref<Button>& r : behind) {
                Button* b = r.Get();
                if (!b || !b->gameObject()->activeInHierarchy() || b->transform().IsChildOf(&panel->transform()))
                    continue;
                std::string name = b->gameObject()->name();
                Click(Centre(b->gameObject()));
                EXPECT_EQ(clicked[name], 0) << name << " reacted through the panel";
            }
        }
        Screen::Set(1280, 720);
        panel->SetActive(false);
        Frames(1);
    }
}

// The panels move when shown and the map rows fly in; the rows grow under the pointer.
TEST_F(ModalScreensTest, ShownPanelsAndRowsMoveIn) {
    for (const ModalCase& c : kModalPanels) {
        SCOPED_TRACE(c.name);
        if (c.inCourse && !UIGamePlay::Instance()) StartCourse();
        GameObject* panel = c.show();
        ASSERT_NE(panel, nullptr);
        // The question group's table is what moves.
        GameObject* moving = panel == UIPopup::Instance()->questionOb.Get() ? UIPopup::Instance()->table.Get() : panel;
        auto* motion = moving->GetComponent<UIAnimTween>();
        ASSERT_NE(motion, nullptr);
        auto* rt = moving->GetComponent<RectTransform>();
        Frames(2);
        Vec2 early = rt->anchoredPosition();
        float earlyScale = moving->transform().localScale().x;
        Frames(60);
        if (motion->isScale) {
            EXPECT_LT(earlyScale, 0.9f);
        } else {
            EXPECT_GT(glm::length(early - rt->anchoredPosition()), 50.0f);
        }
        EXPECT_NEAR(moving->transform().localScale().x, 1.0f, 1e-3f);
        panel->SetActive(false);
        Frames(1);
    }

    // The map rows fly in from the side, one after the other, and grow under the pointer.
    UIMainMenu* menu = UIMainMenu::Instance();
    SceneManager::UnloadSceneAsync(1);
    menu->MenuBtn();
    Frames(2);
    menu->ShowSelectMap(true);
    Frames(2);
    GameObject* first = Find(menu->UISelectMap.Get(), "ScrollView/Viewport/Content/Map0");
    GameObject* second = Find(menu->UISelectMap.Get(), "ScrollView/Viewport/Content/Map1");
    ASSERT_TRUE(first && second);
    ASSERT_NE(first->GetComponent<UIAnimTween>(), nullptr);
    // Each row's way still to go to its place.
    auto away = [](GameObject* row, int i) { return row->GetComponent<RectTransform>()->anchoredPosition().x - (475.0f + 470.0f * float(i)); };
    EXPECT_GT(away(first, 0), 100.0f);
    EXPECT_GT(away(second, 1), away(first, 0)) << "each row arrives a little later than the one before";
    Frames(90);
    EXPECT_NEAR(away(first, 0), 0.0f, 0.5f);

    Vec2 at = Centre(first);
    Frame([at] { Input::FeedMouseMove(at); });
    Frames(39);
    EXPECT_NEAR(first->transform().localScale().x, 1.15f, 1e-3f);
    Frame([] { Input::FeedMouseMove(Vec2(2, 2)); });
    Frames(39);
    EXPECT_NEAR(first->transform().localScale().x, 1.0f, 1e-3f);

    // The list scrolls: the wheel over it brings the twentieth course into its window.
    GameObject* last = Find(menu->UISelectMap.Get(), "ScrollView/Viewport/Content/Map19");
    GameObject* window = Find(menu->UISelectMap.Get(), "ScrollView/Viewport");
    ASSERT_TRUE(last && window);
    auto lastShows = [&] {
        Rect view = window->GetComponent<RectTransform>()->ScreenBounds();
        Rect row = last->GetComponent<RectTransform>()->ScreenBounds();
        return view.Contains(row.min) && view.Contains(row.max());
    };
    EXPECT_FALSE(lastShows());
    for (int step = 0; step < 30; ++step) {
        Frame([at] {
            Input::FeedMouseMove(at);
            Input::FeedWheel(Vec2(0, -1));
        });
        Frame([at] { Input::FeedMouseMove(at); });
    }
    // Away from the rows, so none is grown by the hover.
    Frame([] { Input::FeedMouseMove(Vec2(2, 2)); });
    Frames(39);
    EXPECT_TRUE(lastShows());

    // Closing the list shrinks it, then hides it.
    Click(Find(menu->UISelectMap.Get(), "BackBtn"));
    Frames(2);
    EXPECT_TRUE(menu->UISelectMap->activeSelf());
    EXPECT_LT(menu->UISelectMap->transform().localScale().x, 1.0f);
    Frames(30);
    EXPECT_FALSE(menu->UISelectMap->activeSelf());
}

// Every button label of the menu and the run screen, the slow-motion switch with its setting
// included, fits on one line of its button.
TEST_F(ModalScreensTest, EveryButtonLabelFitsOnOneLine) {
    UIMainMenu* menu = UIMainMenu::Instance();
    ASSERT_NE(menu->slowMotionTxt.Get(), nullptr);
    EXPECT_EQ(menu->slowMotionTxt->text(), "SLOW-MO OFF") << "the stored setting shows from the start";
    auto check = [](const char* screen) {
        SCOPED_TRACE(screen);
        int labels = 0;
        for (Button* b : FindObjectsOfType<Button>(true)) {
            Text* label = b->GetComponentInChildren<Text>(true);
            if (!label || label->text().empty()) continue;
            ++labels;
            Text probe;
            probe.SetText(label->text());
            probe.fontStyle = label->fontStyle;
            probe.fontSize = label->FittedFontSize();
            Vec2 box = label->GetComponent<RectTransform>()->rect().size;
            Vec2 size = probe.PreferredSize();
            EXPECT_LE(size.x, box.x) << label->text();
            EXPECT_LT(size.y, probe.fontSize * 1.5f) << label->text() << " takes more than one line";
        }
        EXPECT_GE(labels, 5);
    };
    check("menu");
    StartCourse();
    check("run");
}

// A custom map hides x2 COINS: AGAIN and MENU close up in the middle rather than leave its gap.
TEST_F(ModalScreensTest, TheSummarysEndButtonsAreCentredWithOrWithoutX2Coins) {
    struct Case {
        const char* name;
        bool customMap;
        std::vector<const char*> shown;  // left to right
    };
    const Case cases[] = {
        {"built-in course", false, {"WatchAdsBtn", "ResetBtn", "MenuBtn"}},
        {"custom map", true, {"ResetBtn", "MenuBtn"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (UIGamePlay::Instance()) GameManager::Instance()->ResetBtn();
        UIGamePlay* ui = StartCourse();
        ASSERT_NE(ui, nullptr);
        GameManager::Instance()->isPlayEditor = c.customMap;
        GameManager::gameState = GameState::GameOver;
        ui->GameOver();
        Frames(60);  // the summary has slid in
        GameObject* panel = ui->UISummary.Get();
        ASSERT_TRUE(panel && panel->activeInHierarchy());
        const float middle = Centre(panel).x;
        std::vector<std::pair<float, std::string>> buttons;
        for (Button* b : panel->GetComponentsInChildren<Button>()) {
            const std::string& name = b->gameObject()->name();
            if (name == "WatchAdsBtn" || name == "ResetBtn" || name == "MenuBtn")
                buttons.emplace_back(Centre(b->gameObject()).x, name);
        }
        std::sort(buttons.begin(), buttons.end());
        std::vector<std::string> order;
        std::vector<float> at;
        for (const auto& [x, name] : buttons) order.push_back(name), at.push_back(x);
        ASSERT_EQ(order, std::vector<std::string>(c.shown.begin(), c.shown.end())) << "left to right";
        // Symmetric about the panel's middle, evenly spaced.
        for (size_t i = 0; i < at.size(); ++i) {
            EXPECT_NEAR(at[i] - middle, middle - at[at.size() - 1 - i], 1.0f) << c.shown[i];
            if (i >= 2) EXPECT_NEAR(at[i] - at[i - 1], at[1] - at[0], 1.0f) << c.shown[i];
        }
        GameManager::Instance()->isPlayEditor = false;
    }
}

} // namespace
} // namespace td::test
