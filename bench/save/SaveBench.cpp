// Loading and saving a big save (100 custom maps of 100 objects) through the save system,
// against reading and writing the very same bytes through the same file calls without the
// JSON layer. The ratios are the cost of the save format on top of the disk work.
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileIO.h"
#include "game/save/PlayerDataJson.h"
#include "game/save/SaveSystem.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include "../SummaryReporter.h"

namespace {

using namespace td;

// Builds 100 maps of 100 objects each: 99 traps plus one Stickman. The fixed seed makes each run
// of the same build save the same coordinates, so timings stay comparable between runs. Trap types
// cycle through 1 to 16: o = 15 gives 16, and o = 16 gives 1 again.
PlayerData BigSave() {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coord(-300.0f, 300.0f);
    auto vec = [&] { return Vec3(coord(rng), coord(rng), coord(rng)); };
    PlayerData d;
    for (int m = 0; m < 100; ++m) {
        std::vector<MapEditor::ObjectPos> objects;
        for (int o = 0; o < 99; ++o) objects.emplace_back(TrapType(1 + o % 16), vec(), vec(), vec(), o % 2 == 0);
        objects.emplace_back(CharacterType::Stickman, vec(), vec(), Vec3(1.0f));
        d.ListMapEditor.emplace_back(m, "Custom map " + std::to_string(m), m * 10, std::move(objects));
    }
    return d;
}

// Built on the first call and shared from then on, so the cost of making the maps isn't paid again
// on each iteration.
const PlayerData& Data() {
    static const PlayerData data = BigSave();
    return data;
}

// The serialised form of Data(), kept in memory so that the raw benchmarks time file calls and no
// JSON work.
const std::string& Text() {
    static const std::string text = PlayerDataToText(Data());
    return text;
}

std::string RawPath() { return DataFolder::File("save/raw"); }

void BM_SaveLoad(benchmark::State& state) {
    // Saved before the timed loop, so that there is a file to load and writing it isn't counted.
    SaveSystem::SavePlayer(Data());
    for (auto _ : state) {
        PlayerData d = SaveSystem::LoadPlayer();
        benchmark::DoNotOptimize(d.ListMapEditor.data());
    }
}

void BM_RawRead(benchmark::State& state) {
    WriteFileAtomic(RawPath(), Text());
    for (auto _ : state) {
        std::string bytes;
        ReadFile(RawPath(), bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
}

void BM_SaveWrite(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(SaveSystem::SavePlayer(Data()));
}

void BM_RawWrite(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(WriteFileAtomic(RawPath(), Text()));
}

// Benchmarks run in the order registered here. In a full run the set-up of the two reading ones
// has therefore built Data() and Text() before either write loop is timed.
BENCHMARK(BM_SaveLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWrite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    std::string dir = (std::filesystem::temp_directory_path() / ("td-bench-save-" + std::to_string(::getpid()))).string();
    // Has to come before the benchmarks run, since RawPath() resolves against this folder.
    td::DataFolder::Set(dir);
    td::Log::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    td::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("save file: %.2f MB\n", double(Text().size()) / (1024.0 * 1024.0));
    auto line = [&](const char* name, const char* game, const char* base) {
        // A filter on the command line can leave either benchmark out; count() detects that
        // without inserting a zero entry as operator[] would, and the line is dropped.
        if (!reporter.bestReal.count(game) || !reporter.bestReal.count(base)) return;
        double g = reporter.bestReal[game], b = reporter.bestReal[base];
        std::printf("%s: %.2f ms vs %.2f ms = ratio %.2f\n", name, g, b, g / b);
    };
    line("save-load", "BM_SaveLoad", "BM_RawRead");
    line("save-write", "BM_SaveWrite", "BM_RawWrite");
    std::filesystem::remove_all(dir);
    return 0;
}
