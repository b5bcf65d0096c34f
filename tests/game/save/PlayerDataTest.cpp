/*
 * Exercises the rules PlayerData keeps in memory: coins, unlocks, lifetime and daily counters,
 * best scores and custom maps. The first tests need only a PlayerData value, while those on
 * ScoreTest start the game because scores also reach the sound manager, the map builder and the
 * save file. The state that links the parts is the player itself: its achievement counters also
 * write into its daily mission, and the manager's isPlayEditor decides which table of best scores
 * is used.
 */
#include "core/GameFixture.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/io/FileIO.h"
#include "game/audio/AudioManager.h"
#include "game/save/SaveSystem.h"

#include <climits>
#include <functional>
#include <utility>

namespace td::test {
namespace {

TEST(PlayerDataTest, ANewPlayerHasNothing) {
    PlayerData d;
    EXPECT_EQ(d.coin, 0);
    EXPECT_EQ(d.DailyLogin, 0);
    EXPECT_TRUE(d.ListCharacter.empty() && d.ListKit.empty() && d.ListTrap.empty() && d.listVehicle.empty());
    EXPECT_TRUE(d.ListHighScore.empty() && d.ListAchievement.empty() && d.ListMission.empty() && d.ListMap.empty());
    EXPECT_TRUE(d.ListMissionMap.empty() && d.ListMapEditor.empty() && d.ListMapPlayed.empty());
    EXPECT_EQ(d.AchievementInfo, AchievementInfo());
    EXPECT_EQ(d.dailyMission, DailyMission());
}

TEST(PlayerDataTest, UpdateCoinCountsOnlyGainsAsEarnings) {
    struct Case {
        int amount, coin, earned;
    };
    // Spending 500 leaves the day's earnings at 100, gaining 500 raises them to 600, and 0 changes
    // neither value.
    for (Case c : {Case{-500, 500, 100}, Case{500, 1500, 600}, Case{0, 1000, 100}}) {
        PlayerData d;
        d.coin = 1000;
        d.dailyMission.CoinEarn = 100;
        d.UpdateCoin(c.amount);
        EXPECT_EQ(d.coin, c.coin) << c.amount;
        EXPECT_EQ(d.dailyMission.CoinEarn, c.earned) << c.amount;
    }
}

TEST(PlayerDataTest, SelectCharacterFallsBackToStickUglyUntilUnlocked) {
    PlayerData d;
    d.ListCharacter = {{CharacterType::StickUgly, "StickUgly", true}, {CharacterType::StickSanta, "Stick Santa", false}};
    // The entry exists but is locked, so the fallback is returned. The next line covers a type
    // with no entry at all, which must give the same answer and not fail.
    EXPECT_EQ(d.SelectCharacter(CharacterType::StickSanta), CharacterType::StickUgly);
    EXPECT_EQ(d.SelectCharacter(CharacterType::Ironman), CharacterType::StickUgly) << "not in the list";
    d.UnlockCharacterData(CharacterType::StickSanta);
    EXPECT_EQ(d.SelectCharacter(CharacterType::StickSanta), CharacterType::StickSanta);
}

TEST(PlayerDataTest, UnlocksTakeTheFirstMatchingEntry) {
    PlayerData d;
    // Map 4 is listed twice on purpose: the unlock stops at the first match, so index 1 changes
    // and index 2 stays locked.
    d.ListMap = {{0, true}, {4, false}, {4, false}};
    d.ListTrap = {{TrapType::TNT, "TNT", false}};
    d.ListKit = {{KitType::C4, "C4", false}};
    d.listVehicle = {{"Scoocter", VehicleType::Scoocter, false, false}};
    d.UnlockMapData(4);
    d.UnlockTrapData(TrapType::TNT);
    d.UnlockKitData(KitType::C4);
    d.UnlockVehicleData(VehicleType::Scoocter);
    d.UnlockVehicleData(VehicleType::JeepCar);  // no entry: nothing happens
    EXPECT_TRUE(d.ListMap[1].IsUnlock);
    EXPECT_FALSE(d.ListMap[2].IsUnlock);
    EXPECT_TRUE(d.ListTrap[0].IsUnlock && d.ListKit[0].IsUnlock && d.listVehicle[0].IsUnlock);
}

TEST(PlayerDataTest, ListMapPlayedHoldsEachMapOnce) {
    PlayerData d;
    // Repeats of 3 and 0 are ignored, and the remaining numbers keep the order in which they were
    // first played.
    for (int map : {3, 0, 3, 7, 0}) d.UpdateListMapPlayer(map);
    EXPECT_EQ(d.ListMapPlayed, (std::vector<int>{3, 0, 7}));
    EXPECT_EQ(d.GetListMapPlayer(), 3);
}

TEST(PlayerDataTest, LifetimeCountersCountWholeSteps) {
    PlayerData d;
    // A flip is a whole step of 300, so 899 counts 2 and the rest of 299 adds nothing. The
    // negative amount must not take one back, or the total below would be 1. Air time and vehicle
    // parts use steps of 500: 499 counts 0, 1000 counts 2 and 1500 counts 3.
    d.AchievementInfo.UpdateNumberOfFlip(899);
    d.AchievementInfo.UpdateNumberOfFlip(-300);
    d.AchievementInfo.UpdateTotalTimeOnAir(499);
    d.AchievementInfo.UpdateTotalTimeOnAir(1000);
    d.AchievementInfo.UpdateNumberOfBreakVehiclePart(1500);
    d.AchievementInfo.UpdateNumberOfBreakVehiclePart(0);
    EXPECT_EQ(d.AchievementInfo.NumberOfFlip, 2);
    EXPECT_EQ(d.dailyMission.FlipTime, 2) << "flips also count for today";
    EXPECT_EQ(d.AchievementInfo.TotalTimeOnAir, 2);
    EXPECT_EQ(d.AchievementInfo.NumberOfBreakVehiclePart, 3);

    // A copy counts into its own day, never into the original's.
    PlayerData copy = d;
    // The achievement counters reach the daily mission of the player they belong to. After a copy
    // they must reach the copy's day, so its count goes to 3 while the original stays at 2.
    copy.AchievementInfo.UpdateNumberOfFlip(300);
    EXPECT_EQ(copy.dailyMission.FlipTime, 3);
    EXPECT_EQ(d.dailyMission.FlipTime, 2);
    // Resetting the day also clears the owner's ListMission, so this reset comes before the entry
    // is added. After the assignment, resetting d must empty d's list and leave the one entry in
    // copy, which shows that assignment keeps each day tied to its own player.
    copy.dailyMission.ResetDailyMission();
    copy.ListMission.emplace_back();
    d = copy;
    d.dailyMission.ResetDailyMission();
    EXPECT_TRUE(d.ListMission.empty());
    EXPECT_EQ(copy.ListMission.size(), 1u);
}

TEST(PlayerDataTest, CoinsAndCountersStopAtThe32BitLimits) {
    // Each case sets a counter close to its limit with start, pushes it over through the public
    // method in add, and fetches the result with read.
    struct Case {
        const char* name;
        std::function<void(PlayerData&)> start, add;
        std::function<int(const PlayerData&)> read;
        int expected;
    };
    // The sums must stop at the limit instead of wrapping: 2147483600 + 90 would pass INT_MAX by
    // 43, and INT_MIN + 10 - 90 would fall 80 below INT_MIN. For flips, 3000 is 10 whole steps on
    // top of INT_MAX - 1, and both the lifetime and the daily counter have to hold.
    const Case cases[] = {
        {"coin up", [](PlayerData& d) { d.coin = 2147483600; }, [](PlayerData& d) { d.UpdateCoin(90); },
         [](const PlayerData& d) { return d.coin; }, INT_MAX},
        {"coin down", [](PlayerData& d) { d.coin = INT_MIN + 10; }, [](PlayerData& d) { d.UpdateCoin(-90); },
         [](const PlayerData& d) { return d.coin; }, INT_MIN},
        {"coins earned today", [](PlayerData& d) { d.dailyMission.CoinEarn = INT_MAX - 1; },
         [](PlayerData& d) { d.UpdateCoin(90); }, [](const PlayerData& d) { return d.dailyMission.CoinEarn; }, INT_MAX},
        {"air time", [](PlayerData& d) { d.AchievementInfo.TotalTimeOnAir = INT_MAX; },
         [](PlayerData& d) { d.AchievementInfo.UpdateTotalTimeOnAir(INT_MAX); },
         [](const PlayerData& d) { return d.AchievementInfo.TotalTimeOnAir; }, INT_MAX},
        {"flips", [](PlayerData& d) { d.AchievementInfo.NumberOfFlip = INT_MAX - 1; },
         [](PlayerData& d) { d.AchievementInfo.UpdateNumberOfFlip(3000); },
         [](const PlayerData& d) { return d.AchievementInfo.NumberOfFlip; }, INT_MAX},
        {"flips today", [](PlayerData& d) { d.dailyMission.FlipTime = INT_MAX - 1; },
         [](PlayerData& d) { d.AchievementInfo.UpdateNumberOfFlip(3000); },
         [](const PlayerData& d) { return d.dailyMission.FlipTime; }, INT_MAX},
        {"vehicle parts", [](PlayerData& d) { d.AchievementInfo.NumberOfBreakVehiclePart = INT_MAX; },
         [](PlayerData& d) { d.AchievementInfo.UpdateNumberOfBreakVehiclePart(5000); },
         [](const PlayerData& d) { return d.AchievementInfo.NumberOfBreakVehiclePart; }, INT_MAX},
        {"online minutes", [](PlayerData& d) { d.dailyMission.OnlineTime = INT_MAX - 1; },
         [](PlayerData& d) { d.dailyMission.UpdateOnlineTime(600); },
         [](const PlayerData& d) { return d.dailyMission.OnlineTime; }, INT_MAX},
    };
    for (const Case& c : cases) {
        // A fresh player for each case keeps one case's extreme values out of the next.
        PlayerData d;
        c.start(d);
        c.add(d);
        EXPECT_EQ(c.read(d), c.expected) << c.name;
    }
}

TEST(PlayerDataTest, DailyCountersByKind) {
    PlayerData d;
    // The values are distinct so that a lookup returning the wrong counter is noticed. The
    // seventh, 17, is the day, which Reset keeps, while the eighth is cleared with the counters.
    d.dailyMission = {1, 2, 3, 4, 5, 6, 17, 2, {}};
    // The last two kinds have no counter to look up and read as 0, including 42, which is not a
    // listed kind.
    const std::pair<missionName, int> cases[] = {
        {missionName::CoinEarn, 1},  {missionName::OnlineTime, 2}, {missionName::DismoutingTime, 3},
        {missionName::UseKitTime, 4}, {missionName::FlipTime, 5},  {missionName::BreakBoneTime, 6},
        {missionName::NumberOfComplete, 0}, {missionName(42), 0},
    };
    for (auto [kind, value] : cases) EXPECT_EQ(d.GetCurrentValueDailyMisson(kind), value) << int(kind);
    // 125 seconds are two whole minutes, so the counter goes from 2 to 4 and the other 5 seconds
    // add nothing.
    d.dailyMission.UpdateOnlineTime(125);
    EXPECT_EQ(d.dailyMission.OnlineTime, 4);
    d.dailyMission.Reset();
    EXPECT_EQ(d.dailyMission, (DailyMission{0, 0, 0, 0, 0, 0, 17, 0, {}})) << "Reset keeps the day";
    // Twelve calls show the cap: the total stops at 10.
    for (int i = 0; i < 12; ++i) d.UpdateTotalMission();
    EXPECT_EQ(d.TotalMissionComplete, 10);
}

class ScoreTest : public GameTest {
protected:
    /// Starts the game with a sound manager that holds only the new-high-score clip.
    GameManager* StartWithSound() {
        Audio::Init(true);
        GameManager* gm = StartGame([] {
            // 22050 samples at a rate of 22050 make one second of sound, long enough to be found
            // playing right after UpdateScore.
            std::vector<int16_t> samples(22050, int16_t(1000));
            auto* audio = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
            audio->audioClips = {std::make_shared<AudioClip>("Ingame_NewHighScore", 22050, std::move(samples))};
        });
        return gm;
    }
    /// Whether the new-high-score sound started since the last call.
    bool HighScoreSoundPlayed() {
        AudioSource* source = AudioManager::Instance()->GetSource(soundType::Ingame_NewHighScore);
        // A missing source counts as silence, so the check also works before the sound has been
        // played for the first time.
        bool playing = source && source->isPlaying();
        // Stopping the source makes the next call report only a new start and not the tail of this
        // one.
        if (playing) source->Stop();
        return playing;
    }
};

TEST_F(ScoreTest, BuiltInMapKeepsTheBestAndTheLifetimeBest) {
    GameManager* gm = StartWithSound();
    PlayerData& d = gm->playerData;
    struct Step {
        int map, score, best, lifetimeBest;
        bool sound;
    };
    // The first score on a map is stored silently; the sound needs an earlier best to beat, as
    // 1500 beats 1200. The 900 on map 5 is a best for that map but leaves the lifetime best at
    // 1500.
    for (Step s : {Step{3, 1200, 1200, 1200, false}, Step{3, 1000, 1200, 1200, false},
                   Step{3, 1500, 1500, 1500, true}, Step{5, 900, 900, 1500, false}}) {
        d.UpdateScore(s.map, s.score);
        EXPECT_EQ(d.GetBestScore(s.map), s.best) << s.score;
        EXPECT_EQ(d.AchievementInfo.BestScore, s.lifetimeBest) << s.score;
        EXPECT_EQ(HighScoreSoundPlayed(), s.sound) << s.score;
    }
    // There is one row per map: the better score replaced the old one in place, and 1000 left no
    // trace.
    EXPECT_EQ(d.ListHighScore, (std::vector<Score>{{3, 1500}, {5, 900}}));
    EXPECT_EQ(d.GetBestScore(8), 0);
}

TEST_F(ScoreTest, MapOneTracksTheLastRunForItsMission) {
    GameManager* gm = StartGame();
    PlayerData& d = gm->playerData;
    // The mission rows must exist before the first score, because UpdateScore writes its progress
    // into them.
    AddMapMissions();
    d.UpdateScore(1, 3000);
    d.UpdateScore(1, 1200);
    // A high score on another map must move neither row: row 1 still shows 1200 and row 2 stays at
    // 0.
    d.UpdateScore(2, 9000);
    EXPECT_EQ(d.ListMissionMap[1].current, 1200) << "the last run, even below the best";
    EXPECT_EQ(d.ListMissionMap[2].current, 0);
    EXPECT_FALSE(d.ListMissionMap[1].IsComplete);
    d.UpdateScore(1, 5000);
    EXPECT_TRUE(d.ListMissionMap[1].IsComplete) << "the score check completes it at once";
}

TEST_F(ScoreTest, CustomMapKeepsItsOwnBest) {
    GameManager* gm = StartWithSound();
    PlayerData& d = gm->playerData;
    d.ListMapEditor = {{4, "Fresh", 0, {}}, {6, "Played", 300, {}}};
    // A built-in row with the same number 4 shows whether the two tables are kept apart: it must
    // not answer for the custom map, nor be changed by it.
    d.ListHighScore = {{4, 50}};
    gm->isPlayEditor = true;
    auto* builder = GameObject::Create("BuildMap")->AddComponent<BuildMap>();
    // -1 marks "not written", as no score in this test is negative. It is needed because 0 is a
    // real result here.
    builder->bestScore = -1;
    std::vector<int> builderBest;
    // Records a best score the builder received and puts the marker back, so each write is
    // collected once and a run without a record adds nothing.
    auto noteBuilder = [&] {
        if (builder->bestScore != -1) builderBest.push_back(std::exchange(builder->bestScore, -1));
    };

    d.UpdateScore(4, 0);  // the first run of a fresh map is its record, even at 0
    noteBuilder();
    EXPECT_TRUE(HighScoreSoundPlayed());
    d.UpdateScore(6, 200);
    noteBuilder();
    EXPECT_FALSE(HighScoreSoundPlayed());
    d.UpdateScore(6, 500);
    noteBuilder();
    EXPECT_TRUE(HighScoreSoundPlayed());
    d.UpdateScore(9, 700);  // no such map: nothing
    noteBuilder();
    EXPECT_FALSE(HighScoreSoundPlayed());
    EXPECT_EQ(d.GetBestScore(4), 0);
    EXPECT_EQ(d.GetBestScore(6), 500);
    EXPECT_EQ(d.GetBestScore(9), 0);
    // Only the two records arrived: 0 for the fresh map and 500 for the played one. The 200 below
    // the best of 300 and the unknown map 9 wrote nothing.
    EXPECT_EQ(builderBest, (std::vector<int>{0, 500}));
    EXPECT_EQ(d.AchievementInfo.BestScore, 0) << "custom maps do not touch the lifetime best";
    EXPECT_EQ(d.ListHighScore, (std::vector<Score>{{4, 50}}));

    gm->isPlayEditor = false;
    EXPECT_EQ(d.GetBestScore(4), 50) << "outside a custom run the built-in table answers";
}

TEST_F(ScoreTest, AddMapEditorReplacesInPlaceOrAppendsAndSaves) {
    GameManager* gm = StartGame();
    PlayerData& d = gm->playerData;
    d.ListMapEditor = {{0, "A", 10, {}}, {1, "B", 20, {}}, {2, "C", 30, {}}};
    MapEditor::ObjectPos stickman(CharacterType::Stickman, {0, 1, 2}, {}, {1, 1, 1});
    // Number 1 exists, so its row is replaced where it stands. Number 5 does not, so it goes to
    // the end and keeps 5 as its number although its index is 3.
    d.AddMapEditor(1, "B2", 25, {stickman});
    d.AddMapEditor(5, "New", 0, {});
    ASSERT_EQ(d.ListMapEditor.size(), 4u);
    EXPECT_EQ(d.ListMapEditor[1], (MapEditor{1, "B2", 25, {stickman}}));
    EXPECT_EQ(d.ListMapEditor[3].stt, 5);
    EXPECT_EQ(SaveSystem::LoadPlayer().ListMapEditor, d.ListMapEditor) << "saved";

    // Removing an unknown number changes nothing, so of the four maps three are left after both
    // calls. Asking for the removed map gives an empty list.
    d.RemoveMapEditor(7);
    d.RemoveMapEditor(0);
    EXPECT_EQ(d.ListMapEditor.size(), 3u);
    EXPECT_EQ(d.GetMapEditor(1), (std::vector<MapEditor::ObjectPos>{stickman}));
    EXPECT_TRUE(d.GetMapEditor(0).empty());
}

TEST_F(ScoreTest, AddMapEditorOnAnotherCopyDoesNotTouchTheSave) {
    GameManager* gm = StartGame();
    // Writes a real save first, so that the load below reads a file and not the defaults of a
    // missing one.
    gm->SaveGame();
    PlayerData other;
    // This player is not the manager's, so adding a map to it must leave the save file alone.
    other.AddMapEditor(42, "Elsewhere", 0, {});
    EXPECT_TRUE(SaveSystem::LoadPlayer().FindMapEditor(42) == nullptr);
}

} // namespace
} // namespace td::test
