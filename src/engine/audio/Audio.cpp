#include "engine/audio/Audio.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/detail/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

#include <vector>

namespace td {

namespace {
struct MixerState {
    int hook = 0;
    std::vector<Ref<AudioSource>> playing;
    Vec3 listener{0};
};
MixerState& M() {
    static MixerState m;
    return m;
}
} // namespace

bool Audio::Init(bool headless) {
    EnsureHook();
    if (headless) return false;
    return AudioDevice::Open();
}

void Audio::Shutdown() {
    // Voices go back to the device before it closes; the sources keep playing silently.
    for (const Ref<AudioSource>& r : M().playing)
        if (AudioSource* s = r.Get()) s->ReleaseVoice();
    AudioDevice::Close();
}

bool Audio::HasDevice() { return AudioDevice::IsOpen(); }

void Audio::EnsureHook() {
    MixerState& m = M();
    // Engine::Reset drops every hook (tests do it between cases), so check, not remember.
    if (m.hook != 0 && Engine::HasHook(m.hook)) return;
    // The render phase comes after LateUpdate, so spatial sources hear final positions.
    m.hook = Engine::AddHook(FramePhase::Render, [](float dt) { Audio::Step(dt); });
}

void Audio::Track(AudioSource* source) {
    EnsureHook();
    for (const Ref<AudioSource>& r : M().playing)
        if (r.Get() == source) return;
    M().playing.push_back(Ref<AudioSource>(source));
}

void Audio::Step(float dt) {
    const Transform* ears = nullptr;
    if (AudioListener* l = AudioListener::Current()) ears = &l->transform();
    else if (Camera* c = Camera::main()) ears = &c->transform();
    if (ears) {
        M().listener = ears->position();
        AudioDevice::SetListener(M().listener, ears->forward(), ears->up());
    } else {
        M().listener = Vec3(0);
        AudioDevice::SetListener(Vec3(0), Vec3(0, 0, 1), Vec3(0, 1, 0));
    }
    // Advance on a copy: a finishing source may destroy its object or start another.
    std::vector<Ref<AudioSource>> now;
    now.swap(M().playing);
    std::vector<Ref<AudioSource>> still;
    still.reserve(now.size());
    for (const Ref<AudioSource>& r : now) {
        AudioSource* s = r.Get();
        if (s && s->Advance(dt)) still.push_back(r);
    }
    // Sources started during the step were tracked into the (new) list meanwhile.
    for (const Ref<AudioSource>& r : M().playing) {
        bool known = false;
        for (const Ref<AudioSource>& k : still) known = known || k.Get() == r.Get();
        if (!known && r) still.push_back(r);
    }
    M().playing.swap(still);
}

Vec3 Audio::listenerPosition() { return M().listener; }

int Audio::PlayingCount() {
    int n = 0;
    for (const Ref<AudioSource>& r : M().playing)
        if (r && r->isPlaying()) ++n;
    return n;
}

} // namespace td
