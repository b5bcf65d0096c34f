#pragma once
// The console output of a benchmark program, plus each benchmark's best time per iteration
// across its repetitions, for the summary lines scripts read:
//   NAME: GAME_FIGURE UNIT vs BASELINE_FIGURE UNIT = ratio R
// No colour codes, so those lines stay plain text.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace td::bench {

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    SummaryReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            Keep(bestReal, r.run_name.function_name, r.GetAdjustedRealTime());
            Keep(bestCpu, r.run_name.function_name, r.GetAdjustedCPUTime());
        }
    }

    /// Best wall and CPU time per iteration by benchmark name, in the benchmark's time unit.
    std::map<std::string, double> bestReal, bestCpu;

private:
    static void Keep(std::map<std::string, double>& m, const std::string& name, double t) {
        auto [it, fresh] = m.emplace(name, t);
        if (!fresh) it->second = std::min(it->second, t);
    }
};

} // namespace td::bench
