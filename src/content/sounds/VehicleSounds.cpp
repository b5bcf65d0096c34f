// Engine and wheel loops. Each is a steady drone the game raises in pitch as the vehicle
// speeds up; each loop holds whole engine cycles and is crossfaded at its seam.
#include "content/sounds/RecipeKit.h"

#include <cmath>

namespace td::sounds {

namespace {

struct EngineDef {
    uint32_t seed;
    float fireHz;      // combustion pulses per second
    float bodyHz;      // resonance of the exhaust and body
    float sharpness;   // how short each pulse is (higher: buzzier)
    float lumpiness;   // cycle-to-cycle variation, 0 smooth to 1 rough
    float knock;       // high mechanical clatter per pulse (diesel)
    float seconds;     // loop length
};

Buffer Engine(const EngineDef& d) {
    Noise n(d.seed);
    const int loop = Samples(d.seconds);
    synth::Svf body = Filter(d.bodyHz, 2.0f), low = Filter(d.bodyHz * 2.5f, 0.7f);
    synth::Svf clatter = Filter(3500, 2.0f);
    synth::Osc fire, sub;
    float cycleGain = 1;
    float prevPhase = 1;
    Buffer b = Render(loop + Samples(0.12f), [&](int) {
        float p = fire.Step(d.fireHz);
        if (p < prevPhase) cycleGain = 1.0f - d.lumpiness * n.Range(0.f, 0.6f);
        prevPhase = p;
        // Each firing: a sharp rise and a quick exponential fall within the cycle.
        float pulse = cycleGain * std::exp(-p * d.sharpness);
        float x = pulse + 0.15f * n.White();
        float v = 1.2f * body.Band(x) + 0.8f * low.Low(x) + 0.35f * sub.Sine(d.fireHz * 0.5f) * cycleGain;
        v += d.knock * pulse * clatter.Band(n.White());
        return v;
    });
    // The pulse train has a DC offset; take it out so the loop sits around zero.
    float mean = 0;
    for (float v : b) mean += v;
    mean /= float(b.size());
    for (float& v : b) v -= mean;
    Finish(b, 0.8f, {.crossfadeLoop = loop, .drive = 1.3f});
    return b;
}

/// A bicycle coasting: freewheel pawls ticking, tyre hiss and a little chain rattle.
Buffer BicycleLoop() {
    Noise n(911);
    const int loop = Samples(1.0f);
    const int len = loop + Samples(0.1f);
    synth::Svf hiss = Filter(1800, 0.6f);
    Buffer b = Render(len, [&](int) { return 0.25f * hiss.Low(n.White()); });
    // 16 ticks a second land on whole samples of the loop, so they repeat exactly.
    for (int k = 0; k * kRate / 16 < len; ++k) {
        AddNoiseBurst(b, n, k * kRate / 16, 0.01f, 3800, 3.0f, 0.0015f, 1.2f);
        if (k % 4 == 0) AddNoiseBurst(b, n, k * kRate / 16 + Samples(0.02f), 0.03f, 900, 2.0f, 0.006f, 0.4f);
    }
    Finish(b, 0.7f, {.length = len, .crossfadeLoop = loop});
    return b;
}

/// Skateboard or scooter wheels rolling: a low rumble, a faint wheel whine and the clack of
/// joints in the ground.
Buffer SkateboardLoop() {
    Noise n(912);
    const int loop = Samples(1.8f);
    const int len = loop + Samples(0.15f);
    synth::Svf rumble = Filter(220, 0.8f), grit = Filter(2500, 0.8f);
    synth::Osc whine, sway;
    Buffer b = Render(len, [&](int) {
        float s = 0.8f + 0.2f * sway.Sine(1.0f / 1.8f);
        return s * (2.0f * rumble.Low(n.White()) + 0.15f * grit.Band(n.White())) + 0.06f * whine.Sine(185);
    });
    for (float at : {0.0f, 0.9f, 1.8f}) {
        AddThump(b, Samples(at), 160, 90, 0.02f, 0.5f);
        AddNoiseBurst(b, n, Samples(at), 0.04f, 1200, 2.0f, 0.008f, 0.6f);
    }
    Finish(b, 0.75f, {.length = len, .crossfadeLoop = loop});
    return b;
}

/// A trolley (or wheelchair, or sledge) clattering along: rattling frame, a squeaky wheel
/// and the rumble of the ground.
Buffer TrolleyLoop() {
    Noise n(913);
    const int loop = Samples(1.6f);
    const int len = loop + Samples(0.12f);
    synth::Svf rumble = Filter(180, 0.7f);
    Buffer b = Render(len, [&](int) { return 1.6f * rumble.Low(n.White()); });
    for (int k = 0; k * kRate / 12 < len; ++k)
        AddNoiseBurst(b, n, k * kRate / 12, 0.05f, n.Range(1200.f, 2200.f), 5.0f, 0.01f, n.Range(0.4f, 0.9f));
    // The squeak: a warbling tone, twice per loop.
    synth::Osc squeak, warble;
    for (float at : {0.2f, 1.0f}) {
        const int start = Samples(at);
        const int n2 = Samples(0.25f);
        for (int i = 0; i < n2 && start + i < len; ++i) {
            float env = std::sin(3.14159f * float(i) / float(n2));
            b[size_t(start + i)] += 0.15f * env * squeak.Sine(1900.0f + 120.0f * warble.Sine(14.0f));
        }
    }
    Finish(b, 0.75f, {.length = len, .crossfadeLoop = loop});
    return b;
}

} // namespace

void AddVehicleRecipes(std::vector<ClipRecipe>& out) {
    out.push_back({"Vehicle_Bike_Vespa_Idle", [] { return Engine({921, 40, 950, 9, 0.3f, 0.05f, 1.0f}); }});
    out.push_back({"Vehicle_Jeep_Idle", [] { return Engine({922, 27, 320, 6, 0.35f, 0.1f, 1.0f}); }});
    out.push_back({"Vehicle_Sedan_Idle", [] { return Engine({923, 33, 420, 5, 0.12f, 0.02f, 1.0f}); }});
    out.push_back({"Vehicle_Truck_Idle", [] { return Engine({924, 20, 240, 7, 0.4f, 0.4f, 1.0f}); }});
    out.push_back({"Vehicle_Jeep_Rev", [] { return Engine({925, 58, 700, 7, 0.2f, 0.08f, 1.0f}); }});
    out.push_back({"Vehicle_Bicycle_Rev", BicycleLoop});
    out.push_back({"Vehicle_StakeBoard_Rev", SkateboardLoop});
    out.push_back({"Vehicle_TrolleyWheelChairSledge_REV", TrolleyLoop});
}

} // namespace td::sounds
