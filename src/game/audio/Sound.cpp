#include "game/audio/Sound.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace td {

void Sound::Awake() {
    // A child, so the source goes with the object that owns it.
    GameObject* go = GameObject::Create(clip ? clip->name() : "Sound", &transform());
    AudioSource* source = go->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetLoop(isLoop);
    audioSource.Reset(source);
}

void Sound::PlaySound() {
    if (AudioSource* s = audioSource.Get()) s->Play();
}

void Sound::StopSound() {
    if (AudioSource* s = audioSource.Get()) s->Stop();
}

} // namespace td
