/*
 * Sums layers of synthesised sound into one buffer and finishes the result. Each Add function
 * makes room for its layer and adds to what is there, so layers can overlap; Finish then shapes
 * the sum and sets its peak. RunOnThreads stands apart and spreads a caller's work over threads.
 */
#include "content/sounds/RecipeKit.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

namespace td::sounds {

void AddThump(Buffer& b, int offset, float f0, float f1, float tau, float gain) {
    const int n = Samples(tau * 7);
    Grow(b, size_t(offset + n));
    synth::Osc osc;
    synth::Decay amp(tau);
    synth::Decay glide(tau * 0.35f);
    for (int i = 0; i < n; ++i) {
        float attack = std::min(1.0f, float(i) / 20.0f);
        // Pitch settles faster than loudness: a tau of 0.1 s glides with 0.035 s.
        float f = f1 + (f0 - f1) * glide.Next();
        b[size_t(offset + i)] += gain * attack * amp.Next() * osc.Sine(f);
    }
}

void AddNoiseBurst(Buffer& b, Noise& n, int offset, float seconds, float hz, float q, float tau, float gain) {
    const int count = Samples(seconds);
    Grow(b, size_t(offset + count));
    synth::Svf f;
    f.Set(hz, q);
    synth::Decay amp(tau);
    for (int i = 0; i < count; ++i) {
        float attack = std::min(1.0f, float(i) / 8.0f);
        b[size_t(offset + i)] += gain * attack * amp.Next() * f.Band(n.White());
    }
}

void AddSweptNoise(Buffer& b, Noise& n, int offset, float seconds, float hz0, float hz1, float q,
                   float attack, float tau, float gain) {
    const int count = Samples(seconds);
    Grow(b, size_t(offset + count));
    synth::Svf f;
    for (int i = 0; i < count; ++i) {
        // Retune every 32 samples: smooth enough for a sweep and far cheaper than per sample.
        if ((i & 31) == 0) {
            // The sweep moves by equal ratios: 9000 to 3000 Hz passes about 5196 Hz halfway. It
            // needs a nonzero hz0.
            float t = float(i) / float(count);
            f.Set(hz0 * std::pow(hz1 / hz0, t), q);
        }
        float env = synth::AttackDecay(float(i) / kRate, attack, tau);
        b[size_t(offset + i)] += gain * env * f.Low(n.White());
    }
}

void AddRing(Buffer& b, int offset, float hz, std::initializer_list<float> ratios, float tau, float gain) {
    float g = gain;
    float t = tau;
    for (float r : ratios) {
        const float f = hz * r;
        // Partials near or above half the sample rate would alias, so they are skipped but still
        // lower the level and decay of later ones.
        if (f < float(kRate) * 0.45f) {
            const int n = Samples(t * 6);
            Grow(b, size_t(offset + n));
            synth::Osc osc;
            synth::Decay amp(t);
            for (int i = 0; i < n; ++i) b[size_t(offset + i)] += g * amp.Next() * osc.Sine(f);
        }
        // Higher partials are quieter and die sooner, as in a struck body.
        g *= 0.7f;
        t *= 0.75f;
    }
}

void SoftClip(Buffer& b, float drive) {
    // Work on a unit-peak signal so `drive` means the same for every recipe.
    synth::Normalize(b, 1.0f);
    // Brings a full-level sample back to 1; drive must not be zero.
    const float norm = 1.0f / synth::FastTanh(drive);
    for (float& v : b) v = synth::FastTanh(v * drive) * norm;
}

void Finish(Buffer& b, float peak, const Ending& e) {
    // Length comes first so the fade-out lands on the final end; the peak comes last because
    // clipping and fades change it.
    if (e.length > 0) b.resize(size_t(e.length), 0.0f);
    if (e.crossfadeLoop > 0) synth::CrossfadeLoop(b, e.crossfadeLoop);
    if (e.wrapLoop > 0) synth::WrapLoop(b, e.wrapLoop);
    if (e.fadeIn > 0) synth::FadeIn(b, e.fadeIn);
    if (e.drive > 0) SoftClip(b, e.drive);
    if (e.fadeOut > 0) synth::FadeOut(b, e.fadeOut);
    synth::Normalize(b, peak);
}

void RunOnThreads(int threads, const std::function<void()>& work) {
    std::vector<std::thread> pool;
    // The caller works too, so 4 starts three threads and 1 starts none. Anything work captures by
    // reference is shared between them.
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
}

} // namespace td::sounds
