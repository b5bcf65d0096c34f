// Interface sounds: the click, the countdown tick, coins, rewards and unlocks.
#include "content/sounds/RecipeKit.h"

#include <algorithm>
#include <cmath>

namespace td::sounds {

namespace {

/// A soft square-ish bell note: a filtered pulse with a sine an octave up, decaying.
void AddChime(Buffer& b, int offset, float hz, float seconds, float tau, float gain) {
    const int n = Samples(seconds);
    Grow(b, size_t(offset + n));
    synth::Osc pulse, octave;
    synth::OnePole soften;
    soften.SetCutoff(4000);
    synth::Decay amp(tau);
    for (int i = 0; i < n; ++i) {
        float attack = std::min(1.0f, float(i) / 40.0f);
        float release = std::min(1.0f, float(n - i) / 200.0f);
        float v = 0.5f * soften.Low(pulse.Square(hz, 0.3f)) + 0.5f * octave.Sine(hz * 2);
        b[size_t(offset + i)] += gain * attack * release * amp.Next() * v;
    }
}

/// A chime on each of `notes` (MIDI), one every `step` seconds from `offset`; a step of 0
/// strikes them together as a chord.
void AddChimes(Buffer& b, int offset, float step, std::initializer_list<int> notes, float seconds, float tau,
               float gain) {
    int i = 0;
    for (int note : notes)
        AddChime(b, offset + Samples(step * float(i++)), synth::MidiToHz(float(note)), seconds, tau, gain);
}

Buffer ButtonClick() {
    Noise n(1201);
    Buffer b(size_t(Samples(0.09f)), 0.0f);
    AddThump(b, 0, 1900, 1100, 0.012f, 1.0f);
    AddNoiseBurst(b, n, 0, 0.01f, 5000, 1.0f, 0.0015f, 0.6f);
    Finish(b, 0.7f, {.length = Samples(0.09f), .fadeOut = 0.01f});
    return b;
}

Buffer CountdownTick() {
    Noise n(1202);
    Buffer b;
    AddChime(b, 0, 1046.5f, 0.22f, 0.05f, 1.0f);
    AddNoiseBurst(b, n, 0, 0.01f, 3000, 1.5f, 0.002f, 0.8f);
    Finish(b, 0.75f);
    return b;
}

/// Coins changing hands: two quick bright notes, the second ringing on.
Buffer CoinJingle() {
    Buffer b;
    AddChime(b, 0, synth::MidiToHz(83), 0.09f, 0.2f, 1.0f);         // B5
    AddChime(b, Samples(0.08f), synth::MidiToHz(88), 0.5f, 0.16f, 1.0f);  // E6
    AddRing(b, Samples(0.08f), synth::MidiToHz(100), {1.0f, 1.5f}, 0.08f, 0.15f);
    Finish(b, 0.75f);
    return b;
}

/// A shower of coins: quick pings from a major pentatonic over a warm chord.
Buffer Reward() {
    Noise n(1203);
    Buffer b;
    const int scale[] = {84, 86, 88, 91, 93, 96};
    for (int i = 0; i < 9; ++i)
        AddChime(b, Samples(0.06f * float(i)), synth::MidiToHz(float(scale[n.Range(0, 6)])), 0.35f, 0.08f, 0.6f);
    AddChimes(b, 0, 0, {72, 76, 79}, 1.0f, 0.35f, 0.35f);
    Finish(b, 0.75f, {.fadeOut = 0.1f});
    return b;
}

/// A new best score: a rising fanfare arpeggio landing on a held major chord with sparkle.
Buffer NewHighScore() {
    Noise n(1204);
    Buffer b;
    AddChimes(b, 0, 0.11f, {72, 76, 79, 84}, 0.25f, 0.15f, 0.8f);
    const int land = Samples(0.44f);
    AddChimes(b, land, 0, {72, 76, 79, 84, 88}, 1.2f, 0.45f, 0.4f);
    for (int i = 0; i < 12; ++i)
        AddRing(b, land + Samples(n.Range(0.f, 0.8f)), n.Range(3000.f, 6000.f), {1.0f}, 0.05f, 0.12f);
    Finish(b, 0.8f, {.fadeOut = 0.15f});
    return b;
}

/// Something unlocked: a quick shimmering run up to a bell.
Buffer ToolUnlocked() {
    Buffer b;
    AddChimes(b, 0, 0.07f, {79, 83, 86, 91}, 0.3f, 0.12f, 0.7f);
    AddRing(b, Samples(0.28f), synth::MidiToHz(91), {1.0f, 2.0f, 3.01f, 4.2f}, 0.3f, 0.6f);
    AddChime(b, Samples(0.28f), synth::MidiToHz(79), 0.7f, 0.3f, 0.35f);
    Finish(b, 0.75f, {.fadeOut = 0.1f});
    return b;
}

/// Buying an item: the coin jingle with a register "ka-ching" before it.
Buffer ItemBuy() {
    Noise n(1205);
    Buffer b;
    AddNoiseBurst(b, n, 0, 0.05f, 4000, 2.0f, 0.01f, 0.8f);
    AddRing(b, 0, 1400, {1.0f, 2.4f, 3.9f}, 0.04f, 0.4f);
    Buffer coin = CoinJingle();
    synth::MixInto(b, coin, Samples(0.05f), 1.0f);
    Finish(b, 0.75f);
    return b;
}

} // namespace

void AddUiRecipes(std::vector<ClipRecipe>& out) {
    out.push_back({"UI_Button", ButtonClick});
    out.push_back({"UI_TimeCountDown", CountdownTick});
    out.push_back({"UI_ItemBuy", ItemBuy});
    out.push_back({"Ingame_Reward", Reward});
    out.push_back({"Ingame_NewHighScore", NewHighScore});
    out.push_back({"UI_Tool_Unlocked", ToolUnlocked});
}

} // namespace td::sounds
