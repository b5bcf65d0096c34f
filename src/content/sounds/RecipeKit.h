#pragma once
// Shared pieces of the clip recipes: the few sound shapes most effects are made of, and the
// steps that open and close a clip.
#include "engine/audio/Synth.h"

#include <functional>

namespace td::sounds {

using synth::Buffer;
using synth::kRate;
using synth::Noise;
using synth::Samples;

/// A clip's recipe: its name (a soundType name) and the function that renders it.
struct ClipRecipe {
    const char* name;
    std::function<Buffer()> make;
};

/// Lengthens `b` with silence to at least `n` samples.
inline void Grow(Buffer& b, size_t n) {
    if (b.size() < n) b.resize(n, 0.0f);
}

/// A state-variable filter tuned to `hz` with resonance `q`, for filters that stay put.
inline synth::Svf Filter(float hz, float q) {
    synth::Svf f;
    f.Set(hz, q);
    return f;
}

/// A buffer of `count` samples, sample i being `sample(i)`, called in order from i = 0.
template <class Sample>
Buffer Render(int count, Sample&& sample) {
    Buffer b(size_t(count), 0.0f);
    for (int i = 0; i < count; ++i) b[size_t(i)] = sample(i);
    return b;
}

/// A body hit: a sine whose pitch falls from `f0` to `f1` Hz, decaying with `tau` seconds.
void AddThump(Buffer& b, int offset, float f0, float f1, float tau, float gain);
/// Band-passed noise around `hz` (resonance `q`), decaying with `tau` seconds.
void AddNoiseBurst(Buffer& b, Noise& n, int offset, float seconds, float hz, float q, float tau, float gain);
/// A low-passed noise burst whose cutoff glides from `hz0` to `hz1` over its length.
void AddSweptNoise(Buffer& b, Noise& n, int offset, float seconds, float hz0, float hz1, float q,
                   float attack, float tau, float gain);
/// Decaying sine partials at `hz` × each ratio (a struck metal or glass body).
void AddRing(Buffer& b, int offset, float hz, std::initializer_list<float> ratios, float tau, float gain);
/// Soft saturation: the buffer scaled to a peak of 1, then bent by tanh(`drive` · x).
void SoftClip(Buffer& b, float drive);

/// The optional last steps of a clip, taken in the order listed; a zero skips a step.
struct Ending {
    int length = 0;          ///< cut (or padded) to this many samples
    int crossfadeLoop = 0;   ///< a seamless loop of this many samples, its tail crossfaded in
    int wrapLoop = 0;        ///< a loop of this many samples, its tail folded onto its start
    float fadeIn = 0;        ///< seconds
    float drive = 0;         ///< soft saturation, as SoftClip
    float fadeOut = 0;       ///< seconds
};
/// Closes a clip: the steps of `e`, then the whole scaled so its loudest sample is `peak`.
void Finish(Buffer& b, float peak, const Ending& e = {});

/// Runs `work` on `threads` threads (at least this one) and returns when all have finished.
void RunOnThreads(int threads, const std::function<void()>& work);

// The recipe families, each adding its clips to `out`.
void AddImpactRecipes(std::vector<ClipRecipe>& out);
void AddTrapRecipes(std::vector<ClipRecipe>& out);
void AddVehicleRecipes(std::vector<ClipRecipe>& out);
void AddVoiceRecipes(std::vector<ClipRecipe>& out);
void AddUiRecipes(std::vector<ClipRecipe>& out);
void AddMusicRecipes(std::vector<ClipRecipe>& out);

} // namespace td::sounds
