#pragma once
// A test fixture for whole scripted runs: each test gets a data folder of its own, each run
// boots the game on the folder it names, plays and shuts down, so runs chain on one save as
// runs from the command line do.
#include "app/AppOptions.h"
#include "app/Boot.h"
#include "app/PlayRun.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "game/save/PlayerData.h"
#include "game/save/SaveSystem.h"

#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace td::test {

class ScriptedRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        static std::atomic<int> counter{0};
        dir_ = (std::filesystem::temp_directory_path() /
                ("td-run-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                   .string();
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override {
        DataFolder::Set("");
        std::filesystem::remove_all(dir_);
        Log::SetQuiet(false);
    }

public:
    /// A headless scripted run of `map` on `dataDir`.
    static AppOptions Options(const std::string& map, const std::string& character, float power, uint32_t seed,
                              const std::string& dataDir) {
        AppOptions o;
        o.headless = true;
        o.play = map;
        o.character = character;
        o.power = power;
        o.seed = seed;
        o.hasSeed = true;
        o.dataDir = dataDir;
        return o;
    }

protected:
    /// Boots the game on `o.dataDir`, plays one run and shuts down; the run's report.
    static RunReport Play(const AppOptions& o) {
        Boot(o);
        RunReport report;
        std::string error;
        EXPECT_TRUE(PlayRun(o, report, error)) << error;
        Shutdown();
        return report;
    }

    /// The save the runs left behind in `dataDir`.
    static PlayerData SavedPlayer(const std::string& dataDir) {
        DataFolder::Set(dataDir);
        return SaveSystem::LoadPlayer();
    }

    std::string dir_;
};

} // namespace td::test
