#pragma once
// Shared pieces of the clip recipes: the few sound shapes most effects are made of.
#include "engine/audio/Synth.h"

#include <functional>

namespace td::sounds {

using synth::Buffer;
using synth::Noise;

/// A clip's recipe: its name (a soundType name) and the function that renders it.
struct ClipRecipe {
    const char* name;
    std::function<Buffer()> make;
};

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

// The recipe families, each adding its clips to `out`.
void AddImpactRecipes(std::vector<ClipRecipe>& out);
void AddTrapRecipes(std::vector<ClipRecipe>& out);
void AddVehicleRecipes(std::vector<ClipRecipe>& out);
void AddVoiceRecipes(std::vector<ClipRecipe>& out);
void AddUiRecipes(std::vector<ClipRecipe>& out);
void AddMusicRecipes(std::vector<ClipRecipe>& out);

} // namespace td::sounds
