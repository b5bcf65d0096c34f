#pragma once
// DismoutingBtn: the launch button's power meter. Each reading advances it by one frame step,
// sweeping 0 -> 1 -> 0 ... (half a second per sweep at speed 2).
namespace td {

class DismoutingBtn {
public:
    float scaleForce = 0;   ///< the meter value, nominally 0..1; may pass an end by one step
    bool isUpValue = false; ///< rising
    float speed = 2;        ///< meter change per second of game time

    /// Advances the meter by the last frame's game time and returns the new value. Every call
    /// advances it, so two readings in one frame move it twice.
    float CaculatorScaleForce();
    /// The same step with an explicit frame time.
    float Step(float dt);

    /// Sets the meter so that the `readings`-th reading taken with frame time `dt` returns
    /// `target` (clamped to 0..1). Scripted launches use it to launch at an exact value.
    void PresetFor(float target, int readings, float dt);
};

} // namespace td
