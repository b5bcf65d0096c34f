/*
 * Checks what the summary does when a run ends: it lists the score categories, credits coins,
 * advances the map's mission and now and then asks for a rating. The tests write scores straight
 * into the tally and the screen instead of playing, then call GameOver themselves or through
 * EndRun. Coins and missions live in the manager's data, which outlasts a reload of the course, so
 * a test with several cases either resets between them or counts on that.
 */
#include "run/RunFixture.h"

#include "game/ui/UIMainMenu.h"

namespace td::test {
namespace {

using SummaryTest = RunTest;

TEST_F(SummaryTest, ListsTheSixCategoriesCountingUpInTwoColumns) {
    StartMenu();
    UIGamePlay* ui = LoadCourse();
    GameManager::gameState = GameState::Playing;
    tally()->DamageScore = 4321;
    tally()->BoneBreakingScore = 900;
    tally()->AirTimeScore = 1000;
    tally()->FlipScore = 600;
    // The tally holds the parts and the screen the total, and setting one does not fill the other
    // here, so the sum is passed by hand.
    ui->UpdateScore(4321 + 900 + 1000 + 600);
    GameManager::gameState = GameState::GameOver;
    ui->GameOver();
    Frames(1);

    auto* summary = UISumary::Instance();
    GameObject* content = summary->Content.Get();
    ASSERT_EQ(summary->rowCount(), 6);
    // The hidden template stays first; the rows follow in their order.
    ASSERT_EQ(content->transform().children().size(), 7u);
    // 2.5 s, enough for the rows to finish counting and for the 1 s effect to go.
    Frames(150);
    const struct {
        const char* name;
        const char* score;
        bool shifted;
    } rows[] = {{"Damage Score:", "4321", true},       {"Bone Breaking Score:", "900", false},
                {"Air Time Score:", "1000", true},     {"Vehicle Breaking Score:", "0", false},
                {"Flip Score:", "600", true},          {"Dismember Score:", "0", false}};
    for (size_t i = 0; i < 6; ++i) {
        // Index 0 is the hidden template, so row i is child i + 1.
        GameObject* row = content->transform().children()[i + 1]->gameObject();
        EXPECT_TRUE(row->activeSelf());
        EXPECT_EQ(Child(row, "nameScoreTxt")->GetComponent<Text>()->text(), rows[i].name);
        EXPECT_EQ(Child(row, "ScoreTxt")->GetComponent<Text>()->text(), rows[i].score);
        float x = Child(row, "ScoreTxt")->GetComponent<RectTransform>()->anchoredPosition().x;
        EXPECT_FLOAT_EQ(x, rows[i].shifted ? -UISumary::kShiftLeft : 0.0f) << rows[i].name;
    }
    EXPECT_FALSE(summary->fxGameOver->activeSelf()) << "the effect goes after 1 s";
}

TEST_F(SummaryTest, CreditsTheRunsCoinsWhenShownAndTwiceMoreForTheVideo) {
    GameManager::MapNumber = 3;
    StartMenu();
    UIGamePlay* ui = LoadCourse();
    std::function<void()> done;
    // Keeps the success callback instead of showing a video; calling it later stands for a video
    // watched to the end.
    RunSeams::Services_ShowRewarded = [&](std::function<void()> d, std::function<void()>) { done = d; };
    GameManager::gameState = GameState::Playing;
    ui->UpdateScore(7000);
    GameManager::gameState = GameState::GameOver;
    // Called directly because EndRun would let frames pass, and the credit has to be there before
    // any do. 7000 / 35 is 200, and the video adds 400.
    ui->GameOver();
    EXPECT_EQ(gm()->playerData.coin, 200) << "credited at once, before the count-up";
    EXPECT_EQ(gm()->playerData.AchievementInfo.TotalEarnCoin, 200);
    EXPECT_EQ(gm()->playerData.dailyMission.CoinEarn, 200);
    UISumary::Instance()->GetDoubleCoin();
    done();
    EXPECT_EQ(gm()->playerData.coin, 600);
}

TEST_F(SummaryTest, ACustomMapCreditsNothingAndHidesTheCoinRow) {
    GameManager::MapNumber = 20;
    GameManager* manager = StartMenu();
    manager->isPlayEditor = true;
    UIGamePlay* ui = LoadCourse();
    GameManager::gameState = GameState::Playing;
    // On a normal map this score would pay 200 coins.
    ui->UpdateScore(7000);
    EndRun(ui);
    EXPECT_EQ(gm()->playerData.coin, 0);
    EXPECT_FALSE(UISumary::Instance()->coinEarnTxt->transform().parent()->gameObject()->activeSelf());
}

TEST_F(SummaryTest, MapMissionStepByMap) {
    struct Case {
        int map;
        int flipScore;
        int current;       // the mission's value when its check runs
        int dismountTime;  // runs counted
        bool complete;     // the check that follows completes the mission
    };
    // Map 6 counts flips, one for each 300 points: 1200 gives 4 and 3000 gives 10, which completes
    // it. Map 2 ignores the same flip score, and map 0 completes with a value of 0.
    const Case cases[] = {{6, 1200, 4, 1, false}, {6, 3000, 10, 1, true}, {2, 1200, 0, 1, false},
                          {5, 0, 0, 1, false},    {0, 0, 0, 1, true},     {9, 1200, 0, 0, false}};
    for (const Case& c : cases) {
        Reset();
        GameManager::MapNumber = c.map;
        StartMenu();
        std::vector<MissionMap>& missions = AddMapMissions();
        UIGamePlay* ui = LoadCourse();
        tally()->FlipScore = c.flipScore;
        EndRun(ui, 0.1f);
        // Missions are indexed by map number from 0 to 6. Map 9 has none, so for it only the loop
        // below applies.
        if (c.map <= 6) {
            const MissionMap& m = missions[size_t(c.map)];
            EXPECT_EQ(m.current, c.current) << "map " << c.map;
            EXPECT_EQ(m.dismountTime, c.dismountTime) << "map " << c.map;
            EXPECT_EQ(m.IsComplete, c.complete) << "map " << c.map;
        }
        for (const MissionMap& m : missions) {
            if (m.mapNum != c.map) {
                EXPECT_EQ(m.dismountTime, 0) << "map " << c.map << " touches only its mission";
            }
        }
    }
}

TEST_F(SummaryTest, EveryFifthSummaryAsksForARating) {
    StartMenu();
    GameObject* rating = UIMainMenu::Instance()->UIRating.Get();
    int shown = 0;
    for (int run = 1; run <= 10; ++run) {
        UIGamePlay* ui = LoadCourse();
        EndRun(ui, 0.1f);
        // The counter belongs to the manager, so it keeps growing while the course is unloaded and
        // loaded again.
        EXPECT_EQ(gm()->TimeToRate, run);
        if (rating->activeSelf()) {
            EXPECT_EQ(run % 5, 0) << "run " << run;
            ++shown;
            // Hidden again by hand, or the panel would still be showing on the next run and count
            // twice.
            rating->SetActive(false);
        }
        SceneManager::UnloadSceneAsync(1);
        Frames(2);
    }
    // Runs 5 and 10. The check in the loop only sees a panel that is shown, so this count is what
    // catches a missed one.
    EXPECT_EQ(shown, 2);
}

} // namespace
} // namespace td::test
