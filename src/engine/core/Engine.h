#pragma once
// Engine: the frame loop. One frame, always in this order:
//   input -> the fixed steps the scaled time owes (FixedUpdate, physics step, physics
//   callbacks, fixed-step routines) -> Update -> routines and timed calls due -> LateUpdate ->
//   tweens -> camera rigs -> render -> end of frame (destroys, scene loads, preferences)
// Modules above the core (physics, tweens, rigs, renderer, window input) plug into their phase
// with AddHook; the core knows none of them.
#include <functional>

namespace td {

enum class FramePhase {
    Input,        // after Input::BeginFrame: feed this frame's events
    PhysicsStep,  // once per fixed step, after FixedUpdate; gets the step length
    Tweens,
    CameraRigs,
    Render,
    EndOfFrame,   // after destroys and scene steps
};

class Engine {
public:
    using Hook = std::function<void(float dt)>;

    /// Adds a hook to a phase. Hooks of one phase run by `order` (lower first), then in the
    /// order they were added; overlays such as the UI use a high order to draw last.
    /// Returns an id for RemoveHook.
    static int AddHook(FramePhase phase, Hook hook, int order = 0);
    static void RemoveHook(int id);
    /// True while the hook `id` is installed (Reset drops every hook).
    static bool HasHook(int id);

    /// Runs one frame that took `realDelta` seconds of real time.
    static void RunFrame(float realDelta);
    /// Fixed steps a single frame may run at most (a slow frame cannot make them spiral).
    static constexpr int kMaxFixedStepsPerFrame = 20;

    /// Asks the loop to stop (window closed, --frames reached).
    static void Quit() { quit_ = true; }
    static bool QuitRequested() { return quit_; }

    /// Tells every live component that the program ends (OnApplicationQuit).
    static void NotifyQuit();
    /// Destroys everything, forgets scenes, resets clocks, input and hooks (tests).
    static void Reset();

private:
    static inline bool quit_ = false;
    static inline double accumulator_ = 0;
};

} // namespace td
