#pragma once
// The progress records of the player's save: login-calendar items, lifetime counters,
// achievements, daily missions and their counters, map missions. Fields are in save-file order.
#include "game/core/GameTypes.h"
#include "game/save/OwnerLink.h"

#include <string>

namespace td {

class PlayerData;
struct DailyMission;

/// Items won from the login calendar.
struct DailyLoginData {
    bool BikeUnlocked = false;
    bool JeepCarUnlocked = false;
    bool ArrowTurretUnlocked = false;
    bool TNTUnlocked = false;
    bool StickFBIUnlocked = false;
    bool StickAthleteUnlocked = false;
    bool operator==(const DailyLoginData&) const = default;
};

/// Lifetime counters, never reset.
struct AchievementInfo {
    int NumberOfDismout = 0;
    int BestScore = 0;
    int NumberOfBreakBone = 0;
    int NumberOfDismember = 0;
    int TotalTimeOnAir = 0;
    int NumberOfFlip = 0;
    int NumberOfBreakVehiclePart = 0;
    int NumberOfWatchVideo = 0;
    int TotalEarnCoin = 0;

    // Each takes a run's category score; values of 0 or less are ignored.
    /// One per 500 points of air time (500 per 1.5 s of fall).
    void UpdateTotalTimeOnAir(int value);
    /// One flip per 300 points, also counted into today's flips.
    void UpdateNumberOfFlip(int value);
    /// One per 500 points of broken vehicle parts.
    void UpdateNumberOfBreakVehiclePart(int value);

    bool operator==(const AchievementInfo&) const = default;

    OwnerLink<DailyMission> daily;  ///< today's counters (set by PlayerData), not saved
};

struct Achievement {
    int stt = 0;  ///< 1 to 45
    std::string name;
    int reward = 0;  ///< coins
    int target = 0;
    bool IsCompleted = false;  ///< target reached
    bool IsSearched = false;   ///< reward claimed
    bool IsActive = false;     ///< the visible step of its chain

    Achievement() = default;
    Achievement(int number, std::string title, int coins, int goal, bool active, bool completed, bool claimed)
        : stt(number), name(std::move(title)), reward(coins), target(goal), IsCompleted(completed),
          IsSearched(claimed), IsActive(active) {}
    bool operator==(const Achievement&) const = default;
};

/// One of today's daily missions.
struct MissionInfo {
    int level = 0;  ///< 1 to 3
    td::missionName missionName = td::missionName::CoinEarn;
    std::string title;
    int current = 0;
    int target = 0;
    int reward = 0;  ///< coins
    bool IsCompleted = false;
    bool IsEarned = false;  ///< reward claimed

    MissionInfo() = default;
    MissionInfo(int lvl, td::missionName kind, int now, int goal, int coins, std::string text, bool completed, bool claimed)
        : level(lvl), missionName(kind), title(std::move(text)), current(now), target(goal), reward(coins),
          IsCompleted(completed), IsEarned(claimed) {}
    bool operator==(const MissionInfo&) const = default;
};

/// Today's counters for the daily missions.
struct DailyMission {
    int CoinEarn = 0;  ///< positive coin gains only
    int OnlineTime = 0;  ///< whole minutes
    int DismoutingTime = 0;
    int UseKitTime = 0;
    int FlipTime = 0;
    int BreakBoneTime = 0;
    int currentDay = 0;  ///< day of the month (1 to 31) the counters belong to
    int missionComplete = 0;

    /// On a new day of the month: logs "reset", takes today's day and clears the day.
    void UpdateCurrentDay();
    /// Zeroes the counters, empties today's missions and has new ones picked.
    void ResetDailyMission();
    /// Zeroes the counters and missionComplete (not currentDay).
    void Reset();
    /// Adds value / 60 whole minutes.
    void UpdateOnlineTime(int value);

    bool operator==(const DailyMission&) const = default;

    OwnerLink<PlayerData> owner;  ///< the player data holding it (set by PlayerData), not saved
};

/// The mission of one early built-in map.
struct MissionMap {
    int mapNum = 0;
    std::string questTxt;
    std::string rewardTxt;
    int current = 0;
    int target = 0;
    int dismountTime = 0;  ///< runs finished on the map since the mission was created
    bool IsComplete = false;

    MissionMap() = default;
    MissionMap(int map, std::string quest, std::string rewardText, int now, int goal, int runs, bool complete)
        : mapNum(map), questTxt(std::move(quest)), rewardTxt(std::move(rewardText)), current(now), target(goal),
          dismountTime(runs), IsComplete(complete) {}
    bool operator==(const MissionMap&) const = default;
};

} // namespace td
