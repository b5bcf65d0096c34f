// td_run_shots: plays one scripted run in a window and writes what the player sees at the
// launch, in flight and at the summary as launch.png, flight.png and summary.png in OUTDIR
// (with --traps also the set-trap view with the traps placed, traps.png).
//   td_run_shots OUTDIR --play 0 --character StickUgly --power 0.8 --seed 1
#include "app/Boot.h"
#include "app/CommandLine.h"
#include "app/PlayRun.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UIRenderer.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: td_run_shots OUTDIR --play MAP [run options]\n");
        return 2;
    }
    std::string outDir = argv[1];
    std::vector<std::string> args(argv + 2, argv + argc);
    td::ParseResult parsed = td::ParseCommandLine(args);
    if (parsed.outcome != td::ParseOutcome::Run) {
        std::fprintf(stderr, "td_run_shots: %s\n", parsed.error.c_str());
        return 2;
    }
    td::AppOptions o = parsed.options;
    td::WindowSettings ws;
    ws.width = o.width;
    ws.height = o.height;
    ws.vsync = false;
    if (!td::Window::Open(ws) || !td::Renderer::UseGl()) {
        std::fprintf(stderr, "td_run_shots: no window or no OpenGL 3.3 (is DISPLAY set?)\n");
        return 3;
    }
    // Only the pictured frames are drawn, which keeps a software GL quick.
    td::Boot(o);
    int written = 0;
    td::RunReport report;
    std::string error;
    bool ok = td::PlayRun(o, report, error, [&](const std::string& moment) {
        td::Renderer::RenderFrame();
        td::Window* window = td::Window::Current();
        td::UIRenderer::Draw(window->drawableWidth(), window->drawableHeight());
        td::PixelImage frame = td::Renderer::ReadFrame();
        if (frame.SavePng(outDir + "/" + moment + ".png")) ++written;
        td::Window::Current()->Swap();
    });
    if (!ok) std::fprintf(stderr, "td_run_shots: %s\n", error.c_str());
    else std::printf("%s\n", report.ToJson().c_str());
    td::Shutdown();
    td::Renderer::Shutdown();
    td::Window::Close();
    return ok && written == (o.traps.empty() ? 3 : 4) ? 0 : 1;
}
