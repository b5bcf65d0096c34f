#pragma once
// Time: the clocks of the frame loop.
// [X] game time (scaled), frame delta (scaled and unscaled), fixed step length, time scale
// [X] real time since start (the sum of real frame times, so headless runs are repeatable)
// [X] inside FixedUpdate, deltaTime() is the fixed step length
#include <cstdint>

namespace td {

class Time {
public:
    /// Game seconds since start, scaled by the time scale.
    static float time() { return float(time_); }
    static double timeDouble() { return time_; }
    /// Game seconds of this frame (the fixed step length inside the fixed step).
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float unscaledTime() { return float(unscaledTime_); }
    /// Physics step length in game seconds (default 0.02).
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float s) { fixedDeltaTime_ = s > 1e-5f ? s : 1e-5f; }
    /// Real seconds one physics step stands for: the step length undone by the time scale
    /// (slow motion shortens the step and the scale together). The step length at scale 0.
    static float fixedUnscaledDeltaTime() { return timeScale_ > 0 ? fixedDeltaTime_ / timeScale_ : fixedDeltaTime_; }
    static float fixedTime() { return float(fixedTime_); }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    /// Real seconds since start.
    static float realtimeSinceStartup() { return float(realtime_); }
    static double realtimeDouble() { return realtime_; }
    static int frameCount() { return frameCount_; }
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    /// A frame never advances game time by more than this (real seconds), so a slow frame
    /// cannot make the fixed step spiral.
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    static bool inFixedStep() { return inFixedStep_; }

    /// Advances the clocks by one frame of `realDelta` seconds (called by the frame loop).
    static void BeginFrame(float realDelta);
    static void BeginFixedStep();
    static void EndFixedStep() { inFixedStep_ = false; }
    /// Back to the start: zero clocks, scale 1, step 0.02 (tests, restarts).
    static void Reset();

private:
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double realtime_ = 0;
    static inline double fixedTime_ = 0;
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline float timeScale_ = 1;
    static inline float maximumDeltaTime_ = 1.0f / 3.0f;
    static inline int frameCount_ = 0;
    static inline int targetFrameRate_ = 60;
    static inline bool inFixedStep_ = false;
};

} // namespace td
