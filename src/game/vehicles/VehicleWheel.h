#pragma once
// VehicleWheel: drives the motor of a wheel's hinge. The motor runs from the wheel's creation;
// during a run its strength climbs each frame up to the vehicle type's cap and the engine
// sound's pitch climbs with it. A broken hinge or any broken piece of the vehicle stops it for
// good.
#include "engine/core/Component.h"
#include "engine/physics/JointTypes.h"
#include "game/audio/SoundType.h"
#include "game/core/GameTypes.h"

namespace td {

class AudioSource;
class HingeJoint;

class VehicleWheel : public Component {
public:
    /// Strength added to `force` each frame of a run until the motor reaches the cap.
    static constexpr float kForceStep = 3.0f;

    /// The wheel's own hinge, taken at creation; none: the wheel has no motor.
    Ref<HingeJoint> wheelHingeJoint;
    /// Motor target speed (deg/s about the hinge axis). Content.
    float targetVelocity = 0;
    /// Motor base strength (N·m); the content value is the start, it grows during a run.
    float force = 0;
    /// Launch factor on `force`: 1 at creation, the meter's fraction on the launch wheel.
    float amount = 1;
    /// The motor has been stopped for good.
    bool isStop = false;
    /// The motor settings last given to the hinge (free spin on).
    JointMotor motor;
    /// The engine sound: one of the sound manager's shared sources.
    Ref<AudioSource> audioSource;
    float maxPitch = 1;
    /// Pitch added per frame and wheel while the motor ramps.
    float speedPitch = 0;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnJointBreak(float breakForce) override;

    /// Motor force = `force` × `amount` at `targetVelocity`, switched on.
    void startWheel(float targetVelocity, float force, float amount);
    /// The launch: sets `amount`, starts the motor with it and the engine sound.
    void StartEngine(float amount);
    /// Stops the engine sound and the motor for good.
    void stopWheel();
    /// Makes the shared source of `type` the engine sound and plays it from the start.
    void SetSound(soundType type, float maxPitch, float pitch, float speed);
    /// The engine sound of the selected vehicle type (every type has one).
    void SelectSoundStartEngine();
    /// The idle sound of the selected vehicle type (the motorised ones only).
    void SelectSound();
    /// One frame of the ramp: strength towards `cap`, pitch up a step.
    void UpdateMotor(float cap);

    /// The most motor strength (N·m) a wheel of `vehicle` climbs to.
    static float Limited2(VehicleType vehicle);
};

} // namespace td
