// The per-frame cost of 2 000 objects with an update hook, against a plain loop of 2 000
// virtual calls doing the same work, in one program.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>
#include "../SummaryReporter.h"

namespace {

constexpr int kObjects = 2000;

// Both Update bodies store their result here. A volatile write can't be optimised away, so neither
// loop can be reduced to nothing.
volatile float gSink = 0;

struct Spinner : td::Component {
    float angle = 0;
    void Update() override { angle += 0.01f; gSink = angle; }
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
struct PlainSpinner : PlainBase {
    float angle = 0;
    void Update() override { angle += 0.01f; gSink = angle; }
};

// The library may call this function several times while it settles on an iteration count, so each
// call resets the engine and builds its own objects.
void BM_EngineFrame(benchmark::State& state) {
    td::Engine::Reset();
    for (int i = 0; i < kObjects; ++i) td::GameObject::Create("s")->AddComponent<Spinner>();
    // One untimed frame first, so first-frame work for the new components stays out of the figure.
    td::Engine::RunFrame(1.0f / 60);
    for (auto _ : state) td::Engine::RunFrame(1.0f / 60);
    td::Engine::Reset();
}

void BM_PlainLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    for (int i = 0; i < kObjects; ++i) objects.push_back(std::make_unique<PlainSpinner>());
    for (auto _ : state)
        for (auto& o : objects) o->Update();
}

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    td::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Indexing a missing name adds it as 0, so if a command-line filter leaves one benchmark out,
    // the test below skips the ratio and its division.
    double game = reporter.bestReal["BM_EngineFrame"], base = reporter.bestReal["BM_PlainLoop"];
    if (game > 0 && base > 0)
        std::printf("frame-update: %.1f us vs %.1f us = ratio %.2f\n", game, base, game / base);
    benchmark::Shutdown();
    return 0;
}
