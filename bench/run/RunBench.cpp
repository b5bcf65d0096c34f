// bench_run: one headless run on course 0 through the whole game (menu, course load, launch,
// flight, rest, summary); the flight's simulated time against the wall time it took.
#include "app/Boot.h"
#include "app/PlayRun.h"
#include "engine/core/Log.h"

#include "../SummaryReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

double gSimulated = 0;  // game seconds from the launch to the end of the last run
double gVehicleSimulated = 0;  // the same for the motorbike run

void BM_HeadlessRun(benchmark::State& state) {
    td::Log::SetQuiet(true);
    std::string dir = (std::filesystem::temp_directory_path() / ("td-bench-run-" + std::to_string(::getpid()))).string();
    td::AppOptions o;
    o.headless = true;
    o.play = "0";
    o.character = "StickUgly";
    o.power = 0.8f;
    o.seed = 7;
    o.hasSeed = true;
    o.dataDir = dir;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        td::Boot(o);
        td::RunReport report;
        std::string error;
        if (!td::PlayRun(o, report, error)) state.SkipWithError(error.c_str());
        gSimulated = report.simulatedSeconds;
        // Only the flight counts: from the launch until the character came to rest.
        state.SetIterationTime(report.wallSeconds);
        td::Shutdown();
    }
    std::filesystem::remove_all(dir);
    state.counters["simulated_s"] = gSimulated;
}

// Every run is the same run, so the best of a few repetitions is the figure least bent by
// other work on the machine.
BENCHMARK(BM_HeadlessRun)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4)->Repetitions(5);

} // namespace

// The same run on the motorbike: the rider on its seating joints, wheel motors, pieces.
void BM_VehicleRun(benchmark::State& state) {
    td::Log::SetQuiet(true);
    std::string dir = (std::filesystem::temp_directory_path() / ("td-bench-vrun-" + std::to_string(::getpid()))).string();
    td::AppOptions o;
    o.headless = true;
    o.play = "0";
    o.character = "StickUgly";
    o.vehicle = "Motorbike";
    o.power = 0.8f;
    o.seed = 7;
    o.hasSeed = true;
    o.dataDir = dir;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        td::Boot(o);
        td::RunReport report;
        std::string error;
        if (!td::PlayRun(o, report, error)) state.SkipWithError(error.c_str());
        gVehicleSimulated = report.simulatedSeconds;
        state.SetIterationTime(report.wallSeconds);
        td::Shutdown();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_VehicleRun)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4)->Repetitions(5);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    td::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double wallSeconds = reporter.bestReal["BM_HeadlessRun"] / 1000.0;
    if (wallSeconds > 0)
        std::printf("run-speed: %.2f s simulated vs %.4f s wall = ratio %.0f\n", gSimulated, wallSeconds,
                    gSimulated / wallSeconds);
    const double vehicleWall = reporter.bestReal["BM_VehicleRun"] / 1000.0;
    if (vehicleWall > 0)
        std::printf("vehicle-run-speed: %.2f s simulated vs %.4f s wall = ratio %.0f\n", gVehicleSimulated, vehicleWall,
                    gVehicleSimulated / vehicleWall);
    benchmark::Shutdown();
    return 0;
}
