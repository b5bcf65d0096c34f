#pragma once
// AudioSource: plays one clip, with volume, pitch and loop.
// [X] play from the start, stop, is-playing, playback time; a finished clip stops by itself
// [X] pitch speeds the clip up (a clip at pitch 2 ends in half its length)
// [X] the same behaviour with or without an output device: the playback clock is the engine's
//     own (real frame time), and the device voice just follows it
// [X] copies that play independently (one-shots), optionally removing themselves when done
// [X] 2D by default; spatial sources are heard from their object's world position
// [X] a clip still being made plays on the silent clock; once it is ready the voice joins at
//     the clock's place (a one-shot that has already run out is simply not heard)
// [ ] no pause/resume, no play-on-awake, no priority between sources
#include "engine/core/Component.h"

#include <functional>
#include <memory>

namespace td {

class AudioClip;

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    /// Changing the clip stops the source.
    void SetClip(std::shared_ptr<AudioClip> clip);
    /// Loudness 0 to 1 (values outside are clamped).
    float volume() const { return volume_; }
    void SetVolume(float volume);
    /// Playback speed factor; 1 is the clip's own pitch, 0 holds still.
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    /// Heard from the object's position (true) or straight at the listener (false).
    bool spatial() const { return spatial_; }
    void SetSpatial(bool spatial);
    /// Remove the object once a non-looping play has finished (or was stopped).
    bool destroyWhenDone() const { return destroyWhenDone_; }
    void SetDestroyWhenDone(bool destroy) { destroyWhenDone_ = destroy; }

    /// Plays the clip from the start (restarting it when already playing).
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    /// Seconds into the clip (at the clip's own rate); 0 when stopped.
    float time() const { return float(time_); }

    /// A new object named like this one under `parent` (null: scene root) carrying a source
    /// with the same clip and settings, not playing.
    AudioSource* Copy(Transform* parent) const;

    void OnDisable() override;
    void OnDestroy() override;

    /// Called each time a source starts a clip, so a recorder can note the sounds of a run.
    /// Null to remove; one observer at a time.
    static void SetPlayObserver(std::function<void(const AudioSource&)> observer);

private:
    friend class Audio;
    /// Advances the clock by `dt` real seconds; false once the source no longer plays.
    bool Advance(float dt);
    void SyncVoice();
    void ReleaseVoice();
    void Finish();
    void StartVoice(float offset);

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool spatial_ = false;
    bool destroyWhenDone_ = false;
    bool playing_ = false;
    double time_ = 0;
    int startFrame_ = -1;
    unsigned voice_ = 0;
    bool awaitingClip_ = false;  // played while the clip was pending: join once it is ready
};

} // namespace td
