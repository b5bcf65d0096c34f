// Setting traps on a real course with the pointer, as a player does: PROPS, a tap on a trap
// spot, a pick from the trap list, and READY.
#include "BootedGame.h"

#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/traps/ClickSetTrap.h"
#include "game/traps/SetTrapCamera.h"

namespace td::test {
namespace {

class TrapPlacementTest : public BootedGameTest {
protected:
    /// Taps the trap spot `index` of course 0 where the main camera shows it.
    void TapSpot(int index) {
        SetTrapCamera* camera = SetTrapCamera::Current();
        GameObject* spot = camera->listTarget[0]->transform().GetChild(index)->gameObject();
        Vec3 p = Camera::main()->WorldToScreenPoint(spot->transform().position());
        ASSERT_GT(p.z, 0);
        Click({p.x, p.y});
    }
};

TEST_F(TrapPlacementTest, PropsATapOnASpotAndAPickSetATrapThatStandsThere) {
    // Two traps the player owns.
    for (TrapData& trap : GameManager::Instance()->playerData.ListTrap)
        if (trap.trapType == TrapType::Ramp || trap.trapType == TrapType::BrickWall) trap.IsUnlock = true;
    UIMainMenu* menu = UIMainMenu::Instance();
    menu->bg->gameObject()->SetActive(false);
    menu->PlayBtn(0);
    for (int i = 0; i < 120 && !UIGamePlay::Instance(); ++i) Frames(1);
    Frames(90);  // the loading screen goes
    UIGamePlay* ui = UIGamePlay::Instance();
    ASSERT_NE(ui, nullptr);

    Click(ui->propsBtn.Get());
    Frames(60);  // the view settles on the spots
    EXPECT_EQ(CameraManager::Instance()->currentCamera(), 1);
    GameObject* table = Find(ui->uiSelectTrapOb.Get(), "Table");
    EXPECT_FALSE(table->activeSelf());

    TapSpot(1);
    ASSERT_TRUE(table->activeSelf()) << "the tap found the spot";
    ClickSetTrap* manager = ClickSetTrap::Instance();
    EXPECT_EQ(manager->obstacleSpawnNum, 1);
    Frames(30);  // the list scales in
    Click(Find(table, "Content/Ramp"));
    Frames(40);
    GameObject* trap = manager->obstacleSpawn[1].Get();
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(trap->name(), "Ramp");
    EXPECT_TRUE(trap->activeInHierarchy());
    EXPECT_FALSE(table->activeSelf()) << "the list goes once a trap is chosen";

    // A second tap on the same spot, through the standing trap, and a new pick replace it.
    TapSpot(1);
    EXPECT_EQ(manager->obstacleSpawnNum, 1);
    Frames(30);
    Click(Find(table, "Content/BrickWall"));
    Frames(40);
    ASSERT_NE(manager->obstacleSpawn[1].Get(), nullptr);
    EXPECT_EQ(manager->obstacleSpawn[1]->name(), "BrickWall");

    Click(Find(ui->uiSelectTrapOb.Get(), "ClearBtn"));
    EXPECT_EQ(manager->obstacleSpawn[1].Get(), nullptr);
    Click(Find(ui->uiSelectTrapOb.Get(), "ReadyBtn"));
    Frames(30);
    EXPECT_EQ(CameraManager::Instance()->currentCamera(), 0);
    EXPECT_FALSE(ui->uiSelectTrapOb->activeSelf());
}

} // namespace
} // namespace td::test
