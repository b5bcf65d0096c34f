// td_editor_window: the game in a window, opened straight into the map editor, for trying the
// editor with a mouse and looking at it. The map is a stored custom map (the seeded ones are
// 0 to 3) or, with "new", a new empty map.
//   td_editor_window 0 [--data-dir DIR] [--size WxH]
//   td_editor_window new [--data-dir DIR]
#include "ShotWindow.h"

#include "app/Boot.h"
#include "app/CommandLine.h"
#include "app/WindowRunner.h"
#include "engine/core/Engine.h"
#include "game/core/GameManager.h"
#include "game/editor/BuildMap.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {
constexpr int kFramesBeforeOpening = 5;  // the menu is up by then
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: td_editor_window MAP|new [--data-dir DIR] [--size WxH]\n");
        return 2;
    }
    const std::string which = argv[1];
    const bool stored = which != "new";
    int stt = 0;
    if (stored) {
        try {
            stt = std::stoi(which);
        } catch (...) {
            std::fprintf(stderr, "td_editor_window: MAP must be a number or \"new\", not \"%s\"\n", which.c_str());
            return 2;
        }
    }
    td::ParseResult parsed = td::ParseCommandLine(std::vector<std::string>(argv + 2, argv + argc));
    if (parsed.outcome != td::ParseOutcome::Run) {
        std::fprintf(stderr, "td_editor_window: %s\n", parsed.error.c_str());
        return 2;
    }
    td::AppOptions o = parsed.options;
    td::ScratchDataFolder scratch;
    if (!td::DataFolderNamed(o.dataDir)) {
        std::string error;
        if (!scratch.Create(error)) {
            std::fprintf(stderr, "td_editor_window: %s\n", error.c_str());
            return 3;
        }
        o.dataDir = scratch.path();
    }
    int frames = 0;
    int hook = td::Engine::AddHook(td::FramePhase::EndOfFrame, [&](float) {
        if (++frames != kFramesBeforeOpening) return;
        td::BuildMap* builder = td::BuildMap::Instance();
        if (!builder) return;
        if (stored) {
            td::GameManager* gm = td::GameManager::Instance();
            const td::MapEditor* map = gm ? gm->playerData.FindMapEditor(stt) : nullptr;
            builder->EditorBtn(stt, map ? map->nameMap : std::string());
            return;
        }
        td::BuildMap::isEditor = false;
        builder->CreateMap();
    });
    int status = td::RunWindowed(o, [&o] { td::Boot(o); });
    td::Engine::RemoveHook(hook);
    td::Shutdown();
    return status < 0 ? 3 : status;
}
