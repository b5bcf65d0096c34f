/*
 * Runs playback on a clock of its own, with a device voice attached when one can be had. Play
 * resets the clock and registers with Audio, whose step then drives Advance until it returns
 * false. Setters push changes to the voice through SyncVoice, which does nothing while voice_ is
 * 0. A pending clip leaves awaitingClip_ set, and Advance starts the voice later.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace td {

AudioSource::~AudioSource() { ReleaseVoice(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves playback undisturbed.
    if (clip == clip_) return;
    Stop();
    awaitingClip_ = false;
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    SyncVoice();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = pitch;
    SyncVoice();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    SyncVoice();
}

void AudioSource::SetSpatial(bool spatial) {
    spatial_ = spatial;
    SyncVoice();
}

namespace {
std::function<void(const AudioSource&)>& PlayObserver() {
    static std::function<void(const AudioSource&)> observer;
    return observer;
}
} // namespace

void AudioSource::SetPlayObserver(std::function<void(const AudioSource&)> observer) {
    PlayObserver() = std::move(observer);
}

void AudioSource::Play() {
    if (!clip_ || clip_->samples() == 0) return;
    // A source on a hidden object stays silent, as it would stop when hidden anyway.
    if (gameObject() && !gameObject()->activeInHierarchy()) return;
    if (PlayObserver()) PlayObserver()(*this);
    playing_ = true;
    time_ = 0;
    // Advance compares this with the current frame to leave the starting frame uncounted.
    startFrame_ = Time::frameCount();
    awaitingClip_ = !clip_->ready();
    if (awaitingClip_) clip_->MarkWanted();
    else StartVoice(0);
    Audio::Track(this);
}

void AudioSource::StartVoice(float offset) {
    if (voice_ == 0) voice_ = AudioDevice::AcquireVoice();
    // Without a voice the source still counts as playing; its clock runs on silently.
    if (voice_ == 0) return;
    VoiceParams p{volume_, pitch_, loop_, spatial_, spatial_ ? transform().position() : Vec3(0)};
    AudioDevice::Start(voice_, *clip_, p, offset);
}

void AudioSource::Stop() {
    if (!playing_) return;
    Finish();
}

// The shared ending for Stop and for a clip that runs out, so both honour destroyWhenDone_.
void AudioSource::Finish() {
    playing_ = false;
    awaitingClip_ = false;
    time_ = 0;
    ReleaseVoice();
    if (destroyWhenDone_ && gameObject() && !gameObject()->IsDestroyed()) Destroy(gameObject());
}

bool AudioSource::Advance(float dt) {
    if (!playing_) return false;
    // A source started during this frame begins its clock with the next frame, so "play, then
    // n frames" always means n frames of sound whether the play came inside a frame or not.
    if (startFrame_ != Time::frameCount()) time_ += double(dt) * std::max(0.0f, pitch_);
    // With no clip the length is 0, so the source finishes at this step even when looping.
    const double length = clip_ ? clip_->length() : 0.0;
    if (time_ >= length) {
        if (loop_ && length > 0) {
            // One step may pass the end several times: with a 2 s clip, a clock at 5.5 s wraps to
            // 1.5 s.
            time_ = std::fmod(time_, length);
        } else {
            Finish();
            return false;
        }
    }
    // Comes after the end check, so a one-shot that ran out has already returned and a loop joins
    // at its wrapped time.
    if (awaitingClip_ && clip_->ready()) {
        awaitingClip_ = false;
        StartVoice(float(time_));
    }
    // The object may have moved since the last step, so its position is sent again.
    if (spatial_) SyncVoice();
    return true;
}

void AudioSource::SyncVoice() {
    if (voice_ == 0) return;
    VoiceParams p{volume_, pitch_, loop_, spatial_, spatial_ ? transform().position() : Vec3(0)};
    AudioDevice::Update(voice_, p);
}

void AudioSource::ReleaseVoice() {
    if (voice_ == 0) return;
    AudioDevice::ReleaseVoice(voice_);
    voice_ = 0;
}

AudioSource* AudioSource::Copy(Transform* parent) const {
    GameObject* go = GameObject::Create(gameObject() ? gameObject()->name() : "AudioSource", parent);
    if (gameObject()) {
        go->transform().SetLocalPosition(transform().localPosition());
        go->transform().SetLocalRotation(transform().localRotation());
    }
    AudioSource* s = go->AddComponent<AudioSource>();
    // Fields are set directly because the new source has no voice to update.
    s->clip_ = clip_;
    s->volume_ = volume_;
    s->pitch_ = pitch_;
    s->loop_ = loop_;
    s->spatial_ = spatial_;
    s->destroyWhenDone_ = destroyWhenDone_;
    return s;
}

void AudioSource::OnDisable() {
    // Hiding the object silences it for good (it does not resume when shown again).
    if (playing_) {
        // Does not go through Finish, so hiding a source never destroys its object, even with
        // destroyWhenDone_ set.
        playing_ = false;
        time_ = 0;
        ReleaseVoice();
    }
}

void AudioSource::OnDestroy() {
    playing_ = false;
    ReleaseVoice();
}

} // namespace td
