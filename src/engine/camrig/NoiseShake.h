#pragma once
// NoiseShake: a camera shake from smooth gradient (Perlin) noise on all six axes. The game drives
// `amplitudeGain` (0 = still); the gain in effect eases toward it over `gainSmoothTime`, so a
// shake fades out instead of stopping dead, and is exactly zero once faded.
#include "engine/core/MathTypes.h"

namespace td {

struct NoiseShake {
    /// Scales the profile's amplitudes; 0 for no shake.
    float amplitudeGain = 0.0f;
    /// Scales the profile's frequencies.
    float frequencyGain = 1.0f;
    /// Profile: peak position offsets (m) and rotations (degrees) per axis at gain 1, and
    /// their frequencies (Hz).
    Vec3 positionAmplitude{0.12f, 0.12f, 0.06f};
    Vec3 rotationAmplitude{1.2f, 1.2f, 0.6f};
    float positionFrequency = 2.5f;
    float rotationFrequency = 2.0f;
    /// Seconds for the effective gain to follow amplitudeGain (99 %).
    float gainSmoothTime = 0.25f;

    /// Advances the noise by `dt` (real seconds, so slow motion still shakes).
    void Advance(float dt);
    /// Gain in effect now.
    float currentGain() const { return gain_; }
    /// Offset in the view frame (m) and rotation (Euler degrees) at this moment.
    Vec3 Position() const;
    Vec3 Rotation() const;
    /// Jumps the effective gain to amplitudeGain.
    void SnapGain() { gain_ = amplitudeGain; }

private:
    float gain_ = 0.0f;
    float time_ = 0.0f;
};

/// Smooth 1D gradient noise in about -1..1 (0 at integers), different for each `seed`.
float GradientNoise(float x, int seed);

} // namespace td
