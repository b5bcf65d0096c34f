#pragma once
// PlayRun: one scripted run with no input, for scripts, tests and benchmarks.
#include "app/AppOptions.h"

#include <functional>
#include <string>

namespace td {

/// What a scripted run did.
struct RunReport {
    int map = 0;
    int custom = -1;  ///< the custom map's serial number on map 20; -1 (not in the JSON) otherwise
    std::string course;
    std::string character;
    std::string vehicle;  ///< "None" on foot
    std::string kit;      ///< "None" without a kit
    int kitUses = 0;      ///< presses of the fire-kit button in the run
    float power = 0;
    uint32_t seed = 0;
    int DamageScore = 0, AirTimeScore = 0, FlipScore = 0, BoneBreakingScore = 0, VehicleBreakingScore = 0,
        DismemberScore = 0;
    /// Seating joints that held the rider to the vehicle at the launch and broke in the run.
    int seatingJointsTorn = 0;
    int score = 0;
    int coins = 0;
    float simulatedSeconds = 0;  ///< game time from the launch to the end of the run
    int frames = 0;              ///< frames from the launch to the end of the run
    std::string ended;           ///< "rest", "fell" (below the course) or "timeout"
    /// Real seconds the frames from the launch to the end took (not in the JSON: it is not
    /// repeatable).
    double wallSeconds = 0;

    /// The report as one JSON object on one line.
    std::string ToJson() const;
};

/// Checks the run's arguments. False, with `error` naming the argument, when one is bad.
bool CheckRunOptions(const AppOptions& options, std::string& error);

/// Plays the run `options` asks for on the booted game (scenes registered, menu loaded):
/// loads the course (map 20: the custom map `--custom` names, built as the map list's play
/// button builds it, with its own character unless `--character` names one), launches at the given meter value and runs frames of 1/60 s until the run
/// ends by itself (or 240 s of game time pass). False, with `error`, when the course or the
/// character cannot be set up. `onMoment`, when given, is called after the frame of each
/// moment a picture of the run would show: "ready" (just before the launch, the rider seated on
/// its vehicle), "launch", "flight" (1 s after the launch), "crash" (a moment after the first
/// seating joint breaks, on a vehicle run where one does), "kit" (just after the kit is first
/// fired, with --kit), "kitblast" (just after the missile explodes) and "summary" (once the
/// summary has counted up).
bool PlayRun(const AppOptions& options, RunReport& report, std::string& error,
             const std::function<void(const std::string& moment)>& onMoment = {});

/// `tumbledown --headless --play MAP ...`: plays the run and prints its report as one JSON
/// object on stdout. Returns the exit status: 0 when the run ended by itself, 1 on a timeout,
/// 2 (with one line on stderr naming the argument) for bad arguments.
int PlayScriptedRun(const AppOptions& options);

} // namespace td
