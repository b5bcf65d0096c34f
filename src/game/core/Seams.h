#pragma once
// Seams: the calls the game core makes into managers of other subsystems that are not built
// yet (missions, achievements, map missions, custom-map builder). Each slot is named after the
// call it stands for; the manager that answers it fills the slot when it is created. When that
// manager lands, its slot goes and the call becomes a direct one. An empty slot does nothing.
#include <functional>
#include <utility>
#include <vector>

namespace td {

struct MissionInfo;

struct Seams {
    // MissionManager
    static inline std::function<void()> MissionManager_UpdateDictMission;
    /// Makes `list` the manager's listCurrentMission and picks today's missions into it.
    static inline std::function<void(std::vector<MissionInfo>& list)> MissionManager_Init;
    // AchievementManager
    static inline std::function<void()> AchievementManager_CheckAchievement;
    // MissionMapController
    static inline std::function<void(int mapNum)> MissionMapController_CheckMission;
    // BuildMap
    static inline std::function<void(int bestScore)> BuildMap_SetBestScore;

    /// Empties every slot (tests).
    static void Clear() {
        MissionManager_UpdateDictMission = {};
        MissionManager_Init = {};
        AchievementManager_CheckAchievement = {};
        MissionMapController_CheckMission = {};
        BuildMap_SetBestScore = {};
    }
};

/// Calls a seam if it is filled.
template <class Fn, class... Args>
void CallSeam(const Fn& fn, Args&&... args) {
    if (fn) fn(std::forward<Args>(args)...);
}

} // namespace td
