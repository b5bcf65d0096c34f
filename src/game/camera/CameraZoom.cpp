#include "game/camera/CameraZoom.h"

#include "engine/camrig/CameraOffset.h"
#include "engine/camrig/OrbitCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/character/CharacterCollie.h"
#include "game/character/CharacterController.h"
#include "game/character/PlayerController.h"
#include "game/core/GameManager.h"

#include <algorithm>
#include <cmath>

namespace td {

void CameraZoom::Awake() {
    MonoSingleton::Awake();
    offset_ = GetComponent<CameraOffset>();
    if (CameraOffset* offset = offset_.Get()) followZoom = offset->offset;
    if (!followRig) followRig = GetComponent<OrbitCamera>();
    isZoom = false;
    minZoomIn = kDefaultZoomIn;
}

void CameraZoom::Start() {
    if (CharacterController* cc = CharacterController::Instance())
        if (PlayerController* character = cc->currentCharacter.Get()) SetTarget(character->gameObject());
}

void CameraZoom::SetTarget(GameObject* characterRoot) {
    if (!characterRoot) return;
    for (CharacterCollie* body : characterRoot->GetComponentsInChildren<CharacterCollie>(true)) {
        target_ = body->gameObject();
        if (OrbitCamera* rig = followRig.Get()) {
            rig->SetFollow(body->gameObject());
            rig->SetLookAt(body->gameObject());
            rig->Snap();
        }
    }
}

void CameraZoom::UpdateZoomState(bool zoom, float smooth, float zoomIn) {
    isZoom = zoom;
    smoothTime = smooth;
    minZoomIn = zoomIn;
    StartTimeDelay(smooth);
}

Routine CameraZoom::TimeDelay(float timeDelay) {
    co_await WaitRealtime(timeDelay);
    // The first request to end releases the zoom, even if a later one still runs. Requests
    // come from the physics step, which runs before routines: one made in this very frame
    // stands, so a request every step keeps the camera pulled in.
    if (requestFrame_ == Time::frameCount()) co_return;
    isZoom = false;
    minZoomIn = kDefaultZoomIn;
}

void CameraZoom::StartTimeDelay(float timeDelay) {
    requestFrame_ = Time::frameCount();
    StartRoutine(TimeDelay(timeDelay));
}

void CameraZoom::ShakeCamera(float intensity, float time) {
    noiseAmplitudeGain = intensity;
    shakeTimer = time;
    ApplyToRig();
}

void CameraZoom::StepZoom(float dt) {
    if (shakeTimer > 0) {
        shakeTimer -= dt;
        if (shakeTimer <= 0) noiseAmplitudeGain = 0;
    }
    float targetZ = isZoom ? minZoomIn : kZoomOut;
    followZoom.z = SmoothDamp(followZoom.z, targetZ, currentVelocity, smoothTime, dt);
    ApplyToRig();
}

void CameraZoom::ApplyToRig() {
    if (CameraOffset* offset = offset_.Get()) offset->offset = followZoom;
    if (OrbitCamera* rig = followRig.Get()) rig->GetRig(2).noise.amplitudeGain = noiseAmplitudeGain;
}

void CameraZoom::LateUpdate() {
    // Before launch and after the run the zoom and the shake hold still.
    if (GameManager::gameState != GameState::Playing) return;
    StepZoom(Time::deltaTime());
}

} // namespace td
