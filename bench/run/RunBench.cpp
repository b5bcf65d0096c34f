// bench_run: one headless run on course 0 through the whole game (menu, course load, launch,
// flight, rest, summary).
//   run-speed:         the flight's simulated time against the wall time it took, in process
//   record-overhead:   the motorbike run's wall time with the instant replay recording it
//                      against the same run with recording off
//   run-process-speed: the run's simulated time against the wall time of a whole headless
//                      `--play` process (exec, start-up, course load, flight, summary, exit),
//                      pinned to one core, as a player's phone or a script sees it
// [X] Linux (fork, exec, sched_setaffinity)
#include "app/Boot.h"
#include "app/PlayRun.h"
#include "engine/core/Log.h"
#include "game/replay/ReplayRecorder.h"

#include "../SummaryReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sched.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double gSimulated = 0;  // game seconds from the launch to the end of the last run
double gVehicleSimulated = 0;  // the same for the motorbike run

// One scripted run of course 0 per iteration, timed by the run's own flight clock: from the
// launch until the character came to rest (or the rider and vehicle did).
void TimeRuns(benchmark::State& state, const char* vehicle, const char* tag, double& simulated) {
    td::Log::SetQuiet(true);
    std::string dir = (std::filesystem::temp_directory_path() / (std::string(tag) + std::to_string(::getpid()))).string();
    td::AppOptions o;
    o.headless = true;
    o.play = "0";
    o.character = "StickUgly";
    o.vehicle = vehicle;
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
        simulated = report.simulatedSeconds;
        state.SetIterationTime(report.wallSeconds);
        td::Shutdown();
    }
    std::filesystem::remove_all(dir);
    state.counters["simulated_s"] = simulated;
}

void BM_HeadlessRun(benchmark::State& state) { TimeRuns(state, "", "td-bench-run-", gSimulated); }

// Every run is the same run, so the best of a few repetitions is the figure least bent by
// other work on the machine.
BENCHMARK(BM_HeadlessRun)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4)->Repetitions(5);

constexpr int kProcessRuns = 7;

struct ProcessRun {
    double wallSeconds = 0;
    double simulatedSeconds = 0;
};

// Idle and total jiffies of each core, from /proc/stat.
std::vector<std::pair<long long, long long>> CoreTimes() {
    std::vector<std::pair<long long, long long>> times;
    FILE* f = std::fopen("/proc/stat", "r");
    if (!f) return times;
    char line[512];
    while (std::fgets(line, sizeof line, f)) {
        int cpu = -1;
        long long v[8] = {};
        if (std::sscanf(line, "cpu%d %lld %lld %lld %lld %lld %lld %lld %lld", &cpu, &v[0], &v[1], &v[2], &v[3], &v[4],
                        &v[5], &v[6], &v[7]) < 5)
            continue;
        if (cpu < 0) continue;
        if (int(times.size()) <= cpu) times.resize(size_t(cpu) + 1);
        long long total = 0;
        for (long long x : v) total += x;
        times[size_t(cpu)] = {v[3] + v[4], total};
    }
    std::fclose(f);
    return times;
}

// The core this program may use that was idlest over a short look: the child is pinned to it
// alone, so other work on a shared machine bends the figure as little as it can.
int OneCore() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 0;
    const auto before = CoreTimes();
    usleep(200000);
    const auto after = CoreTimes();
    int best = -1;
    double bestIdle = -1;
    for (int c = 0; c < CPU_SETSIZE; ++c) {
        if (!CPU_ISSET(c, &set)) continue;
        if (best < 0) best = c;
        if (size_t(c) >= before.size() || size_t(c) >= after.size()) continue;
        const double total = double(after[size_t(c)].second - before[size_t(c)].second);
        const double idle = total > 0 ? double(after[size_t(c)].first - before[size_t(c)].first) / total : 0;
        if (idle > bestIdle) {
            best = c;
            bestIdle = idle;
        }
    }
    return std::max(best, 0);
}

// One whole `--play` process on one core: its wall time and the simulated seconds it reports.
std::optional<ProcessRun> RunProcess(const std::string& exe, int core) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(core, &set);
        sched_setaffinity(0, sizeof set, &set);
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (FILE* null = std::fopen("/dev/null", "w")) dup2(fileno(null), STDERR_FILENO);
        execl(exe.c_str(), exe.c_str(), "--play", "0", "--character", "StickUgly", "--power", "0.8", "--seed", "7",
              nullptr);
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const std::string key = "\"simulatedSeconds\":";
    const size_t at = text.find(key);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) return std::nullopt;
    return ProcessRun{wall, std::atof(text.c_str() + at + key.size())};
}

} // namespace

// The same run on the motorbike: the rider on its seating joints, wheel motors, pieces.
void BM_VehicleRun(benchmark::State& state) { TimeRuns(state, "Motorbike", "td-bench-vrun-", gVehicleSimulated); }
BENCHMARK(BM_VehicleRun)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4)->Repetitions(5);

// The motorbike run (rider, bike and its pieces: the most drawn objects that move) with and
// without the replay recording it, the two taking turns so that other work on the machine bends
// both alike; the best wall time of each is kept.
double gRecordedBest = 0, gUnrecordedBest = 0;
void BM_RecordOverhead(benchmark::State& state) {
    td::Log::SetQuiet(true);
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("td-bench-rec-" + std::to_string(::getpid()))).string();
    td::AppOptions o;
    o.headless = true;
    o.play = "0";
    o.character = "StickUgly";
    o.vehicle = "Motorbike";
    o.power = 0.8f;
    o.seed = 7;
    o.hasSeed = true;
    o.dataDir = dir;
    auto one = [&](bool record) {
        std::filesystem::remove_all(dir);
        td::ReplayRecorder::enabled = record;
        td::Boot(o);
        td::RunReport report;
        std::string error;
        if (!td::PlayRun(o, report, error)) state.SkipWithError(error.c_str());
        td::ReplayRecorder::WaitForSave();
        td::Shutdown();
        return report.wallSeconds;
    };
    for (auto _ : state) {
        const double without = one(false), with = one(true);
        if (gUnrecordedBest == 0 || without < gUnrecordedBest) gUnrecordedBest = without;
        if (gRecordedBest == 0 || with < gRecordedBest) gRecordedBest = with;
        state.SetIterationTime(with);
    }
    td::ReplayRecorder::enabled = true;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RecordOverhead)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(24);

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

    if (gRecordedBest > 0 && gUnrecordedBest > 0)
        std::printf("record-overhead: %.4f s with recording vs %.4f s without = ratio %.3f\n", gRecordedBest,
                    gUnrecordedBest, gRecordedBest / gUnrecordedBest);

    // TD_RUN_GAME_EXE measures another build of the game the same way.
    const char* other = std::getenv("TD_RUN_GAME_EXE");
    const std::string exe = other ? other : TD_GAME_EXE;
    const int core = OneCore();
    std::optional<ProcessRun> best;
    for (int i = 0; i < kProcessRuns; ++i) {
        std::optional<ProcessRun> r = RunProcess(exe, core);
        if (!r) {
            std::printf("run-process-speed: failed: %s did not finish its run\n", exe.c_str());
            best.reset();
            break;
        }
        if (!best || r->wallSeconds < best->wallSeconds) best = r;
    }
    if (best)
        std::printf("run-process-speed: %.2f s simulated vs %.4f s wall = ratio %.0f\n", best->simulatedSeconds,
                    best->wallSeconds, best->simulatedSeconds / best->wallSeconds);
    benchmark::Shutdown();
    return 0;
}
