/*
 * Prepares the shared player data at start-up and then serves the menu's and course's requests on
 * it. Awake loads the save before anything that reads it, and Start launches the delayed progress
 * check as a routine. Sky requests pass through a lookup table and end in ApplySky. Login and
 * rating progress is kept partly in PlayerPrefs keys, apart from the save, and their panels are
 * opened through ShowMenuPanel.
 */
#include "game/core/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/FileIO.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Sky.h"
#include "game/core/AssetsFolder.h"
#include "game/core/LocalDate.h"
#include "game/core/Saturating.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/MissionManager.h"
#include "game/save/SaveSystem.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIPopup.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace td {

namespace {
// Indexed by map number, with the sky index as the value: map 0 uses sky 2 and map 12 uses sky 6.
// The array sizes also set the accepted range in the lookups below.
constexpr std::array<int, 20> kMapSky = {2, 1, 5, 1, 2, 1, 5, 1, 4, 5, 5, 5, 6, 0, 4, 8, 4, 7, 3, 7};
constexpr std::array<int, 6> kEditorSky = {1, 2, 3, 6, 7, 8};

// The menu's panels are reached through the menu itself, found by search, so the start-up
// works whichever of the two menu-scene objects wakes first.
void ShowMenuPanel(Ref<GameObject> UIMainMenu::*panel, bool show) {
    UIMainMenu* menu = UIMainMenu::Instance();
    // The member pointer selects which panel field to use; a missing menu or an empty panel makes
    // the call do nothing.
    if (GameObject* ob = menu ? (menu->*panel).Get() : nullptr) ob->SetActive(show);
}
} // namespace

// This override does not register the instance as the base Awake would, so Instance() finds the
// manager by search.
void GameManager::Awake() {
    if (skyboxMaterial.empty())
        for (int i = 0; i < Sky::kCount; ++i) skyboxMaterial.push_back(Sky::Get(i));
    timeOnline = 0;
    playerData = SaveSystem::LoadPlayer();
    // Only the map list is taken from the built-in file; the rest of the loaded save is untouched.
    // A missing file is logged and start-up goes on with an empty list.
    if (playerData.ListMapEditor.empty()) {
        std::string text;
        std::string path = AssetsFolder::File(mapeditorMap);
        if (ReadFile(path, text))
            playerData.ListMapEditor = SaveSystem::LoadEditorMap(text).ListMapEditor;
        else
            Log::Error("game", "built-in custom maps not found in " + path);
    }
    // Must follow LoadPlayer, which replaces the whole of playerData and would discard the update.
    playerData.dailyMission.UpdateCurrentDay();
    gameState = GameState::Menu;
    CheckDaiyLogin();
    CheckRating();
}

void GameManager::Start() { CheckMissionAndAchievement(); }

void GameManager::SaveGame() { SaveSystem::SavePlayer(playerData); }

std::optional<int> GameManager::SkyIndexForMap(int num) {
    if (num < 0 || num >= int(kMapSky.size())) return std::nullopt;
    return kMapSky[size_t(num)];
}

std::optional<int> GameManager::SkyIndexForEditor(int num) {
    if (num < 0 || num >= int(kEditorSky.size())) return std::nullopt;
    return kEditorSky[size_t(num)];
}

void GameManager::SetSkybox(int num) {
    if (auto index = SkyIndexForMap(num)) ApplySky(*index);
}

void GameManager::SetSkyboxEditorMode(int num) {
    if (auto index = SkyIndexForEditor(num)) ApplySky(*index);
}

void GameManager::ApplySky(int index) {
    // The index comes from the two tables, so it is not negative, but content may supply a shorter
    // list or an empty entry. The current sky is then kept.
    if (index >= int(skyboxMaterial.size()) || !skyboxMaterial[size_t(index)]) {
        Log::Error("game", "no sky material " + std::to_string(index));
        return;
    }
    currentSky_ = index;
    RenderSettings::SetSkybox(skyboxMaterial[size_t(index)]);
}

