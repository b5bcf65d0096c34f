/*
 * Checks the launch meter alone and then through the launch button. The meter swings between 0 and
 * 1 at a speed of 2 per second, and each Step returns a reading. On release the last reading
 * becomes the launch value passed to the vehicle's wheel, so a press too short for any frame needs
 * readings of its own.
 */
#include "run/RunFixture.h"

#include "game/kits/KitController.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehicleWheel.h"

#include <vector>

namespace td::test {
namespace {

TEST(PowerMeterTest, SweepsUpAndDownTurningAtTheEnds) {
    DismoutingBtn meter;
    const float dt = 0.125f;  // 0.25 per reading at speed 2, exact in binary
    std::vector<float> readings;
    for (int i = 0; i < 10; ++i) readings.push_back(meter.Step(dt));
    // 0 -> 1 in four readings, back down in four, then up again.
    const float expected[] = {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f};
    for (size_t i = 0; i < readings.size(); ++i) EXPECT_NEAR(readings[i], expected[i], 1e-5f) << "reading " << i;
}

TEST(PowerMeterTest, MayPassAnEndByOneStepBeforeTurning) {
    DismoutingBtn meter;
    // Rising from 0.95 by 2 * 0.05 gives 1.05, which is returned as it is; the next step starts
    // from 1 and falls by 0.1 to 0.9.
    meter.scaleForce = 0.95f;
    meter.isUpValue = true;
    EXPECT_NEAR(meter.Step(0.05f), 1.05f, 1e-5f);
    EXPECT_NEAR(meter.Step(0.05f), 0.9f, 1e-5f) << "clamped to 1, then falling";
}

TEST(PowerMeterTest, PresetLandsTheLastReadingOnTheTarget) {
    const float dt = 1.0f / 60.0f;
    // One step here is about 0.033. A target of 0.5 can be reached by rising from 0.4 in three
    // readings, but 0.03 is less than one step above 0, so it has to be approached while falling
    // or after a turn.
    for (int readings : {2, 3})
        for (float target : {0.0f, 0.03f, 0.1f, 0.5f, 0.97f, 1.0f}) {
            DismoutingBtn meter;
            meter.PresetFor(target, readings, dt);
            float last = 0;
            for (int i = 0; i < readings; ++i) last = meter.Step(dt);
            EXPECT_NEAR(last, target, 1e-4f) << readings << " readings to " << target;
        }
}

using LaunchTest = RunTest;

TEST_F(LaunchTest, PressAndReleaseInOneFramePushesTheVehicleWithTwoSteps) {
    StartMenu();
    UIGamePlay* ui = LoadCourse();
    VehicleController::VehicleType = VehicleType::Skateboard;
    // A vehicle whose one wheel takes the launch value.
    auto* vehicles = GameObject::Create("VehicleController")->AddComponent<VehicleController>();
    GameObject* board = GameObject::Create("Skateboard", &vehicles->transform());
    auto* wheel = GameObject::Create("Wheel", &board->transform())->AddComponent<VehicleWheel>();
    vehicles->currentVehicle.Reset(board->AddComponent<Vehicle>());
    // The frame wakes the new components before the launch uses them.
    Frames(1);

    ui->DismoutingBtnDown();
    EXPECT_FALSE(ui->propsBtn->activeSelf()) << "the pre-launch buttons hide while the button is held";
    ui->DismoutingBtnUp();
    EXPECT_EQ(GameManager::gameState, GameState::Playing);
    const float pushed = wheel->amount;
    // No frame passes between press and release, so the value comes from two steps: 2 * (1/60) *
    // 2, about 0.067.
    EXPECT_NEAR(pushed, 2 * Time::deltaTime() * 2, 1e-5f);
    // Guards the check above, which a zero frame time would satisfy with no push at all.
    EXPECT_GT(pushed, 0.06f);
    EXPECT_TRUE(ui->ejectBtn->activeSelf());
    EXPECT_FALSE(ui->useKitBtn->activeSelf()) << "no kit selected";
}

TEST_F(LaunchTest, HoldingRunsTheMeterAndTheResetButtonReplacesTheLaunchButton) {
    StartMenu();
    UIGamePlay* ui = LoadCourse();
    KitController::currentKit = KitType::C4;
    ui->DismoutingBtnDown();
    Frames(6);
    auto* image = Child(ui->dismoutBtn.Get(), "Image")->GetComponent<Image>();
    // Six frames of holding fill the image to 0.2.
    EXPECT_NEAR(image->fillAmount(), 6 * (1.0f / 60.0f) * 2, 1e-4f);

    ui->DismoutingBtnUp();
    EXPECT_FALSE(ui->dismoutBtn->activeSelf());
    EXPECT_TRUE(ui->useKitBtn->activeSelf());
    EXPECT_FALSE(ui->ejectBtn->activeSelf()) << "on foot";
    // 80 frames are 1.33 s, just short of the delay; the next 12 bring it to 1.53 s, just past it.
    Frames(80);
    EXPECT_FALSE(ui->resetBtn->activeSelf());
    Frames(12);
    EXPECT_TRUE(ui->resetBtn->activeSelf()) << "1.5 s after the launch";
}

} // namespace
} // namespace td::test
