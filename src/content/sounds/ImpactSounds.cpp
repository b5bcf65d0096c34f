// Impacts, bone cracks, glass, explosions, walls and vehicle crashes.
#include "content/sounds/RecipeKit.h"

#include <cmath>

namespace td::sounds {

namespace {

/// A body hitting the ground: a falling thump with a dull slap; `weight` 0 (light) to 1.
Buffer Impact(uint32_t seed, float weight) {
    Noise n(seed);
    Buffer b(size_t(Samples(0.45f + 0.35f * weight)), 0.0f);
    AddThump(b, 0, 170 - 60 * weight + n.Range(-15.f, 15.f), 48 - 12 * weight, 0.05f + 0.07f * weight, 1.0f);
    AddNoiseBurst(b, n, 0, 0.12f, 900 - 400 * weight + n.Range(-100.f, 100.f), 0.8f, 0.018f, 1.4f);
    AddNoiseBurst(b, n, 0, 0.3f, 260, 1.2f, 0.045f + 0.04f * weight, 1.2f);
    // A second, smaller knock: the body settling.
    AddThump(b, Samples(n.Range(0.05f, 0.09f)), 120, 60, 0.03f, 0.3f);
    Finish(b, 0.9f, {.drive = 1.5f, .fadeOut = 0.05f});
    return b;
}

/// A bone snapping: a few dry clicks and a splintering crunch, almost no low end.
Buffer BoneCrack(uint32_t seed) {
    Noise n(seed);
    Buffer b(size_t(Samples(0.35f)), 0.0f);
    int t = 0;
    const int clicks = n.Range(5, 9);
    for (int i = 0; i < clicks; ++i) {
        float g = i == 0 ? 1.0f : n.Range(0.25f, 0.8f);
        AddNoiseBurst(b, n, t, 0.012f, n.Range(1800.f, 4200.f), 1.5f, 0.0015f, 3.0f * g);
        t += Samples(n.Range(0.006f, 0.028f));
    }
    // The crunch: granular band noise that breaks up as it dies away.
    synth::Svf crunch = Filter(2600, 2.0f);
    const int len = Samples(0.16f);
    float gate = 1;
    for (int i = 0; i < len; ++i) {
        if (i % 90 == 0) gate = n.Range(0.f, 1.f) < 0.55f ? n.Range(0.3f, 1.0f) : 0.0f;
        float env = std::exp(-float(i) / (0.05f * kRate));
        b[size_t(i + Samples(0.004f))] += 0.6f * gate * env * crunch.Band(n.White());
    }
    AddThump(b, 0, 420, 260, 0.012f, 0.35f);
    Finish(b, 0.9f);
    return b;
}

/// Glass breaking: a bright crash, then shards ringing high as they fall and scatter.
Buffer GlassShatter(uint32_t seed) {
    Noise n(seed);
    Buffer b(size_t(Samples(1.3f)), 0.0f);
    Buffer crash;
    AddSweptNoise(crash, n, 0, 0.35f, 9000, 3000, 0.7f, 0.001f, 0.06f, 1.0f);
    synth::OnePole hp;
    hp.SetCutoff(1800);
    for (float& v : crash) v = hp.High(v);
    synth::MixInto(b, crash, 0, 1.6f);
    const int shards = n.Range(45, 70);
    for (int i = 0; i < shards; ++i) {
        // Most shards land early; a few stragglers tinkle on.
        float u = n.Range(0.f, 1.f);
        float when = 0.9f * u * u;
        float hz = n.Range(2400.f, 7800.f);
        float gain = n.Range(0.15f, 0.5f) * (1.0f - 0.7f * u);
        AddRing(b, Samples(when), hz, {1.0f, 1.47f, 2.09f}, n.Range(0.015f, 0.07f), gain);
        if (n.Range(0.f, 1.f) < 0.4f) AddNoiseBurst(b, n, Samples(when), 0.02f, 5000, 2, 0.004f, gain);
    }
    Finish(b, 0.85f, {.length = Samples(1.3f), .fadeOut = 0.15f});
    return b;
}

/// An explosion: a sharp crack, a blast whose brightness falls fast, and a long low rumble.
Buffer Explosion(uint32_t seed, float size) {
    Noise n(seed);
    const float seconds = 1.6f + 0.9f * size;
    Buffer b(size_t(Samples(seconds)), 0.0f);
    AddNoiseBurst(b, n, 0, 0.05f, 3000, 0.5f, 0.006f, 2.0f);
    AddSweptNoise(b, n, 0, 0.9f, 4500, 180, 0.7f, 0.002f, 0.22f + 0.1f * size, 2.2f);
    // Rumble: noise through two gentle low-passes, swelling in a little after the blast.
    synth::Svf r1 = Filter(110, 0.7f), r2 = Filter(90, 0.6f);
    const int len = int(b.size());
    for (int i = 0; i < len; ++i) {
        float env = synth::AttackDecay(float(i) / kRate, 0.04f, 0.45f + 0.35f * size);
        b[size_t(i)] += 9.0f * env * r2.Low(r1.Low(n.White()));
    }
    AddThump(b, 0, 75, 32, 0.25f + 0.1f * size, 1.2f);
    // Debris pattering down in the tail.
    for (int i = 0; i < 10; ++i)
        AddNoiseBurst(b, n, Samples(n.Range(0.25f, seconds * 0.6f)), 0.05f, n.Range(600.f, 2500.f), 3, 0.01f, 0.25f);
    Finish(b, 0.95f, {.length = len, .drive = 2.0f, .fadeOut = 0.4f});
    return b;
}

/// A rocket striking home: a short rising hiss as it closes in, then a tight, bright bang with
/// a brief crackle, lighter and shorter than a crate of TNT.
Buffer RocketHit(uint32_t seed) {
    Noise n(seed);
    constexpr float kSeconds = 1.25f, kArrive = 0.22f;
    Buffer b(size_t(Samples(kSeconds)), 0.0f);
    AddSweptNoise(b, n, 0, kArrive, 1200, 6500, 1.2f, 0.15f, 0.2f, 0.6f);
    const int bang = Samples(kArrive);
    AddNoiseBurst(b, n, bang, 0.03f, 4200, 0.6f, 0.004f, 2.4f);
    AddSweptNoise(b, n, bang, 0.5f, 6000, 400, 0.8f, 0.001f, 0.09f, 2.0f);
    AddThump(b, bang, 140, 55, 0.12f, 1.1f);
    // Crackle: burning bits spitting after the bang.
    for (int i = 0; i < 16; ++i)
        AddNoiseBurst(b, n, bang + Samples(n.Range(0.05f, 0.7f)), 0.015f, n.Range(2500.f, 6000.f), 4, 0.003f, 0.5f);
    Finish(b, 0.95f, {.length = Samples(kSeconds), .drive = 1.6f, .fadeOut = 0.3f});
    return b;
}

/// Bricks giving way: a heavy thump and chunks clattering down over the next moment.
Buffer WallBreak(uint32_t seed) {
    Noise n(seed);
    Buffer b(size_t(Samples(1.2f)), 0.0f);
    AddThump(b, 0, 110, 45, 0.09f, 1.0f);
    AddNoiseBurst(b, n, 0, 0.25f, 500, 0.7f, 0.06f, 1.6f);
    const int chunks = n.Range(14, 22);
    for (int i = 0; i < chunks; ++i) {
        float when = n.Range(0.03f, 0.85f);
        float g = n.Range(0.2f, 0.7f) * (1.0f - 0.6f * when);
        AddNoiseBurst(b, n, Samples(when), 0.08f, n.Range(350.f, 1600.f), 3.0f, n.Range(0.01f, 0.03f), 2.0f * g);
        AddThump(b, Samples(when), n.Range(150.f, 300.f), 90, 0.015f, 0.4f * g);
    }
    AddSweptNoise(b, n, 0, 1.1f, 1500, 400, 0.5f, 0.05f, 0.25f, 0.35f);  // dust
    Finish(b, 0.9f, {.length = Samples(1.2f), .drive = 1.3f, .fadeOut = 0.15f});
    return b;
}

/// Metal and plastic crunching: a thud, clanging panels and rattling bits.
/// `metal` sets how long the panels ring, `baseHz` their size.
Buffer Crash(uint32_t seed, float metal, float baseHz, float thud) {
    Noise n(seed);
    Buffer b(size_t(Samples(1.4f)), 0.0f);
    AddThump(b, 0, 140, 50, 0.06f + 0.06f * thud, 1.0f);
    AddNoiseBurst(b, n, 0, 0.3f, 1200, 0.6f, 0.04f, 1.5f);
    AddRing(b, 0, baseHz, {1.0f, 1.58f, 2.31f, 3.17f, 4.53f}, 0.15f + 0.35f * metal, 0.5f);
    AddRing(b, Samples(0.05f), baseHz * 1.37f, {1.0f, 2.13f, 3.7f}, 0.1f + 0.2f * metal, 0.3f);
    const int bits = n.Range(10, 16);
    for (int i = 0; i < bits; ++i) {
        float when = n.Range(0.05f, 0.9f);
        AddNoiseBurst(b, n, Samples(when), 0.05f, n.Range(1500.f, 4500.f), 4.0f, 0.008f, n.Range(0.3f, 0.9f));
    }
    Finish(b, 0.9f, {.length = Samples(1.4f), .drive = 1.4f, .fadeOut = 0.2f});
    return b;
}

/// Vehicle_Impact_Large: a heavy vehicle slamming into something.
Buffer HeavyVehicleImpact() {
    Buffer b = Impact(601, 1.0f);
    Buffer c = Crash(602, 0.8f, 180, 1.0f);
    synth::MixInto(b, c, 0, 0.8f);
    Finish(b, 0.95f);
    return b;
}

} // namespace

void AddImpactRecipes(std::vector<ClipRecipe>& out) {
    out.push_back({"Character_Impact_Med1", [] { return Impact(101, 0.35f); }});
    out.push_back({"Character_Impact_Med2", [] { return Impact(102, 0.45f); }});
    out.push_back({"Character_Impact_Med3", [] { return Impact(103, 0.55f); }});
    out.push_back({"Character_Impact_Large1", [] { return Impact(104, 0.9f); }});
    out.push_back({"Character_Impact_Large2", [] { return Impact(105, 1.0f); }});
    out.push_back({"Vehicle_Impact_Large", HeavyVehicleImpact});
    out.push_back({"Ingame_Bonecrash1", [] { return BoneCrack(201); }});
    out.push_back({"Ingame_Bonecrash2", [] { return BoneCrack(202); }});
    out.push_back({"Ingame_GlassShatter1", [] { return GlassShatter(301); }});
    out.push_back({"Ingame_GlassShatter2", [] { return GlassShatter(302); }});
    out.push_back({"Ingame_GlassShatter3", [] { return GlassShatter(303); }});
    out.push_back({"INGAME_TNTEXPLOSION", [] { return Explosion(401, 0.8f); }});
    out.push_back({"KIT_C4EXPLOSION", [] { return Explosion(402, 1.0f); }});
    out.push_back({"Kit_Missle_Explosion", [] { return Explosion(403, 0.6f); }});
    out.push_back({"Ingame_Rocket", [] { return RocketHit(404); }});
    out.push_back({"Ingame_WallBreak1", [] { return WallBreak(501); }});
    out.push_back({"Ingame_WallBreak2", [] { return WallBreak(502); }});
    out.push_back({"Vehicle_Crash1", [] { return Crash(701, 0.3f, 420, 0.3f); }});
    out.push_back({"Vehicle_Crash2", [] { return Crash(702, 0.1f, 260, 0.9f); }});
    out.push_back({"Vehicle_Crash3", [] { return Crash(703, 0.9f, 610, 0.2f); }});
}

} // namespace td::sounds
