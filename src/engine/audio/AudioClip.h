#pragma once
// AudioClip: a mono 16-bit PCM sound, shared by every source that plays it.
// [X] mono, any sample rate; length in seconds from the sample count
// [X] made from float samples (clamped to [-1, 1])
// [X] the output device's copy of the samples is made on first play and freed with the clip
// [X] pending clips: name, rate and length known up front, samples filled in later (made in
//     the background); sources run their clocks on a pending clip and are heard once it is ready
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
    /// A clip of `sampleCount` samples whose samples come later (Fill). Until then it has its
    /// length but no sound.
    static std::shared_ptr<AudioClip> Pending(std::string name, int frequency, int sampleCount);
    /// Float samples in [-1, 1] as 16-bit PCM (values outside are clamped). Thread-safe: a pure
    /// function, for workers that make clips off the main thread.
    static std::vector<int16_t> ToPcm(const std::vector<float>& samples);

    const std::string& name() const { return name_; }
    /// Sample rate (Hz).
    int frequency() const { return frequency_; }
    /// Number of samples (frames: every clip is mono), also while pending.
    int samples() const { return sampleCount_; }
    /// Length in seconds at pitch 1.
    float length() const { return frequency_ > 0 ? float(sampleCount_) / float(frequency_) : 0.0f; }
    /// The samples; empty while pending.
    const std::vector<int16_t>& data() const { return data_; }
    /// Sample `i` as a float in [-1, 1); the clip must be ready.
    float Sample(int i) const { return float(data_[size_t(i)]) / 32768.0f; }

    /// The samples are here (always true for clips made from samples).
    bool ready() const { return ready_; }
    /// Gives a pending clip its samples (main thread). A count other than samples() is cut or
    /// padded with silence to it, so sources that already run on the clip keep their timing.
    void Fill(std::vector<int16_t> samples);
    /// A source wanted to play the pending clip: makers serve wanted clips first.
    void MarkWanted();
    /// 0 while nobody asked for it, else the order of first asking (1 was asked first).
    uint64_t wantedOrder() const { return wantedOrder_; }

private:
    friend class AudioDevice;
    std::string name_;
    int frequency_;
    std::vector<int16_t> data_;
    int sampleCount_ = 0;
    bool ready_ = true;
    uint64_t wantedOrder_ = 0;
    // The device's buffer for these samples, valid while `deviceGeneration_` is the device's.
    mutable unsigned deviceBuffer_ = 0;
    mutable uint32_t deviceGeneration_ = 0;
};

} // namespace td
