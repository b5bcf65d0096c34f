// td_play_run: boots the game and plays one scripted run, as `tumbledown --headless --play`
// does, so tests can compare runs made by separate processes.
#include "app/Boot.h"
#include "app/CommandLine.h"
#include "app/PlayRun.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    td::ParseResult parsed = td::ParseCommandLine(args);
    if (parsed.outcome != td::ParseOutcome::Run) {
        std::fprintf(stderr, "td_play_run: %s\n", parsed.error.c_str());
        return 2;
    }
    td::Boot(parsed.options);
    int status = td::PlayScriptedRun(parsed.options);
    td::Shutdown();
    return status;
}
