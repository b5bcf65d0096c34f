#include "engine/audio/AudioClip.h"

#include "engine/audio/detail/AudioDevice.h"

#include <algorithm>
#include <cmath>

namespace td {

AudioClip::AudioClip(std::string name, int frequency, std::vector<int16_t> samples)
    : name_(std::move(name)), frequency_(frequency), data_(std::move(samples)) {}

AudioClip::~AudioClip() { AudioDevice::ReleaseBuffer(*this); }

std::shared_ptr<AudioClip> AudioClip::FromFloats(std::string name, int frequency, const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        float v = std::clamp(samples[i], -1.0f, 1.0f);
        pcm[i] = int16_t(std::lrint(v * 32767.0f));
    }
    return std::make_shared<AudioClip>(std::move(name), frequency, std::move(pcm));
}

} // namespace td
