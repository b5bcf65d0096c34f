/*
 * Makes shake offsets from seeded one-dimensional noise: Advance moves the shared clock and gain,
 * and Position and Rotation sample them, with a separate seed per axis so the axes do not move in
 * step.
 */
#include "engine/camrig/NoiseShake.h"

#include "engine/camrig/RigMath.h"

#include <cmath>
#include <cstdint>

namespace td {

namespace {
float Gradient(int i, int seed) {
    uint32_t h = uint32_t(i) * 374761393u + uint32_t(seed) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return float(h & 0xffff) / 32767.5f - 1.0f;
}
} // namespace

float GradientNoise(float x, int seed) {
    int i = int(std::floor(x));
    float f = x - float(i);
    float a = Gradient(i, seed) * f, b = Gradient(i + 1, seed) * (f - 1);
    float u = f * f * f * (f * (f * 6 - 15) + 10);
    // At the middle of a cell, gradients 1 and -1 give a = b = 0.5; doubling brings that peak to
    // 1.
    return 2.0f * (a + (b - a) * u);
}

void NoiseShake::Advance(float dt) {
    // Accumulating scaled steps keeps the phase continuous when frequencyGain changes.
    time_ += dt * frequencyGain;
    gain_ = rig::Damp(gain_, amplitudeGain, gainSmoothTime, dt);
    // Fully faded means still, not a residue too small to see.
    if (amplitudeGain == 0 && std::fabs(gain_) < 1e-3f) gain_ = 0;
}

Vec3 NoiseShake::Position() const {
    if (gain_ == 0) return Vec3(0);
    float t = time_ * positionFrequency;
    return Vec3(GradientNoise(t, 1), GradientNoise(t, 2), GradientNoise(t, 3)) * positionAmplitude * gain_;
}

Vec3 NoiseShake::Rotation() const {
    if (gain_ == 0) return Vec3(0);
    float t = time_ * rotationFrequency;
    return Vec3(GradientNoise(t, 4), GradientNoise(t, 5), GradientNoise(t, 6)) * rotationAmplitude * gain_;
}

} // namespace td
