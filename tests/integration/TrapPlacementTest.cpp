// Setting traps on a real course with the pointer, as a player does: PROPS, a tap on a trap
// spot, a pick from the list, and DONE.
#include "app/Boot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/run/UIGamePlay.h"
#include "game/traps/ClickSetTrap.h"
#include "game/traps/SetTrapCamera.h"
#include "game/ui/UIMainMenu.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace td::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class TrapPlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        dir_ = (std::filesystem::temp_directory_path() / ("td-traps-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(dir_);
        AppOptions o;
        o.headless = true;
        o.seed = 5;
        o.hasSeed = true;
        o.dataDir = dir_;
        Boot(o);
        PlayerPrefs::SetInt("firstTimeStart", 0);
        Engine::AddHook(FramePhase::Input, [this](float) {
            if (feed_) std::exchange(feed_, nullptr)();
        });
        Frames(5);
    }
    void TearDown() override {
        Shutdown();
        DataFolder::Set("");
        std::filesystem::remove_all(dir_);
        Log::SetQuiet(false);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::RunFrame(kFrame);
    }
    void Click(Vec2 p) {
        feed_ = [p] {
            Input::FeedMouseMove(p);
            Input::FeedMouseButton(0, true);
        };
        Frames(1);
        feed_ = [p] {
            Input::FeedMouseMove(p);
            Input::FeedMouseButton(0, false);
        };
        Frames(1);
    }
    void ClickUi(GameObject* ob) {
        ASSERT_NE(ob, nullptr);
        Click(ob->GetComponent<RectTransform>()->ScreenBounds().center());
    }
    /// Taps the trap spot `index` of course 0 where the main camera shows it.
    void TapSpot(int index) {
        SetTrapCamera* camera = SetTrapCamera::Current();
        GameObject* spot = camera->listTarget[0]->transform().GetChild(index)->gameObject();
        Vec3 p = Camera::main()->WorldToScreenPoint(spot->transform().position());
        ASSERT_GT(p.z, 0);
        Click({p.x, p.y});
    }
    GameObject* Find(GameObject* parent, const char* path) {
        Transform* t = parent ? parent->transform().Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }

    std::string dir_;
    std::function<void()> feed_;
};

TEST_F(TrapPlacementTest, PropsATapOnASpotAndAPickSetATrapThatStandsThere) {
    UIMainMenu* menu = UIMainMenu::Instance();
    menu->bg->gameObject()->SetActive(false);
    menu->PlayBtn(0);
    for (int i = 0; i < 120 && !UIGamePlay::Instance(); ++i) Frames(1);
    Frames(90);  // the loading screen goes
    UIGamePlay* ui = UIGamePlay::Instance();
    ASSERT_NE(ui, nullptr);

    ClickUi(ui->propsBtn.Get());
    Frames(60);  // the view settles on the spots
    EXPECT_EQ(CameraManager::Instance()->currentCamera(), 1);
    GameObject* table = Find(ui->uiSelectTrapOb.Get(), "Table");
    EXPECT_FALSE(table->activeSelf());

    TapSpot(1);
    ASSERT_TRUE(table->activeSelf()) << "the tap found the spot";
    ClickSetTrap* manager = ClickSetTrap::Instance();
    EXPECT_EQ(manager->obstacleSpawnNum, 1);
    ClickUi(Find(table, "Spin"));
    Frames(40);
    GameObject* trap = manager->obstacleSpawn[1].Get();
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(trap->name(), "Spin");
    EXPECT_TRUE(trap->activeInHierarchy());

    // A second tap on the same spot, through the standing trap, and a new pick replace it.
    TapSpot(1);
    EXPECT_EQ(manager->obstacleSpawnNum, 1);
    ClickUi(Find(table, "Saw"));
    Frames(40);
    ASSERT_NE(manager->obstacleSpawn[1].Get(), nullptr);
    EXPECT_EQ(manager->obstacleSpawn[1]->name(), "Saw");

    ClickUi(Find(ui->uiSelectTrapOb.Get(), "ClearBtn"));
    EXPECT_EQ(manager->obstacleSpawn[1].Get(), nullptr);
    ClickUi(Find(ui->uiSelectTrapOb.Get(), "ExitBtn"));
    Frames(30);
    EXPECT_EQ(CameraManager::Instance()->currentCamera(), 0);
    EXPECT_FALSE(ui->uiSelectTrapOb->activeSelf());
}

} // namespace
} // namespace td::test
