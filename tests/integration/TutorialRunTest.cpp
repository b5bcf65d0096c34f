// The tutorial on the real course: the hand at the launch button on the first run of map 0,
// gone at the first touch, and the lesson replayed on each run until the map's mission is done.
#include "BootedGame.h"

#include "engine/ui/Canvas.h"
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

} // namespace
} // namespace td::test
