// The 20-second ragdoll tumble down 30 stairs as the game runs a character: parts nested as a
// skeleton, the game's spin cap and sleep test, launched by a push of the hips. Stepped through
// the engine (frame loop, components, callbacks, transform write-back) against the same scene
// and the same per-step work written straight on Bullet, in one program, the two sides'
// repetitions interleaved. Each iteration is a whole tumble; the figures are per step.
#include "RagdollStairs.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>
#include "../SummaryReporter.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kSteps = 1000;  // 20 s

void BM_EngineTumble(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        td::Engine::Reset();
        td::Physics::Reset();
        td::Physics::Install();
        td::Time::SetFixedDeltaTime(kStep);
        td::bench::EngineRagdoll doll = td::bench::BuildEngineRagdollStairs(true, td::bench::SceneStyle::GameLike);
        td::Engine::RunFrame(0);  // wake everything before timing
        td::bench::LaunchEngineRagdoll(doll);
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) td::Engine::RunFrame(kStep);
    }
    td::Engine::Reset();
    td::Physics::Reset();
}

void BM_DirectTumble(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<td::bench::DirectRagdollStairs>(td::bench::SceneStyle::GameLike);
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) scene->Step(kStep);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_EngineTumble)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);
BENCHMARK(BM_DirectTumble)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    // The two sides take turns, so a busy spell of the machine falls on both alike.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    td::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double game = reporter.bestCpu["BM_EngineTumble"], base = reporter.bestCpu["BM_DirectTumble"];
    if (game > 0 && base > 0) {
        double gameUs = game * 1000.0 / kSteps, baseUs = base * 1000.0 / kSteps;
        std::printf("physics-step: %.1f us vs %.1f us = ratio %.2f\n", gameUs, baseUs, gameUs / baseUs);
    }
    benchmark::Shutdown();
    return 0;
}
