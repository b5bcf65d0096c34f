#pragma once
// Synth: small building blocks for making clips from recipes at start-up.
// [X] white noise, band-limited oscillators (sine, saw, square, triangle), one-pole and
//     state-variable filters (low, band, high), exponential decays
// [X] buffer helpers: mix at an offset, normalise, fades, seamless loops (crossfaded for
//     continuous sounds, wrapped for note-based ones), conversion to an AudioClip
// [ ] mono only; no resampling: every recipe renders at kRate
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace td {
class AudioClip;
}

namespace td::synth {

/// Sample rate of every synthesised clip (Hz).
constexpr int kRate = 22050;
constexpr float kTwoPi = 6.28318530718f;

using Buffer = std::vector<float>;

namespace detail {
constexpr int kSineTableSize = 4096;
extern float gSineTable[kSineTableSize + 1];
} // namespace detail

/// sin(2π·`cycles`) from a table with linear interpolation: within 1e-6 of std::sin and many
/// times cheaper, which matters when a clip holds a million samples of oscillators.
inline float SinCycles(float cycles) {
    float p = cycles - std::floor(cycles);
    float x = p * float(detail::kSineTableSize);
    int i = int(x);
    float f = x - float(i);
    const float* t = detail::gSineTable;
    return t[i] + (t[i + 1] - t[i]) * f;
}

/// tanh by a rational approximation (exact at 0, saturating to ±1 beyond ±3).
inline float FastTanh(float x) {
    if (x > 3.0f) return 1.0f;
    if (x < -3.0f) return -1.0f;
    const float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

inline int Samples(float seconds) { return int(seconds * float(kRate) + 0.5f); }
inline float MidiToHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

/// White noise from a seeded xorshift stream (recipes are repeatable).
struct Noise {
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    /// Uniform in [-1, 1).
    float White() { return float(int32_t(Next())) * (1.0f / 2147483648.0f); }
    /// Uniform in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * (float(Next() >> 8) * (1.0f / 16777216.0f)); }
    int Range(int lo, int hi) { return hi <= lo ? lo : lo + int(Next() % uint32_t(hi - lo)); }
    uint32_t state;
};

/// One-pole low-pass (and its complementary high-pass).
struct OnePole {
    void SetCutoff(float hz) { a = 1.0f - std::exp(-kTwoPi * hz / float(kRate)); }
    float Low(float x) { return z += a * (x - z); }
    float High(float x) { return x - Low(x); }
    float a = 1, z = 0;
};

/// State-variable filter (trapezoidal form): stable when retuned every block.
struct Svf {
    /// `hz` cutoff or centre, `q` resonance (0.5 gentle, 10 ringing).
    void Set(float hz, float q);
    void Process(float x) {
        float v3 = x - ic2;
        float v1 = a1 * ic1 + a2 * v3;
        float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        low = v2;
        band = v1;
        high = x - k * v1 - v2;
    }
    float Low(float x) { Process(x); return low; }
    float Band(float x) { Process(x); return band; }
    float High(float x) { Process(x); return high; }
    float a1 = 0, a2 = 0, a3 = 0, k = 2, ic1 = 0, ic2 = 0;
    float low = 0, band = 0, high = 0;
};

/// Oscillator with its phase in cycles; the waveforms are band-limited where it matters.
struct Osc {
    float Sine(float hz) { return SinCycles(Step(hz)); }
    float Saw(float hz);
    /// Pulse wave, `width` the high fraction of the cycle.
    float Square(float hz, float width = 0.5f);
    float Triangle(float hz);
    /// Advances the phase; returns the phase before the step.
    float Step(float hz) {
        float p = phase;
        inc = hz / float(kRate);
        phase += inc;
        phase -= std::floor(phase);
        return p;
    }
    float phase = 0, inc = 0;
};

/// Exponential decay by a time constant: each Next() returns the level and steps it.
struct Decay {
    Decay(float tau, float start = 1.0f) : level(start), k(std::exp(-1.0f / (tau * float(kRate)))) {}
    float Next() {
        float v = level;
        level *= k;
        return v;
    }
    float level, k;
};

/// Level of a percussive note at `t` seconds: a linear attack, then exponential decay.
inline float AttackDecay(float t, float attack, float tau) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

/// Adds `src` × `gain` into `dst` from sample `offset`, growing `dst` if needed.
void MixInto(Buffer& dst, const Buffer& src, int offset, float gain = 1.0f);
float Peak(const Buffer& b);
/// Scales so the loudest sample is `peak`.
void Normalize(Buffer& b, float peak);
void FadeIn(Buffer& b, float seconds);
void FadeOut(Buffer& b, float seconds);
/// Makes a seamless loop of `loopLength` samples from a buffer at least `loopLength` + the
/// crossfade long: its extra tail is crossfaded into its head. For continuous sounds.
void CrossfadeLoop(Buffer& b, int loopLength);
/// Folds everything after `loopLength` back onto the start: notes ringing past the end are
/// heard at the start, as if the piece had been playing for ever. For note-based loops.
void WrapLoop(Buffer& b, int loopLength);
std::shared_ptr<AudioClip> ToClip(std::string name, const Buffer& b);

} // namespace td::synth
