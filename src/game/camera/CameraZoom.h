#pragma once
// CameraZoom: the follow camera's zoom and shake. While playing it pulls the camera in when
// asked (a slow or freshly hit character), lets it out again after the request's delay, and
// runs the noise shake down.
#include "engine/core/MathTypes.h"
#include "engine/core/Routine.h"
#include "game/core/MonoSingleton.h"

namespace td {

class CameraOffset;
class OrbitCamera;

class CameraZoom : public MonoSingleton<CameraZoom> {
public:
    /// The camera's offset in its own view frame: x sideways, y up, z along the view (a larger
    /// z is closer to the target).
    Vec3 followZoom{0.0f, 0.0f, kZoomOut};
    float currentVelocity = 0;  ///< smoothing state of the zoom
    float smoothTime = 0.3f;    ///< seconds
    bool isZoom = false;
    float shakeTimer = 0;       ///< seconds of shake left
    float minZoomIn = 2;        ///< z offset while pulled in
    /// The shake noise's amplitude gain (the bottom orbit's noise).
    float noiseAmplitudeGain = 0;
    /// The follow rig on this object (content).
    Ref<OrbitCamera> followRig;

    /// z offset while not pulled in.
    static constexpr float kZoomOut = -5.0f;
    /// minZoomIn after a zoom is released.
    static constexpr float kDefaultZoomIn = 2.0f;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    /// Makes the character's main body (its CharacterCollie) the follow and look-at target.
    void SetTarget(GameObject* characterRoot);
    /// The body followed now (null before a target is set).
    GameObject* target() const { return target_.Get(); }

    /// Sets the zoom fields and starts TimeDelay(smoothTime).
    void UpdateZoomState(bool isZoom, float smoothTime, float minZoomIn);
    /// After `timeDelay` real seconds: isZoom off, minZoomIn back to 2, unless a new request
    /// came in the same frame. Start it with StartTimeDelay(s), which counts as a request.
    Routine TimeDelay(float timeDelay);
    void StartTimeDelay(float timeDelay);
    /// Shake with `intensity` for `time` seconds, replacing a shake that runs.
    void ShakeCamera(float intensity, float time);

    /// One step of the follow camera: shake, then zoom, over `dt` game seconds.
    void StepZoom(float dt);

private:
    /// Writes the offset and the shake gain to the rig.
    void ApplyToRig();
    Ref<GameObject> target_;
    Ref<CameraOffset> offset_;
    int requestFrame_ = -1;  ///< frame of the latest zoom request
};

} // namespace td
