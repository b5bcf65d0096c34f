#pragma once
// Slowmotion: brief slow motion after hard impacts, when the player's setting is on. Every
// request restores normal time when it ends, so the earliest end wins; a course that goes
// (reset, menu) in the middle of one restores it too.
#include "engine/core/Routine.h"
#include "engine/core/Component.h"

namespace td {

class Slowmotion : public Component {
public:
    /// The game's normal time: what slow motion returns to, whatever time it finds.
    static constexpr float kNormalTimeScale = 1.0f;
    static constexpr float kNormalFixedDeltaTime = 0.02f;  // s, 50 steps a second

    float startTimeScale = kNormalTimeScale;            ///< time scale slow motion returns to
    float startFixedDetalTime = kNormalFixedDeltaTime;  ///< physics step length slow motion returns to

    /// Registers itself as the game manager's slow-motion component.
    void Awake() override;
    /// Restores normal time: a slow motion cut short by the course's unload must not outlive it.
    void OnDestroy() override;

    /// Time runs at `slowMotionValue` for `timeValue` real seconds, if the setting is on.
    void StartSlowMotionInTime(float slowMotionValue, float timeValue);
    /// Back to the normal time scale and step length.
    void StopSlowMotion();

    /// The course's slow-motion component (the one the game manager holds), or null.
    static Slowmotion* Current();

private:
    Routine IESlowMotionInTime(float slowMotionValue, float timeValue);
};

} // namespace td
