#pragma once
// AudioDevice: the OpenAL Soft output behind AudioSource. Engine-internal; the game never sees it.
// [X] the default output device, or a silent run when there is none (or in headless runs)
// [X] a pool of device voices handed to sources only while they play, so any number of
//     sources can exist; when the pool is empty a source plays on its silent clock only
// [X] one device buffer per clip, made on first play, freed with the clip or the device
// [X] a listener pose; spatial sources at their world position, the rest listener-relative
// [ ] no effects (reverb, filters), no streaming, no device change while running
#include "engine/core/MathTypes.h"

namespace td {

class AudioClip;

/// What a voice plays and how.
struct VoiceParams {
    float gain = 1;
    float pitch = 1;
    bool loop = false;
    bool spatial = false;
    Vec3 position{0};
};

class AudioDevice {
public:
    /// Opens the default output device; false (with a log line) when there is none.
    static bool Open();
    static void Close();
    static bool IsOpen();

    /// A free voice, or 0 when the device is closed or every voice is busy.
    static unsigned AcquireVoice();
    /// Stops the voice and returns it to the pool.
    static void ReleaseVoice(unsigned voice);
    /// Starts `clip` on `voice` at `offset` seconds into the clip.
    static void Start(unsigned voice, const AudioClip& clip, const VoiceParams& params, float offset);
    static void Update(unsigned voice, const VoiceParams& params);

    /// Listener pose in world space (left-handed, +Z forward).
    static void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up);

    /// Frees the clip's device buffer, if it has one on the open device.
    static void ReleaseBuffer(const AudioClip& clip);

private:
    static unsigned BufferFor(const AudioClip& clip);
};

} // namespace td
