#pragma once
// Slowmotion: brief slow motion after hard impacts, when the player's setting is on. Every
// request restores normal time when it ends, so the earliest end wins.
#include "engine/core/Routine.h"
#include "engine/core/Component.h"

namespace td {

class Slowmotion : public Component {
public:
    float startTimeScale = 1;        ///< time scale when first active
    float startFixedDetalTime = 0.02f;  ///< physics step length when first active

    /// Registers itself as the game manager's slow-motion component.
    void Awake() override;
    void Start() override;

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
