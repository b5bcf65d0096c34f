#pragma once
// MissionManager: the daily missions. It holds the catalogue of eighteen missions (six kinds at
// three levels), picks the day's five into the player's list and marks a mission completed
// when today's counter of its kind reaches the target. Claiming is the missions screen's.
#include "game/core/GameTypes.h"
#include "game/core/MonoSingleton.h"
#include "game/save/ProgressData.h"

#include <vector>

namespace td {

class MissionManager : public MonoSingleton<MissionManager> {
public:
    /// Missions a day holds.
    static constexpr int kMissionsPerDay = 5;

    /// The catalogue, built by Init.
    std::vector<MissionInfo> listMission;

    /// Picks today's missions (if the day has none yet), then checks them.
    void Start() override;

    /// Builds the catalogue and fills the player's list of today's missions up to five.
    void Init();
    /// Builds the catalogue and fills `list` up to five missions.
    void Init(std::vector<MissionInfo>& list);
    /// Hides the missions badge, then checks every kind against today's counter.
    void UpdateDictMission();
    /// Marks open missions of `kind` completed once `value` reaches their target; lights the
    /// badge for every completed, unclaimed mission of that kind.
    void CheckMission(missionName kind, int value);

    /// Today's missions: the player's list (empty without a game manager).
    std::vector<MissionInfo>& listCurrentMission();

    /// The eighteen missions of the catalogue, in order.
    static std::vector<MissionInfo> Catalogue();
    /// Fills `current` up to five missions from `catalogue`, at most one per kind, each at a
    /// level drawn from 1 to 3.
    static void PickMissions(const std::vector<MissionInfo>& catalogue, std::vector<MissionInfo>& current);
};

} // namespace td
