#pragma once
// A test fixture that boots the real game headless on a data folder of its own and drives it
// as a player would: pointer clicks and key taps fed through the input layer, frame by frame.
#include "app/AppOptions.h"
#include "app/Boot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LevelLoader.h"
#include "game/progress/MissionMapController.h"
#include "game/run/UIGamePlay.h"
#include "game/services/JsonLinesAnalytics.h"
#include "game/ui/UIMainMenu.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace td::test {

class BootedGameTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        Log::SetQuiet(true);
        static std::atomic<int> counter{0};
        dir_ = (std::filesystem::temp_directory_path() /
                ("td-booted-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                   .string();
        std::filesystem::remove_all(dir_);
        AppOptions& o = options_;
        o.headless = true;
        o.seed = 5;
        o.hasSeed = true;
        o.dataDir = dir_;
        Boot(o);
        Input::Reset();
        UIGamePlay::isHoldingMouse = false;
        // Not a first start: Play opens the map screen rather than starting the first course.
        PlayerPrefs::SetInt("firstTimeStart", 0);
        AddInputHook();
        Frames(5);
        // Past the login calendar that a first start opens over the menu.
        if (GameObject* calendar = UIMainMenu::Instance()->UIDailyLogin.Get()) calendar->SetActive(false);
        // Past the first map's mission, so its completed panel does not cover a run's end.
        if (MissionMap* first = MissionMapController::Instance()->GetMission(0)) first->IsComplete = true;
    }
    void TearDown() override {
        Engine::RemoveHook(hook_);
        Input::Reset();
        Shutdown();
        DataFolder::Set("");
        std::filesystem::remove_all(dir_);
        Log::SetQuiet(false);
    }

    /// Ends the game and starts it again on the same data folder, as the player closing and
    /// reopening it: what was saved and stored in the preferences is all that is left.
    void Reboot() {
        Input::Reset();
        Shutdown();
        Boot(options_);
        Input::Reset();
        UIGamePlay::isHoldingMouse = false;
        AddInputHook();  // the engine's reset dropped it
        Frames(5);
    }

    /// One frame, with `input` fed at its start.
    void Frame(std::function<void()> input = nullptr) {
        feed_ = std::move(input);
        Engine::RunFrame(kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    /// A press and a release of the mouse at `p`, a frame each.
    void Click(Vec2 p) {
        Frame([p] {
            Input::FeedMouseMove(p);
            Input::FeedMouseButton(0, true);
        });
        Frame([p] {
            Input::FeedMouseMove(p);
            Input::FeedMouseButton(0, false);
        });
    }
    /// A click at the middle of a UI object.
    void Click(GameObject* ob) {
        ASSERT_NE(ob, nullptr);
        Click(Centre(ob));
    }
    /// A press and a release of `key`, a frame each.
    void Tap(int key) {
        Frame([key] { Input::FeedKey(key, true); });
        Frame([key] { Input::FeedKey(key, false); });
    }

    static Vec2 Centre(GameObject* ob) { return ob->GetComponent<RectTransform>()->ScreenBounds().center(); }
    static GameObject* Find(GameObject* parent, const char* path) {
        Transform* t = parent ? parent->transform().Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    /// How many analytics events named `name` the game has written to its analytics file.
    static int AnalyticsEvents(const std::string& name) {
        std::ifstream file(DataFolder::File(JsonLinesAnalytics::kFileName));
        const std::string event = "\"event\":\"" + name + "\"";
        int count = 0;
        for (std::string line; std::getline(file, line);) count += line.find(event) != std::string::npos;
        return count;
    }
    static bool Loading() {
        LevelLoader* loader = LevelLoader::Instance();
        GameObject* screen = loader ? loader->loadingScreen.Get() : nullptr;
        return screen && screen->activeSelf();
    }

    /// Starts course `map` (the first unless named) as the Play button and the map screen do,
    /// and waits until its loading screen has gone; the run screen, or null.
    UIGamePlay* StartCourse(int map = 0) {
        UIMainMenu* menu = UIMainMenu::Instance();
        menu->bg->gameObject()->SetActive(false);
        menu->ShowSelectMap(false);
        menu->PlayBtn(map);
        for (int i = 0; i < 600 && (Loading() || !UIGamePlay::Instance()); ++i) Frame();
        Frames(2);
        return UIGamePlay::Instance();
    }

private:
    void AddInputHook() {
        hook_ = Engine::AddHook(FramePhase::Input, [this](float) {
            if (feed_) std::exchange(feed_, nullptr)();
        });
    }

    AppOptions options_;
    std::string dir_;
    int hook_ = 0;
    std::function<void()> feed_;
};

} // namespace td::test
