#pragma once
// MissionMapController: the missions of the first seven built-in maps, each teaching one
// feature. Completing one pays its reward at once (the next maps and an item unlocked, or
// coins) and shows the popup's map-mission panel in its completed form.
#include "game/core/MonoSingleton.h"
#include "game/save/ProgressData.h"

#include <vector>

namespace td {

class MissionMapController : public MonoSingleton<MissionMapController> {
public:
    /// Maps 0 to kLastMissionMap carry a mission.
    static constexpr int kLastMissionMap = 6;
    /// Coins map 6's mission pays.
    static constexpr int kCoinReward = 50000;

    /// Creates the seven missions for a player who has none.
    void Start() override;

    /// The seven missions of a new player, in map order.
    static std::vector<MissionMap> CreateMission();
    /// The mission of map `mapNum`, or null (no mission, or no game manager).
    MissionMap* GetMission(int mapNum);
    /// Sets the progress value of map `mapNum`'s mission; nothing when it has none.
    void SetCurrent(int mapNum, int value);
    /// Completes map `mapNum`'s mission when its condition holds: pays the reward once and
    /// shows the completed panel. A complete mission is never tested again.
    void CheckMission(int mapNum);
    /// Pays the reward of map `mapNum` if its mission has just completed and is still unpaid;
    /// nothing otherwise, so a reward is never paid twice.
    void GetReward(int mapNum);

    /// The player's map missions (empty without a game manager).
    std::vector<MissionMap>& ListMissionMap();
    /// Whether `mission`'s condition holds.
    static bool ConditionHolds(const MissionMap& mission);

private:
    int rewardDue_ = -1;  // the map whose reward is owed, between completion and payment
};

} // namespace td
