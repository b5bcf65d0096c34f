#pragma once
// A clean game for each test: fresh engine, an empty data folder of its own, empty
// preferences, a fixed "today", and a builder with no map open.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderSettings.h"
#include "game/core/GameManager.h"
#include "game/core/LocalDate.h"
#include "game/editor/BuildMap.h"
#include "game/kits/KitController.h"
#include "game/progress/MissionMapController.h"
#include "game/ui/UIMainMenu.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>
#include <unistd.h>

namespace td::test {

class GameTest : public ::testing::Test {
protected:
    static constexpr int kToday = 10;

    void SetUp() override {
        Log::SetQuiet(true);
        static std::atomic<int> counter{0};
        dataDir_ = (std::filesystem::temp_directory_path() /
                    ("td-game-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                       .string();
        std::filesystem::remove_all(dataDir_);
        DataFolder::Set(dataDir_);
        Reset();
        LocalDate::SetDayForTest(kToday);
    }

    void TearDown() override {
        Reset();
        LocalDate::ClearTestDay();
        DataFolder::Set("");
        PlayerPrefs::Reload();
        std::filesystem::remove_all(dataDir_);
        Log::SetQuiet(false);
    }

    /// Forgets everything in memory, as a restart of the program would; files stay.
    void Reset() {
        Engine::Reset();
        Resources::Clear();
        BuildMap::isEditor = false;
        PlayerPrefs::Reload();
        RenderSettings::Reset();
        Physics::Reset();
        GameManager::MapNumber = 0;
        GameManager::gameState = GameState::Menu;
        KitController::currentKit = KitType::None;
    }

    /// Saves the preferences and starts over, keeping the data folder.
    void Restart() {
        PlayerPrefs::Save();
        Reset();
    }

    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) Engine::RunFrame(dt);
    }

    /// Loads a menu scene holding a GameManager, plus whatever `extra` builds there.
    GameManager* StartGame(std::function<void()> extra = {}) {
        SceneManager::Register(0, "Menu", [extra] {
            GameObject::Create("GameManager")->AddComponent<GameManager>();
            if (extra) extra();
        });
        SceneManager::LoadScene(0);
        return GameManager::Instance();
    }

    /// A main menu with hidden daily-login and rating panels and a shown menu camera.
    static UIMainMenu* AddMenu() {
        auto* menu = GameObject::Create("UIMainMenu")->AddComponent<UIMainMenu>();
        for (auto [field, name, shown] : {std::tuple{&UIMainMenu::UIDailyLogin, "UIDailyLogin", false},
                                          std::tuple{&UIMainMenu::UIRating, "UIRating", false},
                                          std::tuple{&UIMainMenu::MenuCamera, "MenuCamera", true}}) {
            GameObject* panel = GameObject::Create(name);
            panel->SetActive(shown);
            menu->*field = panel;
        }
        return menu;
    }

    /// A map-mission controller beside the game manager (made if there is none), holding a new
    /// player's seven missions; the missions, by map.
    static std::vector<MissionMap>& AddMapMissions() {
        GameManager* gm = GameManager::Instance();
        if (!gm) gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->playerData.ListMissionMap = MissionMapController::CreateMission();
        GameObject::Create("MissionMapController")->AddComponent<MissionMapController>();
        return gm->playerData.ListMissionMap;
    }

    std::string dataDir_;
};

} // namespace td::test
