/*
 * Holds a sound's 16-bit samples together with a declared length that exists even before the
 * samples do. Float input is converted through ToPcm; a clip from Pending reports its length at
 * once and becomes ready when Fill hands it the samples.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/detail/AudioDevice.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace td {

AudioClip::AudioClip(std::string name, int frequency, std::vector<int16_t> samples)
    : name_(std::move(name)), frequency_(frequency), data_(std::move(samples)), sampleCount_(int(data_.size())) {}

AudioClip::~AudioClip() { AudioDevice::ReleaseBuffer(*this); }

std::vector<int16_t> AudioClip::ToPcm(const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        float v = std::clamp(samples[i], -1.0f, 1.0f);
        // Scaling by 32767 keeps +1 inside int16_t; -1 becomes -32767, so -32768 never occurs
        // here.
        pcm[i] = int16_t(std::lrint(v * 32767.0f));
    }
    return pcm;
}

std::shared_ptr<AudioClip> AudioClip::FromFloats(std::string name, int frequency, const std::vector<float>& samples) {
    return std::make_shared<AudioClip>(std::move(name), frequency, ToPcm(samples));
}

std::shared_ptr<AudioClip> AudioClip::Pending(std::string name, int frequency, int sampleCount) {
    auto clip = std::make_shared<AudioClip>(std::move(name), frequency, std::vector<int16_t>{});
    // The constructor counted an empty vector, so the promised length has to be set afterwards.
    clip->sampleCount_ = std::max(0, sampleCount);
    clip->ready_ = false;
    return clip;
}

void AudioClip::Fill(std::vector<int16_t> samples) {
    if (int(samples.size()) != sampleCount_) {
        Log::Warn("audio", "the clip " + name_ + " came with " + std::to_string(samples.size()) + " samples, not " +
                               std::to_string(sampleCount_));
        samples.resize(size_t(sampleCount_), 0);
    }
    data_ = std::move(samples);
    ready_ = true;
}

void AudioClip::MarkWanted() {
    static uint64_t nextOrder = 1;
    // Only the first ask while pending takes a number; repeats keep their place in the queue.
    if (!ready_ && wantedOrder_ == 0) wantedOrder_ = nextOrder++;
}

} // namespace td
