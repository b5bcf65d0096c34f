#pragma once
// What the picture tools (td_run_shots, td_trap_shots) share: a window of the run's size without
// vsync, and a scratch data folder unless one is named, so a picture run never changes the
// player's own save.
#include "app/AppOptions.h"
#include "app/ScratchDataFolder.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

#include <cstdio>
#include <string>

namespace td::test {

/// Opens the window and points `o` at a data folder; false (and a line naming `tool`) if not.
inline bool OpenShotWindow(AppOptions& o, const char* tool, ScratchDataFolder& scratch) {
    if (!DataFolderNamed(o.dataDir)) {
        std::string error;
        if (!scratch.Create(error)) {
            std::fprintf(stderr, "%s: %s\n", tool, error.c_str());
            return false;
        }
        o.dataDir = scratch.path();
    }
    WindowSettings ws;
    ws.width = o.width;
    ws.height = o.height;
    ws.vsync = false;
    if (!Window::Open(ws) || !Renderer::UseGl()) {
        std::fprintf(stderr, "%s: no window or no OpenGL 3.3 (is DISPLAY set?)\n", tool);
        return false;
    }
    return true;
}

} // namespace td::test
