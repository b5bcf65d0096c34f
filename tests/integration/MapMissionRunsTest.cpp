// The missions of the seven early maps completed by real scripted runs, one new player per map:
// each run boots the game on the player's data folder, plays and saves, as runs chained from
// the command line do. The save then holds the mission complete and its reward, and a further
// qualifying run pays nothing more than its own coins.
#include "ScriptedRuns.h"

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "game/core/GameTypes.h"
#include "game/save/PlayerData.h"
#include "game/save/SaveSystem.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace td::test {
namespace {

constexpr int kMapSixCoins = 50000;  // what the flips mission of map 6 pays

class MapMissionRunsTest : public ScriptedRunTest {
protected:
    static const MissionMap* Mission(const PlayerData& d, int map) {
        auto it = std::find_if(d.ListMissionMap.begin(), d.ListMissionMap.end(),
                               [&](const MissionMap& m) { return m.mapNum == map; });
        return it == d.ListMissionMap.end() ? nullptr : &*it;
    }
    static bool MapUnlocked(const PlayerData& d, int map) {
        return std::any_of(d.ListMap.begin(), d.ListMap.end(), [&](const MapInfo& m) { return m.mapNum == map && m.IsUnlock; });
    }
    template <typename List, typename Field, typename Type>
    static bool Owns(const List& list, Field field, Type type) {
        return std::any_of(list.begin(), list.end(), [&](const auto& item) { return item.*field == type && item.IsUnlock; });
    }
};

struct Row {
    int map;
    const char* character;
    float power;
    uint32_t seed;
    const char* vehicle;  // "" on foot
    const char* traps;    // "" for none
    const char* kit;      // "" for none
    int runsToComplete;   // qualifying runs until the mission completes
    // The reward's item is in the save (the next map is checked for every mission that opens one).
    std::function<bool(const PlayerData&)> rewarded;
    int coins;            // coins the mission pays besides
};

TEST_F(MapMissionRunsTest, EachEarlyMapsMissionCompletesFromRealRunsAndPaysOnce) {
    const Row rows[] = {
        {0, "StickUgly", 0.8f, 7, "", "", "", 1,
         [](const PlayerData& d) { return Owns(d.ListCharacter, &CharacterData::characterType, CharacterType::StickBoxer); }, 0},
        {1, "StickUgly", 0.8f, 7, "", "", "", 1,
         [](const PlayerData& d) { return Owns(d.ListTrap, &TrapData::trapType, TrapType::TNT); }, 0},
        {2, "StickUgly", 0.8f, 7, "", "Spin", "", 1,
         [](const PlayerData& d) { return Owns(d.ListKit, &KitData::kitType, KitType::C4); }, 0},
        {3, "StickUgly", 0.8f, 7, "", "", "C4", 1,
         [](const PlayerData& d) { return Owns(d.listVehicle, &VehicleData::vehicleType, VehicleType::Scoocter); }, 0},
        {4, "StickUgly", 0.8f, 7, "Motorbike", "", "", 1, nullptr, 0},
        {5, "StickUgly", 0.8f, 7, "", "", "", 3, nullptr, 0},
        // The space drum turns the rider over and over: 22 flips in this run.
        {6, "Stickman", 0.5f, 7, "", "", "", 1, nullptr, kMapSixCoins},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("map " + std::to_string(row.map));
        AppOptions o;
        o.headless = true;
        o.play = std::to_string(row.map);
        o.character = row.character;
        o.power = row.power;
        o.seed = row.seed;
        o.hasSeed = true;
        o.vehicle = row.vehicle;
        o.traps = row.traps;
        o.kit = row.kit;
        o.dataDir = dir_ + "/map" + std::to_string(row.map);

        for (int run = 1; run <= row.runsToComplete + 1; ++run) {
            SCOPED_TRACE("run " + std::to_string(run));
            // A new player starts from the new player's balance.
            const int before = run == 1 ? PlayerData().coin : SavedPlayer(o.dataDir).coin;
            RunReport r = Play(o);
            EXPECT_TRUE(r.ended == "rest" || r.ended == "fell") << r.ended;
            PlayerData d = SavedPlayer(o.dataDir);
            const MissionMap* m = Mission(d, row.map);
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->dismountTime, run);
            const bool due = run >= row.runsToComplete;
            EXPECT_EQ(m->IsComplete, due) << r.ToJson();
            if (row.rewarded) {
                EXPECT_EQ(row.rewarded(d), due);
            }
            if (row.map < 6) {
                EXPECT_EQ(MapUnlocked(d, row.map + 1), due) << "the mission opens the next map";
            }
            // The completing run pays the mission's coins on top of its own, and only it.
            const int paid = run == row.runsToComplete ? row.coins : 0;
            EXPECT_EQ(d.coin, before + r.coins + paid);
        }
    }
}

} // namespace
} // namespace td::test
