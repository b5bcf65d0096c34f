#pragma once
// Seams: the calls the game core makes into managers of other subsystems that are not built
// yet (main menu, popups, missions, achievements, map missions, custom-map builder). Each slot
// is named after the call it stands for; the manager that answers it fills the slot when it is
// created (or the call is replaced by a direct one). An empty slot does nothing.
#include <functional>
#include <utility>
#include <vector>

namespace td {

struct MissionInfo;

struct Seams {
    // UIMainMenu and UIPopup have landed and the core now calls them directly; their slots
    // stay while the menu still fills them, and can go once it no longer does.
    // UIMainMenu
    static inline std::function<void()> UIMainMenu_ShowDailyLogin;   ///< open UIDailyLogin
    static inline std::function<void(bool)> UIMainMenu_ShowRating;   ///< show / hide UIRating
    static inline std::function<void(int)> UIMainMenu_LoadLevel;     ///< LoadLevel(sceneIndex)
    static inline std::function<void()> UIMainMenu_HideMenuCamera;   ///< hide MenuCamera
    // UIPopup
    static inline std::function<void()> UIPopup_CheckMissionUI;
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
        UIMainMenu_ShowDailyLogin = {};
        UIMainMenu_ShowRating = {};
        UIMainMenu_LoadLevel = {};
        UIMainMenu_HideMenuCamera = {};
        UIPopup_CheckMissionUI = {};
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
