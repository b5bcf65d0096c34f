/*
 * Checks how a run's score turns into coins, first through CoinsFor alone and then through a whole
 * run with a scripted ad. The score is divided by 35 and raised by the character's bonus; past the
 * cap a random part is added, so the run has to settle its amount once. That one figure then
 * passes from the gameplay screen to the summary's label, the player data and the save.
 */
#include "run/RunFixture.h"
#include "services/ScriptedServices.h"

#include "engine/core/Random.h"
#include "engine/io/FileIO.h"
#include "game/save/SaveSystem.h"

namespace td::test {
namespace {

TEST(CoinsTest, ScoreOver35PlusTheCharacterBonus) {
    struct Case {
        int score;
        CharacterType character;
        int coins;
    };
    // The division truncates before the bonus applies: 34 gives 0, so even a doubling bonus leaves
    // 0. 420000 / 35 is exactly 12000, which still earns no random part.
    const Case cases[] = {
        {3500, CharacterType::StickUgly, 100},   {3500, CharacterType::Stickman, 100},
        {3500, CharacterType::StickBoxer, 110},  {3500, CharacterType::StickPolice, 150},
        {3500, CharacterType::StickFBI, 200},    {3500, CharacterType::StickPirate, 130},
        {3500, CharacterType::StickSanta, 120},  {3500, CharacterType::StickAthlete, 125},
        {3500, CharacterType::Ironman, 100},     {34, CharacterType::StickFBI, 0},
        {35 * 7, CharacterType::StickAthlete, 8},  // 7 + trunc(1.75)
        {420000, CharacterType::StickUgly, 12000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIGamePlay::CoinsFor(c.score, c.character), c.coins) << c.score << " with " << int(c.character);
}

TEST(CoinsTest, AboveTheCapTheRunEarnsTheCapPlusARandomBonus) {
    // A fixed seed keeps the 2000 draws the same in each run of the test.
    Random::InitState(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        int coins = UIGamePlay::CoinsFor(420035, CharacterType::StickUgly);  // 12001 before the cap
        ASSERT_GE(coins, 12500);
        ASSERT_LE(coins, 14999);
        sawLow |= coins < 13000;
        sawHigh |= coins > 14500;
    }
    EXPECT_TRUE(sawLow && sawHigh) << "the bonus spans 500..2999";
}

using RunCoinsTest = RunTest;

TEST_F(RunCoinsTest, AboveTheCapTheSummaryShowsCreditsAndDoublesOneAmount) {
    ScriptedServices services = InstallScriptedServices();
    StartMenu();
    AddBridge();
    UIGamePlay* ui = LoadCourse();
    Random::InitState(11);

    GameManager::gameState = GameState::Playing;
    // 1000000 / 35 is 28571, over the cap, so a second draw could give another amount.
    ui->UpdateScore(1'000'000);
    EndRun(ui);
    const int coins = ui->GetCoin();
    ASSERT_GT(coins, UIGamePlay::kCoinCap);
    EXPECT_EQ(ui->GetCoin(), coins) << "settled once at the end of the run";
    EXPECT_EQ(gm()->playerData.coin, coins);
    auto* summary = UISumary::Instance();
    EXPECT_EQ(summary->coinEarnTxt->text(), std::to_string(coins)) << "the count-up ends on the credited amount";

    // The video pays two more amounts on top of the one already credited, three in all.
    summary->GetDoubleCoin();
    services.ads->CloseLast(true);
    Frames(1);
    EXPECT_EQ(gm()->playerData.coin, 3 * coins);
    EXPECT_FALSE(summary->WatchAdsBtn->activeSelf());
    EXPECT_EQ(gm()->playerData.AchievementInfo.NumberOfWatchVideo, 1);

    PlayerData saved = SaveSystem::LoadPlayer();
    EXPECT_EQ(saved.coin, 3 * coins) << "every credit is saved";
}

} // namespace
} // namespace td::test
