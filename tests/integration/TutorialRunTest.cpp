// The tutorial on the real course: the hand at the launch button on the first run of map 0,
// gone at the first touch, and the lesson replayed on each run until the map's mission is done;
// the selection buttons dimmed around the lesson's own and restored after; and the login
// calendar a first start opens, claimed by a click.
#include "BootedGame.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <map>
#include "game/core/GameManager.h"
#include "game/tutorial/TutorialController.h"

namespace td::test {
namespace {

using TutorialRunTest = BootedGameTest;

TEST_F(TutorialRunTest, TheFirstRunOfMap0PointsAtTheLaunchButton) {
    MissionMapController::Instance()->GetMission(0)->IsComplete = false;
    UIGamePlay* ui = StartCourse();
    ASSERT_NE(ui, nullptr);
    TutorialController* tutorial = TutorialController::Instance();
    ASSERT_NE(tutorial, nullptr);
    GameObject* hand = tutorial->hand.Get();
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->activeInHierarchy());
    EXPECT_EQ(PlayerPrefs::GetInt("Map0", -1), 1);
    const float scale = hand->GetComponent<RectTransform>()->canvas()->scaleFactor();
    RectTransform* button = ui->dismoutBtn->GetComponent<RectTransform>();
    const Vec2 from = hand->GetComponent<RectTransform>()->LocalToScreenPoint(Vec2(0)) -
                      button->LocalToScreenPoint(button->rect().center());
    EXPECT_NEAR(from.x / scale, TutorialController::kHandOffset.x, 1.0f);
    EXPECT_NEAR(from.y / scale, TutorialController::kHandOffset.y, 1.0f);
}

TEST_F(TutorialRunTest, EachRestartReplaysTheLessonUntilTheMapsMissionIsDone) {
    MissionMap* mission = MissionMapController::Instance()->GetMission(0);
    mission->IsComplete = false;
    ASSERT_NE(StartCourse(), nullptr);
    auto handShown = [] {
        TutorialController* tutorial = TutorialController::Instance();
        return tutorial && tutorial->hand && tutorial->hand->activeInHierarchy();
    };
    ASSERT_TRUE(handShown());
    Click(Vec2(5, 5));
    EXPECT_FALSE(handShown()) << "the first touch anywhere takes the hand away";

    struct Restart {
        bool missionDone;
        bool handAgain;
    };
    for (const Restart& r : {Restart{false, true}, Restart{true, false}}) {
        SCOPED_TRACE(r.missionDone ? "mission done" : "mission open");
        mission->IsComplete = r.missionDone;
        GameManager::Instance()->ResetBtn();
        for (int i = 0; i < 600 && (Loading() || !UIGamePlay::Instance() || !TutorialController::Instance()); ++i) Frame();
        Frames(2);
        EXPECT_EQ(handShown(), r.handAgain);
        EXPECT_EQ(PlayerPrefs::GetInt("Map0", -1), 1);
    }
}

// Every graphic of the five pre-launch buttons (edge, face, shine, label) and its colour.
std::map<Graphic*, Vec4> ButtonColors(UIGamePlay& ui, GameObject*& lesson, int map) {
    std::map<Graphic*, Vec4> colors;
    for (GameObject* b : {ui.propsBtn.Get(), ui.changePoseBtn.Get(), ui.characterBtn.Get(), ui.vehicleBtn.Get(),
                          ui.kitBtn.Get()})
        for (Graphic* g : b->GetComponentsInChildren<Graphic>(true)) colors[g] = g->color;
    GameObject* lessons[] = {nullptr, ui.characterBtn.Get(), ui.propsBtn.Get(), ui.kitBtn.Get(), ui.vehicleBtn.Get()};
    lesson = lessons[map];
    return colors;
}

TEST_F(TutorialRunTest, TheFirstStepDimsTheOtherSelectionButtonsAndTheNextRestoresThemExactly) {
    for (int map = 1; map <= TutorialController::kLastMap; ++map) {
        SCOPED_TRACE("map " + std::to_string(map));
        // The buttons as the screen builds them, with no lesson to give: their own colours.
        MissionMap* mission = MissionMapController::Instance()->GetMission(map);
        ASSERT_NE(mission, nullptr);
        mission->IsComplete = true;
        PlayerPrefs::SetInt(TutorialController::Key(map), 3);
        UIGamePlay* ui = StartCourse(map);
        ASSERT_NE(ui, nullptr);
        GameObject* lesson = nullptr;
        const std::map<Graphic*, Vec4> own = ButtonColors(*ui, lesson, map);
        ASSERT_GE(own.size(), 5u * 3u) << "each button is an edge, a face and a label at least";

        // A first run of the map: the lesson's first step.
        PlayerPrefs::DeleteKey(TutorialController::Key(map));
        TutorialController::Instance()->TutorialSelect();
        int dimmed = 0;
        for (const auto& [g, color] : own) {
            const bool isLesson = g->transform().IsChildOf(&lesson->transform());
            if (isLesson) {
                EXPECT_EQ(g->color, color) << g->gameObject()->name() << ": the lesson's button keeps its colours";
                continue;
            }
            // Darker and fainter: every channel is a fraction of the graphic's own.
            EXPECT_EQ(g->color, color * Vec4(0.4f)) << g->gameObject()->name();
            ++dimmed;
        }
        EXPECT_GT(dimmed, 0);

        // The next step brings every button back to exactly its own colours.
        TutorialController::Instance()->TutorialSelect();
        EXPECT_EQ(PlayerPrefs::GetInt(TutorialController::Key(map), -1), 1);
        for (const auto& [g, color] : own) EXPECT_EQ(g->color, color) << g->gameObject()->name();
        GameManager::gameState = GameState::Menu;
    }
}

TEST_F(TutorialRunTest, TheCalendarOfAFirstStartPaysDayOneAtAClick) {
    UIMainMenu* menu = UIMainMenu::Instance();
    GameObject* calendar = menu->UIDailyLogin.Get();
    ASSERT_NE(calendar, nullptr);
    calendar->SetActive(true);
    Frames(30);
    const int before = GameManager::Instance()->playerData.coin;
    Click(Find(calendar, "ClaimStrip/ClaimBtn"));
    Frames(30);
    EXPECT_EQ(GameManager::Instance()->playerData.coin - before, 5000);
    EXPECT_EQ(GameManager::Instance()->playerData.DailyLogin, 2);
    EXPECT_FALSE(calendar->activeSelf()) << "it closes after its claim";
}

} // namespace
} // namespace td::test
