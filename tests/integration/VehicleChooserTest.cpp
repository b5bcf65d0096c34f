// The VEHICLE button of the course screen, clicked with the pointer: its chooser lists every
// vehicle type, and a row puts that vehicle under the character, or takes it away.
#include "app/Boot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/physics/FixedJoint.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectTransform.h"
#include "game/character/CharacterController.h"
#include "game/character/PlayerController.h"
#include "game/run/UIGamePlay.h"
#include "game/ui/UIMainMenu.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehicleController.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace td::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class VehicleChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        dir_ = (std::filesystem::temp_directory_path() / ("td-chooser-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(dir_);
        AppOptions o;
        o.headless = true;
        o.dataDir = dir_;
        Boot(o);
        PlayerPrefs::SetInt("firstTimeStart", 0);
        VehicleController::VehicleType = VehicleType::None;
        hook_ = Engine::AddHook(FramePhase::Input, [this](float) {
            if (feed_) std::exchange(feed_, nullptr)();
        });
        Frames(5);
        UIMainMenu* menu = UIMainMenu::Instance();
        ASSERT_NE(menu, nullptr);
        menu->bg->gameObject()->SetActive(false);
        menu->PlayBtn(0);
        for (int i = 0; i < 600 && !UIGamePlay::Instance(); ++i) Frames(1);
        Frames(60);  // the loading screen goes
        ui = UIGamePlay::Instance();
        ASSERT_NE(ui, nullptr);
    }
    void TearDown() override {
        Engine::RemoveHook(hook_);
        Input::Reset();
        VehicleController::VehicleType = VehicleType::None;
        Shutdown();
        DataFolder::Set("");
        std::filesystem::remove_all(dir_);
        Log::SetQuiet(false);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::RunFrame(kFrame);
    }
    void Click(GameObject* button) {
        ASSERT_NE(button, nullptr);
        Vec2 p = button->GetComponent<RectTransform>()->ScreenBounds().center();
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
    /// The seating joints that tie the character to something now.
    static int SeatingJoints() {
        PlayerController* pc = CharacterController::Instance()->currentCharacter.Get();
        int n = 0;
        for (FixedJoint* j : pc->gameObject()->GetComponentsInChildren<FixedJoint>(true))
            if (j->connectedBody()) ++n;
        return n;
    }

    UIGamePlay* ui = nullptr;

private:
    std::string dir_;
    int hook_ = 0;
    std::function<void()> feed_;
};

TEST_F(VehicleChooserTest, EachRowPutsItsVehicleUnderTheCharacterAndNoneTakesItAway) {
    GameObject* chooser = ui->uiSelectVehicleOb.Get();
    ASSERT_NE(chooser, nullptr);
    for (int t = int(VehicleType::None); t <= int(VehicleType::Wheelchair); ++t)
        EXPECT_NE(chooser->transform().Find(VehicleTypeName(VehicleType(t))), nullptr) << VehicleTypeName(VehicleType(t));

    // Changing, changing again, and back on foot.
    for (VehicleType type : {VehicleType::Motorbike, VehicleType::Trolley, VehicleType::None}) {
        const std::string name(VehicleTypeName(type));
        SCOPED_TRACE(name);
        Click(ui->vehicleBtn.Get());
        Frames(60);  // the chooser and its rows move in
        ASSERT_TRUE(chooser->activeInHierarchy());
        EXPECT_EQ(ModalPanel::Top(), chooser);
        Click(chooser->transform().Find(name)->gameObject());
        Frames(60);  // it shrinks away; the seating joints come half a second after the pose
        EXPECT_FALSE(chooser->activeSelf());
        EXPECT_EQ(VehicleController::VehicleType, type);
        Vehicle* vehicle = VehicleController::Instance()->currentVehicle.Get();
        if (type == VehicleType::None) {
            EXPECT_EQ(vehicle, nullptr);
            EXPECT_EQ(SeatingJoints(), 0);
            continue;
        }
        ASSERT_NE(vehicle, nullptr);
        EXPECT_EQ(vehicle->vehicleType, type);
        EXPECT_GT(SeatingJoints(), 0);
        // Exactly one vehicle: the one before is gone.
        EXPECT_EQ(VehicleController::Instance()->transform().childCount(), 10);
    }
}

TEST_F(VehicleChooserTest, BackClosesTheChooserAndKeepsTheVehicle) {
    Click(ui->vehicleBtn.Get());
    Frames(60);
    GameObject* chooser = ui->uiSelectVehicleOb.Get();
    ASSERT_TRUE(chooser->activeInHierarchy());
    Click(chooser->transform().Find("BackBtn")->gameObject());
    Frames(60);
    EXPECT_FALSE(chooser->activeSelf());
    EXPECT_EQ(VehicleController::VehicleType, VehicleType::None);
    EXPECT_EQ(VehicleController::Instance()->currentVehicle.Get(), nullptr);
}

} // namespace
} // namespace td::test
