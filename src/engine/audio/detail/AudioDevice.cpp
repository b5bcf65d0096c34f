#include "engine/audio/detail/AudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include <algorithm>
#include <vector>

namespace td {

namespace {
// OpenAL Soft mixes 256 sources by default; leave room for anything else in the process.
constexpr size_t kMaxVoices = 128;

struct DeviceState {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Bumped on every open so buffers made on an earlier device read as stale.
    uint32_t generation = 0;
    std::vector<ALuint> allVoices;
    std::vector<ALuint> freeVoices;
    std::vector<ALuint> buffers;
};
DeviceState& D() {
    // Never destroyed: clips held in static registries release their buffers during static
    // destruction, which may come after this state would have gone.
    static DeviceState* d = new DeviceState;
    return *d;
}

// Our world is left-handed (+Z forward); OpenAL's is right-handed (-Z forward).
void ToAl(const Vec3& v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}
} // namespace

bool AudioDevice::Open() {
    DeviceState& d = D();
    if (d.context) return true;
    d.device = alcOpenDevice(nullptr);
    if (!d.device) {
        Log::Warn("audio", "no audio output device; sounds run silent");
        return false;
    }
    // The game uses no effects: without auxiliary sends each of the device's voices is smaller.
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
    d.context = alcCreateContext(d.device, attributes);
    if (!d.context || !alcMakeContextCurrent(d.context)) {
        Log::Warn("audio", "could not start the audio device; sounds run silent");
        if (d.context) alcDestroyContext(d.context);
        alcCloseDevice(d.device);
        d.context = nullptr;
        d.device = nullptr;
        return false;
    }
    ++d.generation;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return true;
}

void AudioDevice::Close() {
    DeviceState& d = D();
    if (!d.context) return;
    for (ALuint v : d.allVoices) {
        alSourceStop(v);
        alSourcei(v, AL_BUFFER, 0);
    }
    if (!d.allVoices.empty()) alDeleteSources(ALsizei(d.allVoices.size()), d.allVoices.data());
    if (!d.buffers.empty()) alDeleteBuffers(ALsizei(d.buffers.size()), d.buffers.data());
    d.allVoices.clear();
    d.freeVoices.clear();
    d.buffers.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(d.context);
    alcCloseDevice(d.device);
    d.context = nullptr;
    d.device = nullptr;
}

bool AudioDevice::IsOpen() { return D().context != nullptr; }

unsigned AudioDevice::AcquireVoice() {
    DeviceState& d = D();
    if (!d.context) return 0;
    if (d.freeVoices.empty()) {
        if (d.allVoices.size() >= kMaxVoices) return 0;
        alGetError();
        ALuint v = 0;
        alGenSources(1, &v);
        if (alGetError() != AL_NO_ERROR) return 0;
        d.allVoices.push_back(v);
        return v;
    }
    ALuint v = d.freeVoices.back();
    d.freeVoices.pop_back();
    return v;
}

void AudioDevice::ReleaseVoice(unsigned voice) {
    DeviceState& d = D();
    if (!d.context || voice == 0) return;
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, 0);
    d.freeVoices.push_back(voice);
}

unsigned AudioDevice::BufferFor(const AudioClip& clip) {
    DeviceState& d = D();
    if (clip.deviceGeneration_ == d.generation && clip.deviceBuffer_ != 0) return clip.deviceBuffer_;
    alGetError();
    ALuint b = 0;
    alGenBuffers(1, &b);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(b, AL_FORMAT_MONO16, clip.data().data(), ALsizei(clip.data().size() * sizeof(int16_t)),
                 clip.frequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &b);
        Log::Warn("audio", "could not upload the clip " + clip.name());
        return 0;
    }
    d.buffers.push_back(b);
    clip.deviceBuffer_ = b;
    clip.deviceGeneration_ = d.generation;
    return b;
}

void AudioDevice::ReleaseBuffer(const AudioClip& clip) {
    DeviceState& d = D();
    if (!d.context || clip.deviceGeneration_ != d.generation || clip.deviceBuffer_ == 0) return;
    ALuint b = clip.deviceBuffer_;
    // A voice still holding the buffer would make the delete fail; detach it first.
    for (ALuint v : d.allVoices) {
        ALint bound = 0;
        alGetSourcei(v, AL_BUFFER, &bound);
        if (ALuint(bound) == b) {
            alSourceStop(v);
            alSourcei(v, AL_BUFFER, 0);
        }
    }
    alDeleteBuffers(1, &b);
    d.buffers.erase(std::remove(d.buffers.begin(), d.buffers.end(), b), d.buffers.end());
    clip.deviceBuffer_ = 0;
}

void AudioDevice::Start(unsigned voice, const AudioClip& clip, const VoiceParams& params, float offset) {
    if (!IsOpen() || voice == 0 || !clip.ready() || clip.samples() == 0) return;
    ALuint b = BufferFor(clip);
    if (b == 0) return;
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, ALint(b));
    Update(voice, params);
    alSourcef(voice, AL_SEC_OFFSET, offset);
    alSourcePlay(voice);
}

void AudioDevice::Update(unsigned voice, const VoiceParams& params) {
    if (!IsOpen() || voice == 0) return;
    alSourcef(voice, AL_GAIN, std::clamp(params.gain, 0.0f, 1.0f));
    // OpenAL needs a positive pitch; a silent clock with pitch 0 simply holds still.
    alSourcef(voice, AL_PITCH, std::clamp(params.pitch, 0.01f, 4.0f));
    alSourcei(voice, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
    alSourcei(voice, AL_SOURCE_RELATIVE, params.spatial ? AL_FALSE : AL_TRUE);
    ALfloat p[3] = {0, 0, 0};
    if (params.spatial) ToAl(params.position, p);
    alSourcefv(voice, AL_POSITION, p);
}

void AudioDevice::SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) {
    if (!IsOpen()) return;
    ALfloat p[3];
    ToAl(position, p);
    alListenerfv(AL_POSITION, p);
    ALfloat o[6];
    ToAl(forward, o);
    ToAl(up, o + 3);
    alListenerfv(AL_ORIENTATION, o);
}

} // namespace td
