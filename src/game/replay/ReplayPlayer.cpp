#include "game/replay/ReplayPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/AudioManager.h"
#include "game/replay/ReplayLook.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/ReplayRecording.h"

#include <algorithm>
#include <cmath>

namespace td {

namespace {

constexpr uint32_t kReplayMask = 1u << ReplayRecorder::kReplayLayer;
constexpr float kReplayCameraDepth = 100;  // above every camera of the game
constexpr size_t kEffectPool = 32;         // effects alive at once on the stage
constexpr float kOrbitDegreesPerPixel = 0.3f;
constexpr float kWheelZoomStep = 0.88f;    // distance factor per wheel notch
constexpr float kMinSoundPitch = 0.25f;

// Red is the top byte and alpha the lowest, as the recorder's PackColor writes them: 0xff800040
// gives about (1, 0.5, 0, 0.25).
Color UnpackColor(uint32_t c) {
    return Color(float(c >> 24 & 0xff) / 255.0f, float(c >> 16 & 0xff) / 255.0f, float(c >> 8 & 0xff) / 255.0f,
                 float(c & 0xff) / 255.0f);
}

// The unit vector from the orbiting eye to the focus. Positive pitch looks down: yaw 0 and pitch
// 30 give (0, -0.5, 0.87), so at distance 8 the eye is offset from the focus by (0, 4, -6.9).
Vec3 OrbitDirection(float yawDegrees, float pitchDegrees) {
    const float y = glm::radians(yawDegrees), p = glm::radians(pitchDegrees);
    return Vec3(std::sin(y) * std::cos(p), -std::sin(p), std::cos(y) * std::cos(p));
}

} // namespace

void ReplayPlayer::Open(std::shared_ptr<ReplayRecording> recording, bool play) {
    TD_ASSERT(recording && recording->frameCount() > 0 && "a replay opens a recording with frames");
    if (isOpen()) Close();
    recording_ = std::move(recording);
    soundsFired_ = effectsFired_ = 0;
    savedTimeScale_ = Time::timeScale();
    // The game stands still under the replay: no fixed step, no routine, no tween moves.
    Time::SetTimeScale(0);
    for (Camera* c : Camera::allCameras()) {
        restedCameras_.emplace_back(c);
        c->SetEnabled(false);
    }
    BuildStage();
    DressStage();
    SeekFrame(0);
    playing_ = play;
}

// Does nothing when no replay is open, so OnDestroy may follow an earlier Close. Speed, camera
// mode and orbit angles are kept for the next Open.
void ReplayPlayer::Close() {
    if (!isOpen()) return;
    UndressStage();
    if (GameObject* stage = stage_.Get()) Destroy(stage);
    stage_.Reset();
    camera_.Reset();
    voice_.Reset();
    stands_.clear();
    effects_.clear();
    for (const Ref<Camera>& c : restedCameras_)
        if (Camera* cam = c.Get()) cam->SetEnabled(true);
    restedCameras_.clear();
    Time::SetTimeScale(savedTimeScale_);
    recording_.reset();
    playing_ = false;
}

// Destroying the player in mid-replay would otherwise leave the game at time scale 0 with its
// cameras off.
void ReplayPlayer::OnDestroy() { Close(); }

void ReplayPlayer::BuildStage() {
    GameObject* stage = GameObject::Create("ReplayStage");
    stage->SetLayer(ReplayRecorder::kReplayLayer);
    stage_.Reset(stage);
    GameObject* eye = GameObject::Create("ReplayCamera", &stage->transform());
    eye->SetLayer(ReplayRecorder::kReplayLayer);
    Camera* cam = eye->AddComponent<Camera>();
    cam->depth = kReplayCameraDepth;
    cam->cullingMask = kReplayMask;
    cam->farClipPlane = 1500;
    camera_.Reset(cam);
    // One empty Stand per drawable; ShowState makes the object when the drawable is first visible.
    // The first SeekFrame fills state_.
    stands_.assign(size_t(recording_->drawableCount()), Stand{});
    state_.clear();
}

// The run's sky, fog and sun for as long as the replay shows; what was there comes back after.
void ReplayPlayer::DressStage() {
    // Both are taken before the globals are overwritten.
    savedSky_ = RenderSettings::skybox();
    savedLook_ = CaptureLook();
    const ReplayLook& l = recording_->look;
    ApplyRenderSettings(l);
    if (!l.hasSun) return;
    // Walks a copy of the list, so SetEnabled is free to change the original. Only lights that are
    // on are noted, so UndressStage does not switch on one that was already off.
    for (Light* light : std::vector<Light*>(Light::All()))
        if (light->isActiveAndEnabled()) {
            restedLights_.emplace_back(light);
            light->SetEnabled(false);
        }
    GameObject* ob = GameObject::Create("ReplaySun", &stage_->transform());
    ob->SetLayer(ReplayRecorder::kReplayLayer);
    ob->transform().SetRotation(l.sunRotation);
    Light* sun = ob->AddComponent<Light>();
    sun->color = l.sunColor;
    sun->intensity = l.sunIntensity;
    sun->colorFromSky = l.sunColorFromSky;
    sun->shadows = LightShadows(l.sunShadows);
    sun->shadowStrength = l.shadowStrength;
    sun->shadowDistance = l.shadowDistance;
}

void ReplayPlayer::UndressStage() {
    ApplyRenderSettings(savedLook_);
    // The very sky material that was there, not a copy of it.
    RenderSettings::SetSkybox(savedSky_);
    savedSky_.reset();
    for (const Ref<Light>& l : restedLights_)
        if (Light* light = l.Get()) light->SetEnabled(true);
    restedLights_.clear();
}

GameObject* ReplayPlayer::Proxy(int index) const {
    if (index < 0 || size_t(index) >= stands_.size()) return nullptr;
    return stands_[size_t(index)].object.Get();
}

Camera* ReplayPlayer::camera() const { return camera_.Get(); }

void ReplayPlayer::ShowState(int drawable) {
    const DrawState& s = state_[size_t(drawable)];
    Stand& stand = stands_[size_t(drawable)];
    GameObject* ob = stand.object.Get();
    if (!ob) {
        if (!s.visible) return;  // never shown yet: nothing to make
        ob = GameObject::Create("Replay" + std::to_string(drawable), &stage_->transform());
        ob->SetLayer(ReplayRecorder::kReplayLayer);
        stand.object.Reset(ob);
        stand.renderer.Reset(ob->AddComponent<MeshRenderer>());
    }
    ob->SetActive(s.visible);
    if (!s.visible) return;
    MeshRenderer* r = stand.renderer.Get();
    // A new Stand holds 0xffff, which matches no recorded mesh: the recorder stops at 65535
    // entries, so its highest index is 65534.
    if (stand.meshIndex != s.mesh) {
        r->SetMesh(recording_->meshes[s.mesh]);
        stand.meshIndex = s.mesh;
    }
    if (stand.materialIndex != s.material || !stand.material) {
        stand.material = recording_->materials[s.material]->Clone();
        stand.materialIndex = s.material;
        stand.color = ~s.color;  // forces the colour below
        r->SetSharedMaterial(stand.material);
    }
    if (stand.color != s.color) {
        stand.material->color = UnpackColor(s.color);
        stand.color = s.color;
    }
    Transform& t = ob->transform();
    t.SetPositionAndRotation(PosePosition(s.pose), PoseRotation(s.pose));
    t.SetLocalScale(PoseScale(s.pose));
}

void ReplayPlayer::ShowAll() {
    for (int i = 0; i < int(state_.size()); ++i) ShowState(i);
}

// Out-of-range indices are clamped: with 300 frames, 500 shows 299 and -5 shows 0. Play or pause
// stays as it was.
void ReplayPlayer::SeekFrame(int index) {
    if (!isOpen()) return;
    index = std::clamp(index, 0, recording_->frameCount() - 1);
    recording_->StateAt(index, state_);
    frame_ = index;
    time_ = recording_->frame(index).time;
    ShowAll();
    // Effects belong to their moment: a jump leaves none hanging in the air.
    for (const Ref<ParticleSystem>& e : effects_)
        if (ParticleSystem* ps = e.Get()) ps->Stop(false, true);
    PlaceCamera();
}

void ReplayPlayer::SeekTime(float t) {
    if (!isOpen()) return;
    SeekFrame(recording_->FrameAtTime(t));
    // SeekFrame has set time_ to the frame's own time; the requested time replaces it, so playback
    // and score() continue from there.
    time_ = std::clamp(t, recording_->startTime(), recording_->endTime());
}

// Deltas only lead forward from the previous frame, so a step back rebuilds the state through
// SeekFrame. At either end a step outwards shows the same frame again.
void ReplayPlayer::Step(int direction) {
    if (!isOpen()) return;
    playing_ = false;
    const int next = std::clamp(frame_ + (direction < 0 ? -1 : 1), 0, recording_->frameCount() - 1);
    if (next == frame_ + 1) {
        recording_->Apply(next, state_);
        for (const DrawDelta& d : recording_->frame(next).deltas) ShowState(int(d.drawable));
        frame_ = next;
        time_ = recording_->frame(next).time;
        PlaceCamera();
    } else {
        SeekFrame(next);
    }
}

void ReplayPlayer::SetPlaying(bool play) {
    if (!isOpen()) return;
    // Play at the end starts over.
    if (play && frame_ == recording_->frameCount() - 1) SeekFrame(0);
    playing_ = play;
}

// A value not in kSpeeds, such as 1.5, is ignored and the old speed stays.
void ReplayPlayer::SetSpeed(float speed) {
    for (float s : kSpeeds)
        if (s == speed) speed_ = speed;
}

int ReplayPlayer::score() const { return recording_ ? recording_->ScoreAt(time_) : 0; }

void ReplayPlayer::SetFreeCamera(bool free) {
    if (free && !freeCamera_ && isOpen()) {
        // Start the orbit from where the follow camera stood.
        const ReplayFrame& f = recording_->frame(frame_);
        Vec3 offset = f.focus - PosePosition(f.camera);
        float length = glm::length(offset);
        // With the camera on the focus there is no direction to derive, so the earlier angles and
        // distance stay.
        if (length > 1e-3f) {
            Vec3 dir = offset / length;
            // Inverts OrbitDirection: an offset of (0, -3, 4) gives yaw 0, pitch about 36.9 and
            // distance 5. The inner clamp stops rounding from handing asin a value just over 1,
            // which would yield NaN.
            yaw_ = glm::degrees(std::atan2(dir.x, dir.z));
            pitch_ = std::clamp(glm::degrees(std::asin(std::clamp(-dir.y, -1.0f, 1.0f))), kMinPitch, kMaxPitch);
            distance_ = std::clamp(length, kMinDistance, kMaxDistance);
        }
    }
    freeCamera_ = free;
    PlaceCamera();
}

// Switching first takes the angles from the recorded view, so the turn starts there. Yaw wraps,
// 350 + 20 becoming 10; pitch stops short of vertical, where yaw would no longer change the
// direction.
void ReplayPlayer::Orbit(float yawDegrees, float pitchDegrees) {
    if (!freeCamera_) SetFreeCamera(true);
    yaw_ = std::fmod(yaw_ + yawDegrees, 360.0f);
    pitch_ = std::clamp(pitch_ + pitchDegrees, kMinPitch, kMaxPitch);
    PlaceCamera();
}

void ReplayPlayer::Zoom(float factor) {
    // Written as a negation so that NaN is refused along with zero and negative factors.
    if (!(factor > 0) || !std::isfinite(factor)) return;
    if (!freeCamera_) SetFreeCamera(true);
    distance_ = std::clamp(distance_ * factor, kMinDistance, kMaxDistance);
    PlaceCamera();
}

// Works from frame_, not time_, so the recorded view is not blended between frames. The free
// camera aims at the frame's focus and so travels with it.
void ReplayPlayer::PlaceCamera() {
    Camera* cam = camera_.Get();
    if (!cam || !isOpen()) return;
    const ReplayFrame& f = recording_->frame(frame_);
    cam->fieldOfView = std::clamp(f.fieldOfView, 1.0f, 179.0f);
    Transform& t = cam->transform();
    if (!freeCamera_) {
        t.SetPositionAndRotation(PosePosition(f.camera), PoseRotation(f.camera));
        return;
    }
    t.SetPosition(f.focus - OrbitDirection(yaw_, pitch_) * distance_);
    t.LookAt(f.focus);
}

void ReplayPlayer::PlayClip(const SoundMoment& s) {
    ++soundsFired_;
    // A reference into the recording: a clip found by name is stored there, and later moments skip
    // the search.
    std::shared_ptr<AudioClip>& clip = recording_->clips[s.clip];
    if (!clip)
        if (AudioManager* audio = AudioManager::Instance())
            for (const auto& c : audio->audioClips)
                if (c && c->name() == recording_->clipNames[s.clip]) clip = c;
    if (!clip) return;
    GameObject* ob = GameObject::Create("ReplaySound", &stage_->transform());
    // The recorder's OnSound ignores this layer, which keeps replayed sounds out of a recording.
    ob->SetLayer(ReplayRecorder::kReplayLayer);
    auto* source = ob->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetVolume(s.volume);
    // Pitch follows the playback speed: 0.8 at 0.25x would be 0.2 and is raised to 0.25.
    source->SetPitch(std::max(s.pitch * speed_, kMinSoundPitch));
    source->SetDestroyWhenDone(true);
    source->Play();
}

// Moments carry the recorder's frame number, while `frame` counts from the first kept one: with
// firstFrame() at 120, frame 5 looks for 125. The binary search needs both lists in frame order,
// which the recorder gives by appending as it goes.
void ReplayPlayer::FireMoments(int frame) {
    const int number = recording_->firstFrame() + frame;
    auto byFrame = [](const auto& m, int f) { return m.frame < f; };
    auto s = std::lower_bound(recording_->sounds.begin(), recording_->sounds.end(), number, byFrame);
    for (; s != recording_->sounds.end() && s->frame == number; ++s) PlayClip(*s);
    auto e = std::lower_bound(recording_->effects.begin(), recording_->effects.end(), number, byFrame);
    for (; e != recording_->effects.end() && e->frame == number; ++e) {
        ++effectsFired_;
        // The pool's oldest effect makes way.
        ParticleSystem* ps = nullptr;
        for (const Ref<ParticleSystem>& r : effects_)
            if (ParticleSystem* p = r.Get(); p && !p->IsAlive(false)) ps = p;
        if (!ps && effects_.size() < kEffectPool) {
            GameObject* ob = GameObject::Create("ReplayEffect", &stage_->transform());
            ob->SetLayer(ReplayRecorder::kReplayLayer);
            ps = ob->AddComponent<ParticleSystem>();
            effects_.emplace_back(ps);
        }
        if (!ps) {
            // The front system moves to the back, so the next takeover gets a different one.
            std::rotate(effects_.begin(), effects_.begin() + 1, effects_.end());
            ps = effects_.back().Get();
        }
        if (!ps) continue;
        ps->settings = recording_->effectSettings[e->effect];
        ps->settings.playOnAwake = false;
        ps->transform().SetPositionAndRotation(PosePosition(e->pose), PoseRotation(e->pose));
        ps->Play(false);
    }
}

// The game's clock is at scale 0, so the particles are stepped by hand at the replay's speed, and
// freeze when it is paused. Stepping them before the frames lets an effect fired in this call
// start at age zero.
void ReplayPlayer::Advance(float realDt) {
    const float dt = realDt * speed_;
    for (const Ref<ParticleSystem>& e : effects_)
        if (ParticleSystem* ps = e.Get(); ps && playing_) ps->Simulate(dt);
    if (!playing_) return;
    const float target = time_ + dt;
    const int last = recording_->frameCount() - 1;
    // One tick may span several frames, and each must apply its deltas and fire its moments: from
    // time 1.0 at 2x, a 0.05 s tick takes in all frames up to 1.1.
    while (frame_ < last && recording_->frame(frame_ + 1).time <= target) {
        ++frame_;
        recording_->Apply(frame_, state_);
        for (const DrawDelta& d : recording_->frame(frame_).deltas) ShowState(int(d.drawable));
        FireMoments(frame_);
    }
    time_ = std::min(target, recording_->endTime());
    if (frame_ == last) playing_ = false;
    PlaceCamera();
}

void ReplayPlayer::HandleInput() {
    if (Input::GetKeyDown(Key::Space)) TogglePlay();
    if (Input::GetKeyDown(Key::Left)) Step(-1);
    if (Input::GetKeyDown(Key::Right)) Step(+1);

    // Two fingers pinch the free camera closer or farther.
    if (Input::touchCount() >= 2) {
        float d = glm::length(Input::GetTouch(0).position - Input::GetTouch(1).position);
        // Fingers going from 100 to 125 apart give 0.8, which is closer. A lastPinch_ of 0 means
        // the pinch has just begun and has nothing to compare with.
        if (lastPinch_ > 0 && d > 0) Zoom(lastPinch_ / d);
        lastPinch_ = d;
        // The finger left after a pinch does not orbit until a new press.
        dragging_ = false;
        return;
    }
    lastPinch_ = 0;
    const Vec2 pointer = Input::mousePosition();
    // A drag that starts on the picture (not on a control) orbits.
    if (Input::GetMouseButtonDown(0)) {
        dragging_ = EventSystem::Raycast(pointer) == nullptr;
        lastPointer_ = pointer;
    }
    if (dragging_ && Input::GetMouseButton(0)) {
        Vec2 delta = pointer - lastPointer_;
        if (delta != Vec2(0)) Orbit(delta.x * kOrbitDegreesPerPixel, -delta.y * kOrbitDegreesPerPixel);
        lastPointer_ = pointer;
    }
    if (!Input::GetMouseButton(0)) dragging_ = false;
    const float wheel = Input::mouseScrollDelta().y;
    // A power makes notches add up: 2 give about 0.77, and -1 gives about 1.14, undoing one notch.
    if (wheel != 0 && EventSystem::Raycast(pointer) == nullptr) Zoom(std::pow(kWheelZoomStep, wheel));
}

void ReplayPlayer::Update() {
    if (!isOpen()) return;
    // Input comes first, so a pause or step takes effect before time moves on.
    HandleInput();
    Advance(Time::unscaledDeltaTime());
}

} // namespace td
