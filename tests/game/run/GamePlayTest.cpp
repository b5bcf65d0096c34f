/*
 * Follows the gameplay screen through a run: the score, the buttons shown at each stage, and what
 * is recorded at the end. Tests drive it by calling the button handlers and EndRun directly, then
 * read the screen, the player data and the save. Kit and vehicle are static choices, set before
 * the launch because they decide which buttons appear.
 */
#include "run/RunFixture.h"

#include "engine/io/FileIO.h"
#include "game/kits/KitController.h"
#include "game/save/SaveSystem.h"

namespace td::test {
namespace {

using GamePlayTest = RunTest;

TEST_F(GamePlayTest, TheEndOfTheRunRecordsItAndOpensTheSummary) {
    GameManager::MapNumber = 1;
    StartMenu();
    UIGamePlay* ui = LoadCourse();
    EXPECT_EQ(ui->ScoreTxt->text(), "0");
    EXPECT_EQ(ui->BestScoreTxt->text(), "0");
    EXPECT_TRUE(ui->MenuObBtn->activeSelf());
    GameManager::gameState = GameState::Playing;
    // Scores add up: 2500 + 1300 gives the 3800 that becomes the map's best and pays 108 coins.
    ui->UpdateScore(2500);
    ui->UpdateScore(1300);
    EXPECT_EQ(ui->ScoreTxt->text(), "3800");
    ui->DisplayTimer(2.7f);
    EXPECT_TRUE(ui->TimerTxt->gameObject()->activeSelf());
    EXPECT_EQ(ui->TimerTxt->text(), "2");

    EndRun(ui);
    EXPECT_FALSE(ui->MenuObBtn->activeSelf()) << "the menu button goes once the run ends";
    EXPECT_FALSE(ui->TimerTxt->gameObject()->activeSelf());
    EXPECT_TRUE(ui->UISummary->activeSelf());
    const PlayerData& data = gm()->playerData;
    EXPECT_EQ(data.AchievementInfo.NumberOfDismout, 1);
    EXPECT_EQ(data.dailyMission.DismoutingTime, 1);
    EXPECT_EQ(data.GetBestScore(1), 3800);
    // Loading again shows that the record reached the save and not just the manager's copy in
    // memory.
    PlayerData saved = SaveSystem::LoadPlayer();
    EXPECT_EQ(saved.GetBestScore(1), 3800);
    EXPECT_EQ(saved.coin, 3800 / 35);
    EXPECT_EQ(saved.AchievementInfo.NumberOfDismout, 1);

    // The next run shows the best from the start and keeps it for the whole run.
    SceneManager::UnloadSceneAsync(1);
    // The unload is asynchronous, so frames have to pass before the course is loaded again.
    Frames(2);
    GameManager::gameState = GameState::Menu;
    ui = LoadCourse();
    EXPECT_EQ(ui->BestScoreTxt->text(), "3800");
    EXPECT_EQ(ui->ScoreTxt->text(), "0");
}

// The summary takes over from the in-run buttons: they go when it opens and the reset button
// does not come back after it, however soon after the launch the run ends.
TEST_F(GamePlayTest, TheInRunButtonsGoWhenTheSummaryOpens) {
    for (float endAfter : {3.0f, 0.5f}) {
        SCOPED_TRACE(endAfter);
        Reset();
        StartMenu();
        UIGamePlay* ui = LoadCourse();
        // A vehicle brings up the eject button and a kit the use-kit button, so both are there for
        // the summary to hide.
        VehicleController::VehicleType = VehicleType::Motorbike;
        KitController::currentKit = KitType::C4;
        ui->DismoutingBtnDown();
        ui->DismoutingBtnUp();
        // 3 s is past the reset delay and 0.5 s is before it. In the second case the delay runs
        // out during EndRun's 3.5 s, when the summary is already open, and the button must stay
        // hidden.
        Frames(int(endAfter * 60));
        EXPECT_EQ(ui->resetBtn->activeSelf(), endAfter > UIGamePlay::kResetDelay);
        EXPECT_TRUE(ui->ejectBtn->activeSelf());
        EndRun(ui);
        EXPECT_TRUE(ui->UISummary->activeSelf());
        for (GameObject* button : {ui->resetBtn.Get(), ui->ejectBtn.Get(), ui->useKitBtn.Get()})
            EXPECT_FALSE(button->activeSelf()) << button->name();
    }
}

TEST_F(GamePlayTest, TheKitButtonLastsThreePressesWithThePinWheelAndOneOtherwise) {
    for (KitType kit : {KitType::PinWheel, KitType::C4, KitType::Missile}) {
        Reset();
        StartMenu();
        UIGamePlay* ui = LoadCourse();
        KitController::currentKit = kit;
        ui->DismoutingBtnDown();
        ui->DismoutingBtnUp();
        int presses = 0;
        // The limit of 5 makes a button that never goes away fail the count below instead of
        // looping forever.
        while (ui->useKitBtn->activeSelf() && presses < 5) {
            ui->UseKitBtn();
            ++presses;
        }
        EXPECT_EQ(presses, kit == KitType::PinWheel ? 3 : 1) << int(kit);
        EXPECT_EQ(gm()->playerData.dailyMission.UseKitTime, presses) << "every press counts";
    }
}

TEST_F(GamePlayTest, PreLaunchButtonsTintTogether) {
    StartMenu();
    UIGamePlay* ui = LoadCourse();
    // The fixture's buttons are bare objects, so each gets the image that the tint is written to.
    for (GameObject* b : {ui->propsBtn.Get(), ui->changePoseBtn.Get(), ui->characterBtn.Get(),
                          ui->vehicleBtn.Get(), ui->kitBtn.Get()})
        b->AddComponent<Image>();
    ui->SetColorBtn(0.4f);
    // The tint sets all four channels, alpha included.
    EXPECT_EQ(ui->kitBtn->GetComponent<Image>()->color, Vec4(0.4f));
    ui->SetColorBtn(1.0f);
    EXPECT_EQ(ui->propsBtn->GetComponent<Image>()->color, Vec4(1.0f));
}

} // namespace
} // namespace td::test
