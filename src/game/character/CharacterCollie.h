#pragma once
// CharacterCollie: the flight logic on the character's main body. While a run is on it counts
// air time and spins, raises gravity in long falls, braces the ragdoll before it hits
// something, asks for zoom and slow motion after hard impacts, hands the character to the
// traps it touches, and ends the run once the character has come to rest or fallen off.
#include "engine/core/Component.h"

#include <cstdint>

namespace td {

class AnimController;
class CameraZoom;
class Rigidbody;

class CharacterCollie : public Component {
public:
    /// Time scale of the slow motion after a hard impact.
    float slowMotionValue = 0.3f;
    /// Seconds (real time) of slow motion, also the drag time on layers 11 and 12.
    float slowMotionInTime = 1.0f;
    Ref<Rigidbody> rb;
    Ref<CameraZoom> myCamera;
    /// Layers the look-ahead ray of the defend posture hits.
    uint32_t layerMask = 0xffffffffu;
    Ref<AnimController> animController;
    /// Seconds the defend posture is held after the look-ahead ray last hit.
    float delayTime = 2.0f;
    /// Seconds after launch before the rest test starts.
    float DelayStartTime = 3.0f;
    /// The rest countdown (s): 3 at first, 6 again whenever the body moves.
    float TimeCountDown = 3.0f;
    /// Seconds of the current uninterrupted fall.
    float flyTime = 0.0f;
    /// Spin accumulator (sum of angular speeds, rad/s per step).
    float rotationFlip = 0.0f;

    static constexpr float kAirTimeSeconds = 1.5f;
    static constexpr int kAirTimeScore = 500;
    static constexpr float kFlipSum = 360.0f;
    static constexpr int kFlipScore = 300;
    static constexpr float kRestCountdown = 6.0f;
    static constexpr float kOutOfCourseHeight = -100.0f;

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

    /// Sets the drag of every body of the character to `dragValue` for `seconds` of real time.
    void StartDrag(float dragValue, float seconds);
    /// Pulls the follow camera in for a moment.
    void UpdateCameraZoom();
    /// Asks for slow motion (slowMotionValue for slowMotionInTime).
    void SlowMotion();

private:
    Routine drag(float dragValue, float seconds);
    void SetDragAll(float value);
    void EndRun(bool countAchievements);
};

} // namespace td
