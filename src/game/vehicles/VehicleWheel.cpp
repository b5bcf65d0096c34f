/*
 * Drives a wheel's hinge motor and the engine sound that goes with it. Awake and StartEngine give
 * the hinge its motor settings through startWheel and choose a sound by the shared
 * VehicleController::VehicleType. From then on Update, only while the game state is Playing and
 * the wheel is not stopped, raises strength and pitch one step per frame through UpdateMotor. The
 * sound source is fetched from AudioManager by sound type, so wheels of one vehicle step the pitch
 * of the same source.
 */
#include "game/vehicles/VehicleWheel.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/HingeJoint.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/vehicles/VehicleController.h"

namespace td {

namespace {

struct EngineSound {
    VehicleType vehicle;
    soundType sound;
    float startPitch, maxPitch, pitchStep;  // pitch step per frame and wheel
    bool idles;                             // also the sound when the wheel is enabled
};

// The pitch range and step together set how long the engine takes to rev up: one Motorbike wheel
// needs about 150 frames from 1.0 to 2.5 at 0.01, one Trolley wheel about 6000 from 0.4 to 1.0 at
// 0.0001.
constexpr EngineSound kEngineSounds[] = {
    {VehicleType::Motorbike, soundType::Vehicle_Bike_Vespa_Idle, 1.0f, 2.5f, 0.01f, true},
    {VehicleType::JeepCar, soundType::Vehicle_Jeep_Rev, 0.6f, 1.2f, 0.001f, true},
    {VehicleType::BikeOld, soundType::Vehicle_Bicycle_Rev, 1.0f, 1.5f, 0.01f, false},
    {VehicleType::Scoocter, soundType::Vehicle_StakeBoard_Rev, 1.0f, 1.2f, 0.01f, false},
    {VehicleType::Skateboard, soundType::Vehicle_StakeBoard_Rev, 0.8f, 1.0f, 0.001f, false},
    {VehicleType::Baywatch, soundType::Vehicle_Jeep_Rev, 0.7f, 1.5f, 0.001f, true},
    {VehicleType::Forklift, soundType::Vehicle_Jeep_Rev, 0.7f, 1.5f, 0.01f, true},
    {VehicleType::Trolley, soundType::Vehicle_TrolleyWheelChairSledge_REV, 0.4f, 1.0f, 0.0001f, false},
    {VehicleType::Wheelchair, soundType::Vehicle_StakeBoard_Rev, 0.8f, 1.2f, 0.001f, false},
};

// None has no row and yields null, which both callers take as no sound to start.
const EngineSound* EngineSoundOf(VehicleType vehicle) {
    for (const EngineSound& row : kEngineSounds)
        if (row.vehicle == vehicle) return &row;
    return nullptr;
}

} // namespace

float VehicleWheel::Limited2(VehicleType vehicle) {
    switch (vehicle) {
    case VehicleType::Motorbike: case VehicleType::BikeOld: case VehicleType::Trolley: return 3000;
    case VehicleType::JeepCar: case VehicleType::Baywatch: return 5000;
    case VehicleType::Scoocter: case VehicleType::Forklift: return 1500;
    case VehicleType::Skateboard: return 4000;
    case VehicleType::Wheelchair: return 500;
    case VehicleType::None: break;
    }
    return 0;
}

void VehicleWheel::Awake() {
    isStop = false;
    // Has to come before startWheel, which returns at once when there is no hinge.
    wheelHingeJoint.Reset(GetComponent<HingeJoint>());
    motor = JointMotor{};
    amount = 1;
    startWheel(targetVelocity, force, 1);
    SelectSoundStartEngine();
}

void VehicleWheel::OnEnable() { SelectSound(); }

void VehicleWheel::Update() {
    if (GameManager::gameState != GameState::Playing || isStop) return;
    // The cap is looked up anew each frame, so it follows the vehicle type selected at that
    // moment.
    UpdateMotor(Limited2(VehicleController::VehicleType));
}

void VehicleWheel::OnJointBreak(float) { stopWheel(); }

void VehicleWheel::startWheel(float velocity, float strength, float factor) {
    HingeJoint* hinge = wheelHingeJoint.Get();
    if (!hinge) return;
    motor.force = strength * factor;
    motor.freeSpin = true;
    motor.targetVelocity = velocity;
    hinge->SetMotor(motor);
    hinge->SetUseMotor(true);
}

void VehicleWheel::StartEngine(float factor) {
    amount = factor;
    startWheel(targetVelocity, force, amount);
    SelectSoundStartEngine();
}

void VehicleWheel::stopWheel() {
    if (AudioSource* s = audioSource.Get()) s->Stop();
    HingeJoint* hinge = wheelHingeJoint.Get();
    if (!hinge) return;
    isStop = true;
    hinge->SetUseMotor(false);
}

void VehicleWheel::SetSound(soundType type, float ceiling, float pitch, float speed) {
    AudioManager* audio = AudioManager::Instance();
    // Without a manager the reference is emptied, and later stops and pitch steps are skipped.
    audioSource.Reset(audio ? audio->GetSource(type) : nullptr);
    maxPitch = ceiling;
    speedPitch = speed;
    AudioSource* s = audioSource.Get();
    if (!s) return;
    s->SetPitch(pitch);
    s->Stop();
    s->Play();
}

void VehicleWheel::SelectSoundStartEngine() {
    if (AudioManager* audio = AudioManager::Instance()) audio->StopAllSound(true);
    if (const EngineSound* row = EngineSoundOf(VehicleController::VehicleType))
        SetSound(row->sound, row->maxPitch, row->startPitch, row->pitchStep);
}

void VehicleWheel::SelectSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->StopAllSound(true);
    const EngineSound* row = EngineSoundOf(VehicleController::VehicleType);
    // For a type that does not idle, nothing is started here; its sound waits for
    // SelectSoundStartEngine.
    if (row && row->idles) SetSound(row->sound, row->maxPitch, row->startPitch, row->pitchStep);
}

void VehicleWheel::UpdateMotor(float cap) {
    HingeJoint* hinge = wheelHingeJoint.Get();
    // The cap is held against the hinge's force, which already includes amount. With amount 0.5
    // and a cap of 3000, force itself climbs to about 6000.
    if (hinge && hinge->motor().force < cap) force += kForceStep;
    // The test comes before the step, so the pitch can end up to one step above maxPitch.
    if (AudioSource* s = audioSource.Get(); s && s->pitch() < maxPitch) s->SetPitch(s->pitch() + speedPitch);
    if (!hinge) return;
    motor.force = force * amount;
    hinge->SetMotor(motor);
}

} // namespace td
