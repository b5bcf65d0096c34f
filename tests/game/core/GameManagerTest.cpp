/*
 * Takes the game manager through starts, restarts and timed frames and checks what it leaves in
 * the player data, the preferences, the sky and the gravity. Tests that need a known player write
 * a save first, because the manager reads it while StartGame() loads the menu scene. Restart()
 * then forgets memory but keeps the files, which shows what was really saved. Frames() moves the
 * engine's time, on which the online minutes and the delayed progress check depend. The timer's
 * minute format and the assets folder are checked without any scene.
 */
#include "core/GameFixture.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/io/FileIO.h"
#include "engine/render/Sky.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/core/AssetsFolder.h"
#include "game/core/GravityControll.h"
#include "game/core/LevelLoader.h"
#include "game/core/Timer.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/MissionManager.h"
#include "game/ui/UIPopup.h"
#include "game/save/SaveSystem.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace td::test {
namespace {

using GameManagerTest = GameTest;

TEST_F(GameManagerTest, FirstStartSetsUpANewPlayer) {
    LogCapture log;
    GameManager* gm = StartGame();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(log.Count("Save file not found in " + SaveSystem::SavePath()), 1);
    for (const LogLine& line : log.Lines())
        EXPECT_NE(line.level, LogLevel::Error) << "a first start is no error: " << line.text;
    EXPECT_EQ(GameManager::gameState, GameState::Menu);
    EXPECT_EQ(PlayerPrefs::GetInt("Rated", -1), 0);
    EXPECT_EQ(gm->playerData.coin, 0);
    EXPECT_EQ(gm->playerData.dailyMission.currentDay, kToday);
    EXPECT_GE(gm->playerData.ListMapEditor.size(), 3u) << "the built-in custom maps are seeded";
    EXPECT_FALSE(FileExists(SaveSystem::SavePath())) << "nothing is written before the first save";
}

TEST_F(GameManagerTest, CustomMapsAreSeededOnlyIntoAnEmptyList) {
    PlayerData saved;
    // One map of the player's own, under id 7. With the list not empty the built-in maps must stay
    // out, so the size remains 1.
    saved.ListMapEditor.emplace_back(7, "Mine", 120, std::vector<MapEditor::ObjectPos>{});
    ASSERT_TRUE(SaveSystem::SavePlayer(saved));
    ASSERT_EQ(StartGame()->playerData.ListMapEditor.size(), 1u);
    EXPECT_EQ(GameManager::Instance()->playerData.ListMapEditor[0].nameMap, "Mine");

    // Deleting the last custom map brings the built-in ones back at the next start.
    GameManager::Instance()->playerData.RemoveMapEditor(7);
    // Writes the now empty list to disk, as Restart() drops what is in memory; the next start then
    // finds nothing and seeds again.
    GameManager::Instance()->SaveGame();
    Restart();
    EXPECT_GE(StartGame()->playerData.ListMapEditor.size(), 3u);
}

TEST_F(GameManagerTest, ANewDayClearsTheDailyCountersAndPicksNewMissions) {
    PlayerData saved;
    // The save is dated 9 while the test day is 10, and that difference is what sets off the
    // reset.
    saved.dailyMission.currentDay = kToday - 1;
    saved.dailyMission.CoinEarn = 500;
    saved.dailyMission.FlipTime = 3;
    saved.dailyMission.missionComplete = 2;
    saved.ListMission.emplace_back(1, missionName::FlipTime, 3, 5, 100, "Do 5 flips", false, false);
    ASSERT_TRUE(SaveSystem::SavePlayer(saved));
    LogCapture log;
    GameManager* gm = StartGame([] { GameObject::Create("MissionManager")->AddComponent<MissionManager>(); });
    EXPECT_EQ(log.Count("reset"), 1);
    EXPECT_EQ(gm->playerData.dailyMission.currentDay, kToday);
    EXPECT_EQ(gm->playerData.dailyMission.CoinEarn, 0);
    EXPECT_EQ(gm->playerData.dailyMission.FlipTime, 0);
    EXPECT_EQ(gm->playerData.dailyMission.missionComplete, 0);
    Frames(1);
    ASSERT_EQ(gm->playerData.ListMission.size(), 5u) << "the missions manager picks into the player's own list";
    for (const MissionInfo& m : gm->playerData.ListMission) EXPECT_EQ(m.current, 0) << m.title;

    // The same day again keeps them.
    gm->playerData.dailyMission.CoinEarn = 40;
    gm->SaveGame();
    Restart();
    LogCapture again;
    EXPECT_EQ(StartGame()->playerData.dailyMission.CoinEarn, 40);
    EXPECT_EQ(again.Count("reset"), 0);
}

struct OnlineCase {
    float seconds;
    int minutesAdded;
};

class OnlineTimeTest : public GameTest, public ::testing::WithParamInterface<OnlineCase> {};

TEST_P(OnlineTimeTest, AddsWholeMinutesAndSaves) {
    GameManager* gm = StartGame();
    // Sets the starting mark, so that the difference taken below covers just the frames run here.
    gm->UpdateOnlineTime();
    int before = gm->playerData.dailyMission.OnlineTime;
    float from = gm->timeOnline;
    // Steps of 0.25 s are exact in binary, so the sum does not drift: 59 s is 236 frames. The
    // added 0.5 rounds the count to the nearest whole number.
    int frames = int(GetParam().seconds / 0.25f + 0.5f);
    Frames(frames, 0.25f);
    gm->UpdateOnlineTime();
    EXPECT_EQ(gm->playerData.dailyMission.OnlineTime - before, GetParam().minutesAdded);
    // The mark moves to the present time, not to the last full minute: after 125 s two minutes are
    // added and the remaining 5 s are dropped.
    EXPECT_FLOAT_EQ(gm->timeOnline, Time::time());
    EXPECT_NEAR(gm->timeOnline - from, GetParam().seconds, 1e-3f);
    EXPECT_TRUE(FileExists(SaveSystem::SavePath()));
}

INSTANTIATE_TEST_SUITE_P(Cases, OnlineTimeTest,
                         ::testing::Values(OnlineCase{59, 0}, OnlineCase{60, 1}, OnlineCase{125, 2}));

TEST_F(GameManagerTest, RatingPromptEveryFifthSummaryUntilRated) {
    UIMainMenu* menu = nullptr;
    GameManager* gm = StartGame([&] { menu = AddMenu(); });
    GameObject* panel = menu->UIRating.Get();
    std::vector<int> shownAt;
    // Calls UpdateRated() once per summary and notes when the panel shows. The panel is hidden
    // again after each call; otherwise one prompt would be counted for the later summaries too.
    auto summaries = [&](int from, int to) {
        for (int summary = from; summary <= to; ++summary) {
            gm->UpdateRated();
            if (panel->activeSelf()) shownAt.push_back(summary);
            panel->SetActive(false);
        }
    };
    summaries(1, 15);
    EXPECT_EQ(shownAt, (std::vector<int>{5, 10, 15}));

    panel->SetActive(true);
    gm->RateBtn();
    EXPECT_EQ(PlayerPrefs::GetInt("Rated"), 1);
    EXPECT_FALSE(panel->activeSelf()) << "rating hides the panel";
    shownAt.clear();
    // Summaries 20, 25 and 30 fall in this span and would have prompted, had the rating not been
    // stored.
    summaries(16, 30);
    EXPECT_TRUE(shownAt.empty());
}

TEST_F(GameManagerTest, SkyTables) {
    // The tables are repeated here by value, so a changed sky in the game has to be changed here
    // too. Map 13 is the one with sky 0, which the checks below use as the state that must be
    // kept.
    const int mapSky[20] = {2, 1, 5, 1, 2, 1, 5, 1, 4, 5, 5, 5, 6, 0, 4, 8, 4, 7, 3, 7};
    for (int map = 0; map < 20; ++map) EXPECT_EQ(GameManager::SkyIndexForMap(map), mapSky[map]) << "map " << map;
    const int editorSky[6] = {1, 2, 3, 6, 7, 8};
    for (int choice = 0; choice < 6; ++choice)
        EXPECT_EQ(GameManager::SkyIndexForEditor(choice), editorSky[choice]) << "choice " << choice;

    GameManager* gm = StartGame();
    gm->SetSkybox(13);
    EXPECT_EQ(gm->currentSky(), 0);
    EXPECT_EQ(RenderSettings::skybox(), Sky::Get(0));
    // 20 and -1 are outside both tables. 6 is tried apart below, as it is a valid map number but
    // one past the editor's last choice.
    for (int outside : {20, -1}) {
        gm->SetSkybox(outside);
        gm->SetSkyboxEditorMode(outside);
    }
    gm->SetSkyboxEditorMode(6);
    EXPECT_EQ(gm->currentSky(), 0) << "numbers outside the tables leave the sky unchanged";
    EXPECT_EQ(RenderSettings::skybox(), Sky::Get(0));
    gm->SetSkyboxEditorMode(3);
    EXPECT_EQ(RenderSettings::skybox(), Sky::Get(6));
}

TEST_F(GameManagerTest, Gravity) {
    GameManager* gm = StartGame();
    // The value is doubled and added to -9.81: -2 gives -13.81, 0 gives -9.81 and 1 gives -7.81.
    for (auto [v, y] : {std::pair{-2.0f, -13.81f}, std::pair{0.0f, -9.81f}, std::pair{1.0f, -7.81f}}) {
        gm->SetGravity(v);
        EXPECT_EQ(Physics::gravity().x, 0.0f);
        EXPECT_FLOAT_EQ(Physics::gravity().y, y) << v;
        EXPECT_EQ(Physics::gravity().z, 0.0f);
    }
    auto* control = GameObject::Create("Moon")->AddComponent<GravityControll>();
    control->gravityValue = -1.62f;
    Frames(1);
    EXPECT_FLOAT_EQ(Physics::gravity().y, -1.62f) << "a scene's own gravity applies when it starts";
}

TEST_F(GameManagerTest, ProgressCheckRunsOneSecondAfterStart) {
    GameManager* gm = StartGame([] {
        GameObject::Create("MissionManager")->AddComponent<MissionManager>();
        GameObject::Create("AchievementManager")->AddComponent<AchievementManager>();
    });
    Frames(1);  // runs Start: the managers check at once, the game manager 1 s later
    PlayerData& data = gm->playerData;
    // Raised after the first frame, when the managers have already made their own check, so that
    // just the delayed one can complete anything.
    data.dailyMission.DismoutingTime = 100;
    data.AchievementInfo.NumberOfDismout = 100;
    auto completed = [&] {
        bool mission = std::any_of(data.ListMission.begin(), data.ListMission.end(),
                                   [](const MissionInfo& m) { return m.IsCompleted; });
        bool achievement = std::any_of(data.ListAchievement.begin(), data.ListAchievement.end(),
                                       [](const Achievement& a) { return a.IsCompleted; });
        return std::pair{mission, achievement};
    };
    Frames(54);  // 0.9 s after Start nothing has happened yet
    EXPECT_EQ(completed(), std::pair(false, false));
    // Makes 64 frames in all, about 1.07 s, which is past the delay.
    Frames(10);
    EXPECT_EQ(completed(), std::pair(true, true));
}

TEST_F(GameManagerTest, ResetBtnCancelsThePendingCheckAndReloadsTheCourse) {
    int courseBuilds = 0;
    SceneManager::Register(1, "Course", [&] { ++courseBuilds; });
    GameManager* gm = StartGame([] {
        AddMenu();
        GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        GameObject::Create("UIPopup")->AddComponent<UIPopup>();
        GameObject::Create("MissionManager")->AddComponent<MissionManager>();
    });
    // Map 0's mission is unfinished and map 1's finished, so the reset has to clear one tutorial
    // key and keep the other.
    gm->playerData.ListMissionMap = {{0, "q", "r", 0, 0, 0, false}, {1, "q", "r", 0, 0, 0, true}};
    PlayerPrefs::SetInt("Map0", 1);
    PlayerPrefs::SetInt("Map1", 1);
    // 70 frames, about 1.17 s, let the check from the start go by; otherwise it could be mistaken
    // for the one cancelled below.
    Frames(70);
    SceneManager::LoadScene(1);
    ASSERT_EQ(courseBuilds, 1);

    // Enough to complete a mission if the check ran, as the test above shows; without it the
    // cancelling would prove nothing.
    gm->playerData.dailyMission.DismoutingTime = 100;
    GameManager::gameState = GameState::GameOver;
    gm->CheckMissionAndAchievement();
    // Half a second in, the check is still waiting when ResetBtn() comes. The 60 frames after it
    // reach 1.5 s, well past the time it was due.
    Frames(30);
    gm->ResetBtn();
    EXPECT_EQ(GameManager::gameState, GameState::Menu);
    EXPECT_FALSE(PlayerPrefs::HasKey("Map0")) << "an unfinished map mission replays its tutorial";
    EXPECT_TRUE(PlayerPrefs::HasKey("Map1"));
    Frames(60);
    for (const MissionInfo& m : gm->playerData.ListMission)
        EXPECT_FALSE(m.IsCompleted) << "the pending check is cancelled: " << m.title;
    EXPECT_EQ(courseBuilds, 2) << "the course scene is loaded again";
    EXPECT_TRUE(SceneManager::IsSceneLoaded(1));
}

TEST_F(GameManagerTest, OpenUIShopShowsThePanel) {
    GameManager* gm = StartGame();
    GameObject* shop = GameObject::Create("UIShop");
    shop->SetActive(false);
    gm->UIShop = shop;
    gm->OpenUIShop();
    EXPECT_TRUE(shop->activeSelf());
}

// The label drops fractions, so 9.7 reads as 9. At 5 and 9.7 s the minutes take two digits, 00:05,
// but at 15 s just one, 0:15; 615 s is 10 minutes and 15 seconds.
struct MinuteCase {
    float seconds;
    const char* label;
};

class TimerMinuteTest : public ::testing::TestWithParam<MinuteCase> {};

TEST_P(TimerMinuteTest, Format) { EXPECT_EQ(Timer::FormatMinute(GetParam().seconds), GetParam().label); }

INSTANTIATE_TEST_SUITE_P(Cases, TimerMinuteTest,
                         ::testing::Values(MinuteCase{5, "00:05"}, MinuteCase{9.7f, "00:09"}, MinuteCase{15, "0:15"},
                                           MinuteCase{59.9f, "0:59"}, MinuteCase{65, "1:05"},
                                           MinuteCase{240, "4:00"}, MinuteCase{600, "10:00"},
                                           MinuteCase{615, "10:15"}));

TEST_F(GameManagerTest, DisplayTimeSecondShowsWholeSecondsAndTicks) {
    // 67.2 shows as 7 and not 67, and the fraction is cut off, so 0.4 becomes 0.
    EXPECT_EQ(Timer::FormatSecond(67.2f), "7");
    EXPECT_EQ(Timer::FormatSecond(0.4f), "0");
    Audio::Init(true);
    StartGame([] {
        std::vector<int16_t> samples(2205, int16_t(1000));
        auto* audio = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        audio->audioClips = {std::make_shared<AudioClip>("UI_TimeCountDown", 22050, std::move(samples))};
    });
    Text* label = DefaultControls::CreateText(nullptr, "TimerTxt", "", {200, 80})->GetComponent<Text>();
    Timer timer;
    timer.DisplayTimeSecond(3.4f, label);
    EXPECT_EQ(label->text(), "3");
    // No frame has run since the call, so the short clip can't have ended yet.
    EXPECT_TRUE(AudioManager::Instance()->GetSource(soundType::UI_TimeCountDown)->isPlaying());
    timer.DisplayTimeMinute(65, label);
    EXPECT_EQ(label->text(), "1:05");
}

TEST(AssetsFolderTest, TheEnvironmentOverridesTheSourceTree) {
    EXPECT_TRUE(std::filesystem::is_directory(AssetsFolder::Path() + "/custommaps"));
    ::setenv("TUMBLEDOWN_ASSETS_DIR", "/opt/td-assets", 1);
    // Path() was already called above, before the variable was set here, so this also shows that
    // the environment is read again and not remembered. The variable is removed afterwards, or
    // later tests in the same process would look for their assets in the wrong place.
    EXPECT_EQ(AssetsFolder::File("custommaps/a.json"), "/opt/td-assets/custommaps/a.json");
    ::unsetenv("TUMBLEDOWN_ASSETS_DIR");
}

} // namespace
} // namespace td::test
