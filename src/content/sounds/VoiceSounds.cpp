// Character voices: grunts and screams from a buzzing voice source shaped by vowel formants.
#include "content/sounds/RecipeKit.h"

#include <algorithm>
#include <cmath>

namespace td::sounds {

namespace {

/// The first three resonances of the vocal tract for one vowel (Hz).
struct Vowel {
    float f1, f2, f3;
};
constexpr Vowel kUh{640, 1190, 2390};   // "uh" as in "hut"
constexpr Vowel kAh{730, 1090, 2440};   // "ah" as in "father"
constexpr Vowel kAa{850, 1610, 2700};   // the open "aa" of a yell
constexpr Vowel kOh{570, 840, 2410};    // "oh"
constexpr Vowel kEh{530, 1840, 2480};   // "eh"

struct VoiceDef {
    uint32_t seed;
    float seconds;
    float pitchStart, pitchPeak, pitchEnd;  // Hz; the peak comes at `peakAt` of the length
    float peakAt;
    Vowel from, to;
    float breath;       // aspiration noise, 0 to 1
    float vibratoHz, vibratoDepth;
    float attack, release;  // seconds
    float rough;        // a growl: pulses alternating in strength (0 to 1)
    float decay;        // time constant (s) of the fall in effort after the onset
};

Buffer Voice(const VoiceDef& d) {
    Noise n(d.seed);
    const int len = Samples(d.seconds);
    synth::Svf f1, f2, f3;  // the formants, retuned as the vowel glides
    synth::Svf breathTone = Filter(2500, 0.6f);
    synth::OnePole tilt;
    tilt.SetCutoff(1800);
    synth::Osc glottis, vibrato;
    float jitter = 0;
    bool oddPulse = false;
    Buffer b = Render(len, [&](int i) {
        const float u = float(i) / float(len);
        const float t = float(i) / float(kRate);
        if ((i & 63) == 0) {
            Vowel v{d.from.f1 + (d.to.f1 - d.from.f1) * u, d.from.f2 + (d.to.f2 - d.from.f2) * u,
                    d.from.f3 + (d.to.f3 - d.from.f3) * u};
            f1.Set(v.f1, v.f1 / 90.0f);
            f2.Set(v.f2, v.f2 / 110.0f);
            f3.Set(v.f3, v.f3 / 170.0f);
            jitter += 0.3f * (n.Range(-1.f, 1.f) - jitter);
        }
        // Pitch: a glide up to the peak and down again, with vibrato and a little jitter.
        float pitch = u < d.peakAt ? d.pitchStart + (d.pitchPeak - d.pitchStart) * std::sin(1.5708f * u / d.peakAt)
                                   : d.pitchPeak + (d.pitchEnd - d.pitchPeak) * ((u - d.peakAt) / (1 - d.peakAt));
        pitch *= 1.0f + d.vibratoDepth * vibrato.Sine(d.vibratoHz) * std::min(1.0f, t * 4) + 0.012f * jitter;
        const float p = glottis.phase;
        float source = glottis.Saw(pitch);
        if (glottis.phase < p) oddPulse = !oddPulse;  // a new glottal pulse
        if (oddPulse) source *= 1.0f - d.rough;
        source = tilt.Low(source) * 2.0f;
        const float x = source + d.breath * 1.5f * breathTone.Band(n.White());
        float v = 1.0f * f1.Band(x) + 0.7f * f2.Band(x) + 0.35f * f3.Band(x);
        const float env = std::min(1.0f, t / d.attack) * std::min(1.0f, (d.seconds - t) / d.release) *
                          std::exp(-t / d.decay);
        return v * env;
    });
    Finish(b, 0.85f, {.drive = 1.6f});
    return b;
}

/// Short effortful grunts ("hunh", "oof"): low falling pitch, a hard start, breathy ends.
VoiceDef Grunt(uint32_t seed, float pitch, float seconds, Vowel from, Vowel to, float rough) {
    return {seed, seconds, pitch * 1.15f, pitch * 1.25f, pitch * 0.7f, 0.2f, from, to, 0.35f, 5.0f, 0.01f,
            0.012f, 0.12f, rough, 0.18f};
}

/// Screams: a high yell that rises, wavers and breaks down at the end.
VoiceDef Scream(uint32_t seed, float pitch, float seconds, Vowel from, Vowel to) {
    return {seed, seconds, pitch * 0.7f, pitch, pitch * 0.62f, 0.3f, from, to, 0.45f, 6.0f, 0.035f,
            0.05f, 0.3f, 0.25f, 2.5f};
}

} // namespace

void AddVoiceRecipes(std::vector<ClipRecipe>& out) {
    out.push_back({"Voice_MaleGrunt1", [] { return Voice(Grunt(1001, 125, 0.32f, kUh, kAh, 0.3f)); }});
    out.push_back({"Voice_MaleGrunt2", [] { return Voice(Grunt(1002, 110, 0.28f, kOh, kUh, 0.4f)); }});
    out.push_back({"Voice_MaleGrunt3", [] { return Voice(Grunt(1003, 140, 0.38f, kAh, kUh, 0.2f)); }});
    out.push_back({"Voice_MaleGrunt4", [] { return Voice(Grunt(1004, 100, 0.42f, kUh, kOh, 0.5f)); }});
    out.push_back({"Voice_MaleGrunt5", [] { return Voice(Grunt(1005, 150, 0.25f, kEh, kUh, 0.25f)); }});
    out.push_back({"Voice_MaleGrunt6", [] { return Voice(Grunt(1006, 118, 0.35f, kAh, kOh, 0.35f)); }});
    out.push_back({"Voice_MaleGrunt7", [] { return Voice(Grunt(1007, 132, 0.3f, kOh, kAh, 0.45f)); }});
    out.push_back({"Voice_MaleGrunt8", [] { return Voice(Grunt(1008, 105, 0.45f, kUh, kUh, 0.6f)); }});
    out.push_back({"Voice_MaleScream1", [] { return Voice(Scream(1101, 420, 1.1f, kAa, kAh)); }});
    out.push_back({"Voice_MaleScream2", [] { return Voice(Scream(1102, 380, 1.4f, kAh, kAa)); }});
    out.push_back({"Voice_MaleScream3", [] { return Voice(Scream(1103, 460, 0.9f, kAa, kOh)); }});
    out.push_back({"Voice_MaleScream4", [] { return Voice(Scream(1104, 350, 1.6f, kEh, kAa)); }});
    out.push_back({"Voice_MaleScream5", [] { return Voice(Scream(1105, 500, 1.2f, kAa, kUh)); }});
}

} // namespace td::sounds
