// tumbledown: the game, and the same binary for scripted headless runs.
#include "app/Boot.h"
#include "app/CommandLine.h"
#include "app/PlayRun.h"
#include "app/ReplayRun.h"
#include "app/ScratchDataFolder.h"
#include "app/WindowRunner.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/DataFolder.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// Headless frames: the same frame loop with a fixed frame time, so a run repeats exactly.
int RunHeadlessFrames(const td::AppOptions& o) {
    constexpr float kFrame = 1.0f / 60.0f;
    for (int i = 0; i < o.frames && !td::Engine::QuitRequested(); ++i) td::Engine::RunFrame(kFrame);
    std::printf("{\"frames\": %d, \"simulatedSeconds\": %.3f}\n", td::Time::frameCount(), td::Time::time());
    return 0;
}

// The run a machine without a display plays when started plainly: the first course.
td::AppOptions DemoRun(td::AppOptions o) {
    o.play = "0";
    if (o.character.empty()) o.character = "Stickman";
    if (o.power < 0) o.power = 0.85f;
    if (!o.hasSeed) {
        o.seed = 1;
        o.hasSeed = true;
    }
    return o;
}

} // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // glibc gives every thread that allocates an arena of its own, which keeps what it once
    // held. Ours (the boot helper, the clip maker, the GL driver's) allocate little and seldom:
    // one arena for all holds megabytes less.
    mallopt(M_ARENA_MAX, 1);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    td::ParseResult parsed = td::ParseCommandLine(args);
    switch (parsed.outcome) {
    case td::ParseOutcome::Help: std::fputs(td::UsageText(), stdout); return 0;
    case td::ParseOutcome::Version: std::printf("tumbledown %s\n", TD_VERSION); return 0;
    case td::ParseOutcome::Error: std::fprintf(stderr, "tumbledown: %s\n", parsed.error.c_str()); return 2;
    case td::ParseOutcome::Run: break;
    }
    td::AppOptions options = parsed.options;
    if (!options.screenshot.empty()) {
        std::string error;
        if (!HasDisplay()) error = "--screenshot needs a window, and no display was found";
        else td::CheckScreenshotPath(options.screenshot, error);
        if (!error.empty()) {
            std::fprintf(stderr, "tumbledown: %s\n", error.c_str());
            return 2;
        }
    }
    // A data folder that cannot hold the save would let the game play and lose everything.
    if (std::string error; !options.dataDir.empty() && !td::DataFolder::Check(options.dataDir, error)) {
        std::fprintf(stderr, "tumbledown: --data-dir %s %s\n", options.dataDir.c_str(), error.c_str());
        return 2;
    }
    if (const char* env = std::getenv("TUMBLEDOWN_DATA_DIR"); options.dataDir.empty() && env && *env) {
        if (std::string error; !td::DataFolder::Check(env, error)) {
            std::fprintf(stderr, "tumbledown: TUMBLEDOWN_DATA_DIR %s %s\n", env, error.c_str());
            return 2;
        }
    }
    // A replay is read whole before anything starts: a file that cannot be played stops here,
    // with nothing touched.
    std::shared_ptr<td::ReplayRecording> replay;
    if (!options.replay.empty()) {
        std::string error;
        replay = td::LoadReplayOption(options, error);
        if (!replay) {
            std::fprintf(stderr, "tumbledown: %s\n", error.c_str());
            return 2;
        }
        if (!options.headless && !HasDisplay()) {
            std::fprintf(stderr, "tumbledown: --replay needs a display (or --headless with --screenshot)\n");
            return 2;
        }
    }
    bool demo = false;
    if (!options.headless && options.play.empty() && !HasDisplay()) {
        std::fprintf(stderr, "tumbledown: no display found; playing one headless demo run instead\n");
        options.headless = true;
        demo = options.frames < 0;
    }
    // A scripted run is always played on the fixed headless clock.
    if (!options.play.empty()) options.headless = true;
    if (demo) options = DemoRun(options);

    // A scripted run (--play, or the demo a plain headless start plays) never changes the
    // player's own save: without a folder named for it, it plays on a scratch one.
    td::ScratchDataFolder scratch;
    auto useScratch = [&](td::AppOptions& o) {
        if (!scratch.path().empty() || td::DataFolderNamed(o.dataDir)) return true;
        std::string error;
        if (!scratch.Create(error)) {
            std::fprintf(stderr, "tumbledown: %s\n", error.c_str());
            return false;
        }
        o.dataDir = scratch.path();
        return true;
    };
    bool scripted = !options.play.empty() || (options.headless && options.frames < 0);
    if (scripted && !useScratch(options)) return 1;

    int status = -1;
    if (replay && options.headless) {
        // One picture of the replay never changes the player's save either.
        if (!useScratch(options)) return 1;
        status = td::RenderReplayFrame(options, replay);
    } else if (replay) {
        status = td::RunWindowed(options, [&options, &replay] {
            td::Boot(options);
            td::OpenReplayAtStart(replay);
        });
    } else if (!options.play.empty() || options.headless) {
        td::Boot(options);
        if (!options.play.empty()) status = td::PlayScriptedRun(options);
    } else {
        status = td::RunWindowed(options, [&options] { td::Boot(options); });
    }
    if (status < 0 && replay) {
        std::fprintf(stderr, "tumbledown: --replay: no window could be opened\n");
        status = 1;
    } else if (status < 0) {
        if (options.frames < 0) {
            // The window could not open: the demo run stands in, on a scratch folder too.
            options = DemoRun(options);
            if (!useScratch(options)) return 1;
            td::DataFolder::Set(options.dataDir);
            status = td::PlayScriptedRun(options);
        } else {
            status = RunHeadlessFrames(options);
        }
    }
    td::Shutdown();
    return status;
}
