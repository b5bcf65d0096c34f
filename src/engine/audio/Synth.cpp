#include "engine/audio/Synth.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace td::synth {

namespace detail {
float gSineTable[kSineTableSize + 1];
namespace {
// Filled before main, so every recipe (on any thread) reads a finished table.
struct SineTableInit {
    SineTableInit() {
        for (int i = 0; i <= kSineTableSize; ++i) gSineTable[i] = float(std::sin(2.0 * 3.14159265358979 * i / kSineTableSize));
    }
} gSineTableInit;
} // namespace
} // namespace detail

namespace {
// Polynomial band-limited step: softens the jump of a saw or pulse at phase `t` (cycles).
float PolyBlep(float t, float dt) {
    if (dt <= 0) return 0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0;
}
} // namespace

void Svf::Set(float hz, float q) {
    hz = std::clamp(hz, 10.0f, float(kRate) * 0.45f);
    float g = std::tan(3.14159265f * hz / float(kRate));
    k = 1.0f / std::max(q, 0.05f);
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

float Osc::Saw(float hz) {
    float p = Step(hz);
    return 2.0f * p - 1.0f - PolyBlep(p, inc);
}

float Osc::Square(float hz, float width) {
    float p = Step(hz);
    float v = p < width ? 1.0f : -1.0f;
    v += PolyBlep(p, inc);
    float q = p - width;
    q -= std::floor(q);
    v -= PolyBlep(q, inc);
    return v;
}

float Osc::Triangle(float hz) {
    float p = Step(hz);
    return 4.0f * std::fabs(p - 0.5f) - 1.0f;
}

void MixInto(Buffer& dst, const Buffer& src, int offset, float gain) {
    if (offset < 0) return;
    if (dst.size() < size_t(offset) + src.size()) dst.resize(size_t(offset) + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[size_t(offset) + i] += src[i] * gain;
}

float Peak(const Buffer& b) {
    float p = 0;
    for (float v : b) p = std::max(p, std::fabs(v));
    return p;
}

void Normalize(Buffer& b, float peak) {
    float p = Peak(b);
    if (p <= 1e-9f) return;
    float s = peak / p;
    for (float& v : b) v *= s;
}

void FadeIn(Buffer& b, float seconds) {
    size_t n = std::min(b.size(), size_t(Samples(seconds)));
    for (size_t i = 0; i < n; ++i) b[i] *= float(i) / float(n);
}

void FadeOut(Buffer& b, float seconds) {
    size_t n = std::min(b.size(), size_t(Samples(seconds)));
    for (size_t i = 0; i < n; ++i) b[b.size() - 1 - i] *= float(i) / float(n);
}

void CrossfadeLoop(Buffer& b, int loopLength) {
    if (loopLength <= 0 || b.size() <= size_t(loopLength)) return;
    size_t x = b.size() - size_t(loopLength);
    x = std::min(x, size_t(loopLength));
    // The sample after the loop's last one is b[loopLength]; blending the head towards the
    // tail that followed it makes the jump from the end back to the start a natural step.
    // Equal-power weights keep uncorrelated noise at an even loudness through the blend.
    for (size_t i = 0; i < x; ++i) {
        float t = (float(i) + 0.5f) / float(x);
        float in = std::sin(0.5f * 3.14159265f * t);
        float out = std::cos(0.5f * 3.14159265f * t);
        b[i] = b[i] * in + b[size_t(loopLength) + i] * out;
    }
    b.resize(size_t(loopLength));
}

void WrapLoop(Buffer& b, int loopLength) {
    if (loopLength <= 0) return;
    for (size_t i = size_t(loopLength); i < b.size(); ++i) b[i % size_t(loopLength)] += b[i];
    b.resize(size_t(loopLength), 0.0f);
}

std::shared_ptr<AudioClip> ToClip(std::string name, const Buffer& b) {
    return AudioClip::FromFloats(std::move(name), kRate, b);
}

} // namespace td::synth
