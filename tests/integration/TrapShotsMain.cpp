// td_trap_shots: sets up to three traps on a course in a window and writes, once they stand,
// the set-trap view (traps.png) and a close look at each trap (<TrapType>.png) in OUTDIR.
//   td_trap_shots OUTDIR --play 0 --traps Spin,Saw,Pendulum --seed 1
#include "ShotWindow.h"

#include "app/Boot.h"
#include "app/CommandLine.h"
#include "app/PlayRun.h"
#include "engine/camrig/CameraBrain.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UIRenderer.h"
#include "game/core/GameTypes.h"
#include "game/traps/ClickSetTrap.h"
#include "game/traps/Trap.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Where the close look stands from a trap: above the course's rails, a little uphill.
const td::Vec3 kCloseLook{3.5f, 6.5f, -6.5f};
// Added to the trap's position to get the look-at point, so the view centres 1.2 above the trap's
// origin rather than on it.
const td::Vec3 kAimAbove{0.0f, 1.2f, 0.0f};

// Draws one frame on demand, outside the run's own drawing, and returns whether the PNG was saved.
// The pixels are read before the swap, because a back buffer's contents can't be relied on after
// it. The UI is a separate pass over the finished scene, so leaving it out gives a bare view.
bool Shoot(const std::string& path, bool withUi) {
    td::Renderer::RenderFrame();
    td::Window* window = td::Window::Current();
    if (withUi) td::UIRenderer::Draw(window->drawableWidth(), window->drawableHeight());
    td::PixelImage frame = td::Renderer::ReadFrame();
    window->Swap();
    return frame.SavePng(path);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: td_trap_shots OUTDIR --play MAP --traps LIST [run options]\n");
        return 2;
    }
    std::string outDir = argv[1];
    // OUTDIR is positional, so the shared option parser sees only what follows it.
    std::vector<std::string> args(argv + 2, argv + argc);
    td::ParseResult parsed = td::ParseCommandLine(args);
    if (parsed.outcome != td::ParseOutcome::Run || parsed.options.traps.empty()) {
        std::fprintf(stderr, "td_trap_shots: %s\n", parsed.error.empty() ? "--traps is needed" : parsed.error.c_str());
        return 2;
    }
    td::AppOptions o = parsed.options;
    td::ScratchDataFolder scratch;
    if (!td::test::OpenShotWindow(o, "td_trap_shots", scratch)) return 3;
    td::Boot(o);
    // `wanted` starts at 1 for traps.png and grows by one per trap found. With three traps
    // standing it ends at 4, so a single failed save leaves `written` at 3 and the exit status at
    // 1. If the "traps" moment never comes, 0 against 1 fails too.
    int written = 0, wanted = 1;
    td::RunReport report;
    std::string error;
    bool ok = td::PlayRun(o, report, error, [&](const std::string& moment) {
        // The run reports its moments by name; the others pass without a shot.
        if (moment != "traps") return;
        if (Shoot(outDir + "/traps.png", true)) ++written;
        td::ClickSetTrap* manager = td::ClickSetTrap::Instance();
        td::Camera* camera = td::Camera::main();
        if (!manager || !camera) return;
        auto* brain = camera->gameObject()->GetComponent<td::CameraBrain>();
        // The brain is off while the camera is placed by hand, and on again after the loop for the
        // rest of the run.
        if (brain) brain->SetEnabled(false);
        for (const td::Ref<td::GameObject>& slot : manager->obstacleSpawn) {
            td::GameObject* trap = slot.Get();
            // An empty slot is skipped before it is counted, so fewer traps than slots is no
            // failure.
            if (!trap) continue;
            ++wanted;
            td::Vec3 at = trap->transform().position();
            // A trap at (0, 0, 10) puts the camera at (3.5, 6.5, 3.5), looking at (0, 1.2, 10).
            camera->transform().SetPosition(at + kCloseLook);
            camera->transform().LookAt(at + kAimAbove);
            std::string name(td::TrapTypeName(trap->GetComponent<td::Trap>()->trapType));
            if (Shoot(outDir + "/" + name + ".png", false)) ++written;
        }
        if (brain) brain->SetEnabled(true);
    });
    if (!ok) std::fprintf(stderr, "td_trap_shots: %s\n", error.c_str());
    // Teardown runs from the game down to the window, so the renderer goes while its window still
    // exists.
    td::Shutdown();
    td::Renderer::Shutdown();
    td::Window::Close();
    // Status 1 covers a failed run or a missing picture; 2 means bad arguments and 3 no window.
    return ok && written == wanted ? 0 : 1;
}