// v = 0 gives the normal -9.81, while v = 5 gives +0.19, a slight upward pull.
void GameManager::SetGravity(float v) { Physics::SetGravity(GravityFor(v)); }

void GameManager::SetTimeScale(int v) { Time::SetTimeScale(float(v)); }

void GameManager::OpenUIShop() {
    if (GameObject* shop = UIShop.Get()) shop->SetActive(true);
}

void GameManager::ResetBtn() {
    if (UIPopup* popup = UIPopup::Instance()) popup->CheckMissionUI();
    gameState = GameState::Menu;
    // Also cancels a progress check that is still waiting out its second.
    StopAllRoutines();
    if (UIMainMenu* menu = UIMainMenu::Instance()) menu->LoadLevel(1);
}

void GameManager::CheckMissionAndAchievement() { StartRoutine(DelayedProgressCheck()); }

Routine GameManager::DelayedProgressCheck() {
    co_await Wait(1.0f);
    if (MissionManager* missions = MissionManager::Instance()) missions->UpdateDictMission();
    if (AchievementManager* achievements = AchievementManager::Instance()) achievements->CheckAchievement();
}

void GameManager::UpdateOnlineTime() {
    float t = Time::time();
    if (t != timeOnline) {
        // Whole minutes only; the seconds left over are dropped.
        playerData.dailyMission.OnlineTime =
            SaturatingAdd(playerData.dailyMission.OnlineTime, SaturatingInt(std::trunc((t - timeOnline) / 60.0f)));
        // The mark moves on even when no whole minute was added: 150 s adds 2 minutes, but three
        // calls 50 s apart add 0 each.
        timeOnline = t;
    }
    SaveGame();
}

void GameManager::UpdateRated() {
    bool rated = PlayerPrefs::GetInt("Rated") != 0;
    // Counting before the test makes the first prompt come at 5 rather than at 0.
    if (!rated) ++TimeToRate;
    if (TimeToRate % 5 == 0 && !rated) ShowMenuPanel(&UIMainMenu::UIRating, true);
}

void GameManager::RateBtn() {
    PlayerPrefs::SetInt("Rated", 1);
    ShowMenuPanel(&UIMainMenu::UIRating, false);
}

// A login counts as new when the day of the month differs from the stored one. The very first
// login sets up the counters and opens the panel too.
void GameManager::CheckDaiyLogin() {
    int day = LocalDate::DayOfMonth();
    if (!PlayerPrefs::HasKey("DayLogin")) {
        PlayerPrefs::SetInt("DayLogin", day);
        if (!PlayerPrefs::HasKey("CountDayLogin")) PlayerPrefs::SetInt("CountDayLogin", 1);
        playerData.DailyLogin = 1;
        ShowMenuPanel(&UIMainMenu::UIDailyLogin, true);
    } else if (day != PlayerPrefs::GetInt("DayLogin")) {
        ShowMenuPanel(&UIMainMenu::UIDailyLogin, true);
        if (playerData.DailyLogin >= 8) {
            // All seven days were claimed: start the next pass of the calendar.
            playerData.DailyLogin = 1;
            if (PlayerPrefs::HasKey("CountDayLogin")) {
                // Counts passes of the calendar and stops at 3: 1, 2, 3, 3.
                PlayerPrefs::SetInt("CountDayLogin", std::min(PlayerPrefs::GetInt("CountDayLogin") + 1, 3));
                Log::Info("game", "tao key");
            } else {
                PlayerPrefs::SetInt("CountDayLogin", 1);
            }
        }
    }
    // Storing the day on every path keeps a second check on the same day, such as through
    // Initialize, from opening the panel again.
    PlayerPrefs::SetInt("DayLogin", day);
}

void GameManager::CheckRating() {
    // An existing value is kept, so a player who has rated is not asked again after a restart.
    if (!PlayerPrefs::HasKey("Rated")) PlayerPrefs::SetInt("Rated", 0);
}

} // namespace td
