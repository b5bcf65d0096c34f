// Start-up cost of the game's clips: every recipe rendered (on the start-up thread pool),
// against the cheapest possible render of the same amount of audio, one sine per sample.
#include "content/sounds/SoundClips.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>
#include "../SummaryReporter.h"

namespace {

// Renders the whole clip set once just to count its samples, then keeps the sum for later calls.
size_t TotalSamples() {
    static const size_t total = [] {
        size_t n = 0;
        for (const auto& c : td::SynthesiseSoundClips()) n += size_t(c->samples());
        return n;
    }();
    return total;
}

void BM_SynthesiseClips(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(td::SynthesiseSoundClips());
}

void BM_PlainSine(benchmark::State& state) {
    // Taken ahead of the loop so that the full render behind the first count stays out of the
    // baseline's time.
    const size_t n = TotalSamples();
    for (auto _ : state) {
        std::vector<float> out(n);
        float phase = 0;
        for (size_t i = 0; i < n; ++i) {
            out[i] = std::sin(td::synth::kTwoPi * phase);
            phase += 440.0f / float(td::synth::kRate);
            // Phase counts cycles, not radians, and wraps into 0 to 1: 1.005 becomes 0.005. Left
            // to grow, a float would lose precision over a long buffer.
            phase -= std::floor(phase);
        }
        benchmark::DoNotOptimize(out.data());
    }
}

// Wall time is what counts here: the rendering is spread over pool threads, whose work the main
// thread's CPU time would miss.
BENCHMARK(BM_SynthesiseClips)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainSine)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    td::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double game = reporter.bestReal["BM_SynthesiseClips"], base = reporter.bestReal["BM_PlainSine"];
    // A benchmark that was filtered out reads as 0 here, which skips the line and avoids dividing
    // by zero.
    if (game > 0 && base > 0)
        std::printf("clip-synthesis: %.1f ms vs %.1f ms = ratio %.2f\n", game, base, game / base);
    benchmark::Shutdown();
    return 0;
}
