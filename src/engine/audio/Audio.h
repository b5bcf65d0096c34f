#pragma once
// Audio: the switch for the whole audio module and its per-frame step.
// [X] Init(headless): opens the output device unless headless; with no device the same API
//     runs on a silent clock (is-playing, loops and lengths behave exactly as with sound)
// [X] every playing source is advanced once per frame by the real frame time, from a frame
//     hook that is (re)installed on Init and whenever a source starts playing
// [X] the listener follows the current AudioListener, else the main camera, else stays at the
//     origin looking along +Z
#include "engine/core/MathTypes.h"

namespace td {

class AudioSource;

class Audio {
public:
    /// Starts audio. Returns true when an output device is open.
    static bool Init(bool headless);
    /// Stops every source's voice and closes the device; sources keep their silent clocks.
    static void Shutdown();
    static bool HasDevice();

    /// Advances every playing source by `dt` real seconds (the frame hook calls this).
    static void Step(float dt);
    /// Sources playing right now (tests, diagnostics).
    static int PlayingCount();
    /// Where the listener was put by the last step (world space).
    static Vec3 listenerPosition();

private:
    friend class AudioSource;
    static void EnsureHook();
    static void Track(AudioSource* source);
};

} // namespace td
