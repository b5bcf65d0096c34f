// Traps, kits and slow motion: shots, the fan, the saw, spikes, the piston, the missile's
// sizzle, the pin wheel and the slow-motion whoosh.
#include "content/sounds/RecipeKit.h"

#include <cmath>

namespace td::sounds {

namespace {

/// The exploding bullet leaving its turret: a hollow launcher pop.
Buffer BulletShot() {
    Noise n(801);
    Buffer b(size_t(Samples(0.5f)), 0.0f);
    AddNoiseBurst(b, n, 0, 0.2f, 900, 0.9f, 0.025f, 2.0f);
    AddThump(b, 0, 220, 70, 0.05f, 0.9f);
    AddSweptNoise(b, n, 0, 0.45f, 2500, 300, 0.6f, 0.003f, 0.09f, 0.5f);
    Finish(b, 0.9f, {.drive = 1.5f, .fadeOut = 0.05f});
    return b;
}

/// An arrow leaving the bow: a plucked string and the arrow's whoosh.
Buffer ArrowShot() {
    Noise n(802);
    Buffer b(size_t(Samples(0.6f)), 0.0f);
    // Plucked string (Karplus-Strong): a noise-filled delay line averaged as it recirculates.
    const int period = kRate / 150;
    Buffer line(static_cast<size_t>(period), 0.0f);
    for (float& v : line) v = n.White();
    for (size_t i = 0; i < b.size(); ++i) {
        size_t k = i % size_t(period);
        float next = line[(k + 1) % size_t(period)];
        float v = line[k];
        line[k] = 0.497f * (v + next);
        b[i] += 0.8f * v * std::exp(-float(i) / (0.18f * kRate));
    }
    AddSweptNoise(b, n, 0, 0.3f, 3500, 700, 1.5f, 0.02f, 0.08f, 0.9f);
    Finish(b, 0.85f, {.fadeIn = 0.002f, .fadeOut = 0.08f});  // faded in: the string's first sample would click
    return b;
}

/// A big fan: blade-chopped wind over a low motor hum.
Buffer HeavyWindFan() {
    Noise n(803);
    synth::Svf wind = Filter(500, 0.7f);
    synth::Osc blade, hum, hum2;
    Buffer b = Render(Samples(3.0f), [&](int) {
        float chop = 0.65f + 0.35f * blade.Sine(9.0f);
        return 1.6f * chop * wind.Low(n.White()) + 0.25f * hum.Sine(50) + 0.12f * hum2.Sine(100);
    });
    Finish(b, 0.8f, {.fadeIn = 0.3f, .fadeOut = 0.4f});
    return b;
}

/// Slow motion kicking in: air rushing past and a deep falling tone.
Buffer SlowMotionWhoosh() {
    Noise n(804);
    const int len = Samples(1.5f);
    synth::Svf f;
    synth::Osc tone;
    Buffer b = Render(len, [&](int i) {
        float t = float(i) / float(len);
        if ((i & 31) == 0) f.Set(4500.0f * std::pow(150.0f / 4500.0f, t), 2.5f);
        // Swells in quickly, then fades out slowly like a passing gust.
        float env = std::sin(3.14159f * std::pow(t, 0.35f));
        float hz = 55.0f + 165.0f * std::exp(-t * 4.0f);
        return env * (1.2f * f.Band(n.White()) + 0.45f * tone.Sine(hz) * (1 - t));
    });
    Finish(b, 0.85f);
    return b;
}

/// The pin wheel spinning: a chopping whirr with a whistling tone.
Buffer PinWheel() {
    Noise n(805);
    synth::Svf air = Filter(1300, 1.2f);
    synth::Osc chop, whistle, wobble;
    Buffer b = Render(Samples(2.0f), [&](int) {
        float c = 0.5f + 0.5f * chop.Sine(24.0f);
        float w = whistle.Triangle(620.0f + 25.0f * wobble.Sine(3.0f));
        return c * (1.4f * air.Band(n.White()) + 0.25f * w);
    });
    Finish(b, 0.8f, {.fadeIn = 0.1f, .fadeOut = 0.3f});
    return b;
}

/// A missile's motor: a fizzing, crackling hiss that rises and dies away.
Buffer MissileSizzle() {
    Noise n(806);
    synth::Svf fizz = Filter(3200, 0.9f), roar = Filter(450, 0.8f);
    float crackle = 0;
    Buffer b = Render(Samples(1.8f), [&](int i) {
        float t = float(i) / float(kRate);
        if (n.Range(0.f, 1.f) < 0.004f) crackle = n.Range(0.5f, 1.5f);
        crackle *= 0.995f;
        float env = synth::AttackDecay(t, 0.15f, 0.8f);
        return env * ((0.8f + crackle) * fizz.Band(n.White()) + 0.8f * roar.Band(n.White()));
    });
    Finish(b, 0.8f, {.fadeOut = 0.3f});
    return b;
}

/// A circular saw spinning (loop): a buzzing motor, a metal whine and a grinding edge.
/// One second holds whole cycles of every tone, so the loop's seam is only the noise's.
Buffer SawLoop() {
    Noise n(807);
    const int loop = Samples(1.0f);
    synth::Osc motor, whine, wobble;
    synth::Svf body = Filter(900, 1.0f), grind = Filter(3000, 1.5f);
    Buffer b = Render(loop + Samples(0.1f), [&](int) {
        float m = body.Low(motor.Saw(95.0f));
        float wob = 0.7f + 0.3f * wobble.Sine(6.0f);
        return 0.7f * m + 0.25f * wob * whine.Sine(2100.0f) + 0.5f * wob * grind.Band(n.White());
    });
    Finish(b, 0.8f, {.crossfadeLoop = loop});
    return b;
}

/// A pneumatic piston: a clunk, a hiss of air, and the return stroke.
Buffer PistonPump() {
    Noise n(808);
    Buffer b(size_t(Samples(1.0f)), 0.0f);
    AddThump(b, 0, 160, 70, 0.05f, 1.0f);
    AddRing(b, 0, 740, {1.0f, 2.6f}, 0.05f, 0.3f);
    AddSweptNoise(b, n, Samples(0.04f), 0.4f, 7000, 3000, 0.8f, 0.02f, 0.12f, 0.9f);
    AddThump(b, Samples(0.5f), 130, 60, 0.04f, 0.7f);
    AddRing(b, Samples(0.5f), 620, {1.0f, 2.6f}, 0.04f, 0.25f);
    Finish(b, 0.85f, {.length = Samples(1.0f), .fadeOut = 0.1f});
    return b;
}

/// Spikes shooting out and drawing back (loop): a metallic shing and a clank, once a cycle.
Buffer SpikeTrapLoop() {
    Noise n(809);
    const int loop = Samples(1.2f);
    Buffer b(size_t(loop), 0.0f);
    AddSweptNoise(b, n, 0, 0.25f, 9000, 4000, 1.2f, 0.005f, 0.06f, 1.0f);
    AddRing(b, 0, 1250, {1.0f, 2.08f, 3.3f}, 0.12f, 0.5f);
    AddThump(b, Samples(0.02f), 180, 90, 0.03f, 0.6f);
    AddNoiseBurst(b, n, Samples(0.6f), 0.1f, 1800, 2.0f, 0.02f, 0.8f);
    AddRing(b, Samples(0.6f), 900, {1.0f, 2.4f}, 0.05f, 0.3f);
    // The last ring wraps onto the start, so the cycle repeats without a gap or a click.
    Finish(b, 0.85f, {.wrapLoop = loop});
    return b;
}

} // namespace

void AddTrapRecipes(std::vector<ClipRecipe>& out) {
    out.push_back({"INGAME_ARROWSHOOT1", BulletShot});
    out.push_back({"INGAME_ARROWSHOOT2", ArrowShot});
    out.push_back({"INGAME_HEAVYWINDFAN", HeavyWindFan});
    out.push_back({"Ingame_SlowMotion_Actived", SlowMotionWhoosh});
    out.push_back({"KIT_PINWHEEL_LOOP", PinWheel});
    out.push_back({"Kit_Missle_Sizzle", MissileSizzle});
    out.push_back({"Trap_Saw_Loop", SawLoop});
    out.push_back({"Ingame_PistonPump", PistonPump});
    out.push_back({"Ingame_SpikeTrap", SpikeTrapLoop});
}

} // namespace td::sounds
