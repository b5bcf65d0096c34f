// A run with no audio device (every headless run) hears nothing, so it makes no clip: its
// sounds play on their silent clocks from the clips' lengths alone.
#include "app/Boot.h"
#include "app/PlayRun.h"
#include "content/sounds/SoundClips.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace td::test {
namespace {

TEST(SilentRunTest, AHeadlessRunMakesNoClip) {
    Log::SetQuiet(true);
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("td-silent-run-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(dir);
    AppOptions o;
    o.headless = true;
    o.play = "0";
    o.character = "Stickman";
    o.power = 0.9f;
    o.seed = 3;
    o.hasSeed = true;
    o.dataDir = dir;

    const int before = SoundClipsRendered();
    Boot(o);
    EXPECT_FALSE(Audio::HasDevice());
    RunReport report;
    std::string error;
    ASSERT_TRUE(PlayRun(o, report, error)) << error;
    EXPECT_GT(report.simulatedSeconds, 1.0);
    EXPECT_EQ(SoundClipsRendered(), before) << "a silent run synthesised clips";
    for (const auto& clip : SoundClips()) EXPECT_FALSE(clip->ready()) << clip->name();
    EXPECT_FALSE(std::filesystem::exists(dir + "/cache/sounds"));
    Shutdown();
    DataFolder::Set("");
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace td::test
