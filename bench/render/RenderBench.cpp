// bench_render: the frame the player sees on course 0 mid-run (the course, the character in its
// tumble, the run screen and the effects) at 1280 x 720, against a bare clear-and-swap frame of
// the same window, the two interleaved frame by frame.
//   TD_RENDER_MAP=N      measures course N instead of course 0 (17, Mad Spike, is the heaviest)
//   TD_RENDER_SHOTS=DIR  also writes every 60th frame as DIR/frame-NNN.png (unmeasured), to look at
//   TD_RENDER_TRACE=1    prints each measured frame's time (wall and CPU), draws, triangles and
//                        shadow work
// Besides the wall time it prints the CPU time of both frames across all threads (the driver's
// rasteriser threads included), which a busy machine bends much less.
// The game plays on between measured frames (untimed), so the camera follows the character
// down the course as it does on screen; each figure is the median over the measured frames.
#include "app/Boot.h"
#include "app/PlayRun.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UIRenderer.h"
#include "game/core/GameManager.h"
#include "game/core/GameTypes.h"

#include "../SummaryReporter.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kFrame = 1.0f / 60.0f;
// Measured frames: 3 s of the run from the flight moment (1 s after the launch), while the
// character tumbles down the course.
constexpr int kMeasuredFrames = 180;

std::vector<double> gGame, gBare, gGameCpu, gBareCpu;
int gSwapHook = 0;
int gStep = 0;  // frames since the flight moment
constexpr int kShotEvery = 60;
td::RenderStats gFirstStats;
int gMaxDraws = 0, gMaxTriangles = 0;

double Ms(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// CPU time of every thread of the program (ms): the driver's rasteriser threads included, and
// much less bent than the wall time by other work on the machine.
double CpuNow() {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}
double gCpuMs = 0;      // of the last game frame
double gBareCpuMs = 0;  // of the last bare frame

// What the window runner draws each frame: the cameras, then the UI over them, then the swap.

double GameFrameMs() {
    const double c0 = CpuNow();
    const auto t0 = std::chrono::steady_clock::now();
    td::Renderer::RenderFrame();
    td::UIRenderer::Draw(kWidth, kHeight);
    glFinish();
    td::Window::Current()->Swap();
    gCpuMs = CpuNow() - c0;
    return Ms(t0);
}

// The frame as the game shows it, written to DIR/frame-NNN.png (NNN: frames since the flight).
void SaveShot(const std::string& dir) {
    td::Renderer::RenderFrame();
    td::UIRenderer::Draw(kWidth, kHeight);
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%03d.png", gStep);
    td::Renderer::ReadFrame().SavePng(dir + name);
    td::Window::Current()->Swap();
}

double BareFrameMs() {
    const double c0 = CpuNow();
    const auto t0 = std::chrono::steady_clock::now();
    glClearColor(0.2f, 0.3f, 0.4f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFinish();
    td::Window::Current()->Swap();
    gBareCpuMs = CpuNow() - c0;
    return Ms(t0);
}

void BM_RunFrame(benchmark::State& state) {
    for (auto _ : state) {
        // The game's step, untimed; the UI hook draws in it too, so let that finish first.
        if (td::GameManager::gameState == td::GameState::Playing) td::Engine::RunFrame(kFrame);
        glFinish();
        if (const char* dir = std::getenv("TD_RENDER_SHOTS"); dir && gStep % kShotEvery == 0) SaveShot(dir);
        ++gStep;
        const double game = GameFrameMs();
        const td::RenderStats s = td::Renderer::stats();
        if (gGame.empty()) gFirstStats = s;
        gMaxDraws = std::max(gMaxDraws, s.drawCalls);
        gMaxTriangles = std::max(gMaxTriangles, s.triangles);
        if (std::getenv("TD_RENDER_TRACE"))
            std::fprintf(stderr, "%.2f ms %.2f cpu-ms %d draws %d tris %d casters %d static %d particles\n", game,
                         gCpuMs, s.drawCalls, s.triangles, s.shadowCasters, s.staticShadowDraws, s.particles);
        const double bare = BareFrameMs();
        gGame.push_back(game);
        gBare.push_back(bare);
        gGameCpu.push_back(gCpuMs);
        gBareCpu.push_back(gBareCpuMs);
        state.SetIterationTime(game / 1000.0);
    }
    state.counters["draws"] = gFirstStats.drawCalls;
    state.counters["triangles"] = gFirstStats.triangles;
    state.counters["shadow_casters"] = gFirstStats.shadowCasters;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Runs the measurement at the flight moment of the run; the run then plays out undrawn.
void Measure(int argc, char** argv) {
    // From here the measured frames draw; the game's steps between them do not.
    td::Renderer::Uninstall();
    td::Engine::RemoveHook(gSwapHook);
    benchmark::RegisterBenchmark("RunFrame", BM_RunFrame)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(kMeasuredFrames);
    benchmark::Initialize(&argc, argv);
    td::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

} // namespace

int main(int argc, char** argv) {
    td::Log::SetQuiet(true);
    td::WindowSettings ws;
    ws.width = kWidth;
    ws.height = kHeight;
    ws.vsync = false;
    if (!std::getenv("DISPLAY") || !td::Window::Open(ws) || !td::Renderer::UseGl()) {
        std::printf("render-frame: no display, skipped\n");
        return 0;
    }
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("td-bench-render-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(dir);
    td::AppOptions o;
    // TD_RENDER_MAP measures another course the same way (course 0 unless set).
    const char* map = std::getenv("TD_RENDER_MAP");
    o.play = map && *map ? map : "0";
    o.character = "StickUgly";
    o.power = 0.8f;
    o.seed = 7;
    o.hasSeed = true;
    o.dataDir = dir;
    td::Boot(o);
    // Every frame up to the flight moment is drawn and shown as in the window, so the renderer
    // holds what it holds on screen by then (the course's still pieces merged, the maps kept).
    td::Renderer::Install();
    gSwapHook = td::Engine::AddHook(td::FramePhase::EndOfFrame, [](float) { td::Window::Current()->Swap(); });
    td::RunReport report;
    std::string error;
    const bool ok = td::PlayRun(o, report, error, [&](const std::string& moment) {
        if (moment == "flight") Measure(argc, argv);
    });
    td::Shutdown();
    td::Window::Close();
    std::filesystem::remove_all(dir);
    if (!ok || gGame.empty()) {
        std::printf("render-frame: the run did not start: %s\n", error.c_str());
        return 1;
    }
    std::printf("course %s, ", o.play.c_str());
    std::printf("frame at the flight moment: %d draws, %d triangles, %d shadow casters (at most %d draws, %d "
                "triangles)\n",
                gFirstStats.drawCalls, gFirstStats.triangles, gFirstStats.shadowCasters, gMaxDraws, gMaxTriangles);
    const double game = Median(gGame), bare = Median(gBare);
    std::printf("render-frame: %.2f ms vs %.2f ms = ratio %.2f\n", game, bare, bare > 0 ? game / bare : 0.0);
    const double gameCpu = Median(gGameCpu), bareCpu = Median(gBareCpu);
    std::printf("render-frame-cpu: %.2f ms vs %.2f ms = ratio %.2f\n", gameCpu, bareCpu,
                bareCpu > 0 ? gameCpu / bareCpu : 0.0);
    return 0;
}
