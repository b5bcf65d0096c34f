#pragma once
// ReplayPlayer: plays a recording back on a stage of its own. Every recorded drawable gets a
// stand-in on the replay layer, posed from the frames; its camera draws only that layer and
// the game's cameras rest meanwhile. The game's clock stands still while a replay is open, so
// no physics step runs and the summary behind it waits exactly as it was; the replay runs on
// real time at its own speed.
// [X] play / pause, 0.25x to 2x, a frame step either way, seeking to any time or frame
// [X] sounds and effects at their moments when playing forward (not while seeking)
// [X] the follow camera as recorded, or a free orbit around the character (drag, wheel, pinch)
// [X] keyboard: Space play / pause, Left / Right a frame back / on
// [ ] looping sounds are not replayed
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/replay/ReplayData.h"

#include <functional>
#include <memory>
#include <vector>

namespace td {

class AudioSource;
class Camera;
class GameObject;
class Light;
class Material;
class MeshRenderer;
class ParticleSystem;
class ReplayRecording;

class ReplayPlayer : public Component {
public:
    /// The speeds the player can pick.
    static constexpr float kSpeeds[] = {0.25f, 0.5f, 1.0f, 2.0f};
    /// Free camera distance range (m) and pitch range (degrees).
    static constexpr float kMinDistance = 1.5f, kMaxDistance = 60.0f;
    static constexpr float kMinPitch = -80.0f, kMaxPitch = 85.0f;

    /// Starts showing `recording` at its first frame, paused or playing.
    void Open(std::shared_ptr<ReplayRecording> recording, bool play = true);
    /// Puts everything back as it was before Open (cameras, clock) and removes the stage.
    void Close();
    bool isOpen() const { return recording_ != nullptr; }
    const ReplayRecording* recording() const { return recording_.get(); }

    bool playing() const { return playing_; }
    void SetPlaying(bool play);
    void TogglePlay() { SetPlaying(!playing_); }
    float speed() const { return speed_; }
    /// One of kSpeeds.
    void SetSpeed(float speed);

    /// Seconds since the launch at the playhead.
    float time() const { return time_; }
    /// The kept frame on show (0 .. frameCount - 1).
    int frameIndex() const { return frame_; }
    /// Shows the frame at `t` (clamped to the recording); sounds and effects are not fired.
    void SeekTime(float t);
    void SeekFrame(int index);
    /// A frame on (+1) or back (-1); pauses.
    void Step(int direction);
    /// The run's score as it stood at the playhead.
    int score() const;

    /// The free orbit camera, or the recorded follow camera.
    bool freeCamera() const { return freeCamera_; }
    void SetFreeCamera(bool free);
    /// Turns the free camera by degrees (switching to it), and zooms it by a factor (< 1 closer).
    void Orbit(float yawDegrees, float pitchDegrees);
    void Zoom(float factor);
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    float distance() const { return distance_; }

    /// Sounds and effects fired since Open (each recorded moment once when played through).
    int soundsFired() const { return soundsFired_; }
    int effectsFired() const { return effectsFired_; }

    /// The stand-in of drawable `index` (null when it has none yet).
    GameObject* Proxy(int index) const;
    /// The replay's camera.
    Camera* camera() const;

    void Update() override;
    void OnDestroy() override;

private:
    struct Stand {
        Ref<GameObject> object;
        Ref<MeshRenderer> renderer;
        std::shared_ptr<Material> material;  // own copy, coloured from the state
        uint16_t materialIndex = 0xffff;
        uint16_t meshIndex = 0xffff;
        uint32_t color = 0;
    };

    void BuildStage();
    void DressStage();
    void UndressStage();
    void ShowState(int drawable);
    void ShowAll();
    void PlaceCamera();
    void Advance(float realDt);
    void FireMoments(int frame);
    void HandleInput();
    void PlayClip(const SoundMoment& s);

    std::shared_ptr<ReplayRecording> recording_;
    std::vector<DrawState> state_;
    std::vector<Stand> stands_;
    Ref<GameObject> stage_;
    Ref<Camera> camera_;
    Ref<AudioSource> voice_;
    std::vector<Ref<ParticleSystem>> effects_;
    std::vector<Ref<Camera>> restedCameras_;
    std::vector<Ref<Light>> restedLights_;
    ReplayLook savedLook_;
    std::shared_ptr<Material> savedSky_;
    float savedTimeScale_ = 1;
    bool playing_ = false;
    float speed_ = 1;
    float time_ = 0;
    int frame_ = 0;
    bool freeCamera_ = false;
    float yaw_ = 0, pitch_ = 20, distance_ = 8;
    bool dragging_ = false;
    Vec2 lastPointer_{0};
    float lastPinch_ = 0;
    int soundsFired_ = 0, effectsFired_ = 0;
};

} // namespace td
