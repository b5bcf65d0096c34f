#pragma once
// AudioClip: a mono 16-bit PCM sound, shared by every source that plays it.
// [X] mono, any sample rate; length in seconds from the sample count
// [X] made from float samples (clamped to [-1, 1])
// [X] the output device's copy of the samples is made on first play and freed with the clip
// [ ] no stereo, no streaming, no compressed formats: every clip is synthesised in memory
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace td {

class AudioClip {
public:
    AudioClip(std::string name, int frequency, std::vector<int16_t> samples);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// A clip from float samples in [-1, 1]; values outside are clamped.
    static std::shared_ptr<AudioClip> FromFloats(std::string name, int frequency, const std::vector<float>& samples);

    const std::string& name() const { return name_; }
    /// Sample rate (Hz).
    int frequency() const { return frequency_; }
    /// Number of samples (frames: every clip is mono).
    int samples() const { return int(data_.size()); }
    /// Length in seconds at pitch 1.
    float length() const { return frequency_ > 0 ? float(data_.size()) / float(frequency_) : 0.0f; }
    const std::vector<int16_t>& data() const { return data_; }
    /// Sample `i` as a float in [-1, 1).
    float Sample(int i) const { return float(data_[size_t(i)]) / 32768.0f; }

private:
    friend class AudioDevice;
    std::string name_;
    int frequency_;
    std::vector<int16_t> data_;
    // The device's buffer for these samples, valid while `deviceGeneration_` is the device's.
    mutable unsigned deviceBuffer_ = 0;
    mutable uint32_t deviceGeneration_ = 0;
};

} // namespace td
