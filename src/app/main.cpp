// tumbledown: the game, and the same binary for scripted headless runs.
#include "app/Boot.h"
#include "app/CommandLine.h"
#include "app/WindowRunner.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// Headless: the same frame loop with a fixed frame time, so a run repeats exactly.
int RunHeadless(const td::AppOptions& o) {
    constexpr float kFrame = 1.0f / 60.0f;
    int frames = o.frames >= 0 ? o.frames : 600;
    for (int i = 0; i < frames && !td::Engine::QuitRequested(); ++i) td::Engine::RunFrame(kFrame);
    std::printf("{\"frames\": %d, \"simulatedSeconds\": %.3f}\n", td::Time::frameCount(), td::Time::time());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    td::ParseResult parsed = td::ParseCommandLine(args);
    switch (parsed.outcome) {
    case td::ParseOutcome::Help: std::fputs(td::UsageText(), stdout); return 0;
    case td::ParseOutcome::Version: std::printf("tumbledown %s\n", TD_VERSION); return 0;
    case td::ParseOutcome::Error: std::fprintf(stderr, "tumbledown: %s\n", parsed.error.c_str()); return 2;
    case td::ParseOutcome::Run: break;
    }
    td::AppOptions options = parsed.options;
    if (!options.headless && !HasDisplay()) {
        std::fprintf(stderr, "tumbledown: no display found; playing one headless demo run instead\n");
        options.headless = true;
    }

    td::Boot(options);
    int status = -1;
    if (!options.headless) status = td::RunWindowed(options);
    if (status < 0) status = RunHeadless(options);
    td::Shutdown();
    return status;
}
