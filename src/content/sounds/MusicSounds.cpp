// Music: the menu loop, the course loop and the result jingle, written as note lists and
// played by a handful of small instruments. The loops wrap their ringing tails onto their
// starts, so they repeat without a seam.
#include "content/sounds/RecipeKit.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace td::sounds {

using synth::MidiToHz;

namespace {

/// A note: start and length in beats from the start of its bar, and its MIDI number.
struct Note {
    float beat, length;
    int midi;
};

/// A chord for one bar: bass root and three voicing notes (MIDI numbers).
struct Chord {
    int root;
    int a, b, c;
};
constexpr Chord kC{36, 60, 64, 67}, kAm{33, 57, 60, 64}, kF{41, 57, 60, 65}, kG{43, 55, 59, 62},
    kEm{40, 55, 59, 64}, kDm{38, 57, 62, 65}, kE{40, 56, 59, 64};

struct Song {
    float bpm;
    int bars;
    int At(int bar, float beat) const { return int(std::lround((float(bar) * 4 + beat) * 60.0f / bpm * kRate)); }
    int Length(float beats) const { return int(std::lround(beats * 60.0f / bpm * kRate)); }
    int LoopSamples() const { return At(bars, 0); }
};

/// Level of a held note at sample `i`: full for its `len` samples, then falling linearly to
/// silence over its `tail`.
float Release(int i, int len, int tail) { return i < len ? 1.0f : 1.0f - float(i - len) / float(tail); }

/// The pitches (Hz) of a chord's first `max` notes into `hz`; returns how many there are.
int ChordHz(std::initializer_list<int> notes, float* hz, int max) {
    int count = 0;
    for (int n : notes)
        if (count < max) hz[count++] = MidiToHz(float(n));
    return count;
}

// ---- Instruments ----------------------------------------------------------------------

void Kick(Buffer& b, int at, float gain) { AddThump(b, at, 150, 48, 0.09f, gain); }

void Snare(Buffer& b, Noise& n, int at, float gain) {
    AddNoiseBurst(b, n, at, 0.25f, 2200, 0.6f, 0.06f, 1.6f * gain);
    AddThump(b, at, 240, 180, 0.03f, 0.5f * gain);
}

void Hat(Buffer& b, Noise& n, int at, bool open, float gain) {
    const int len = Samples(open ? 0.3f : 0.06f);
    Grow(b, size_t(at + len));
    synth::Svf f = Filter(8000, 0.8f);
    synth::Decay amp(open ? 0.08f : 0.015f);
    for (int i = 0; i < len; ++i) b[size_t(at + i)] += gain * amp.Next() * f.High(n.White());
}

/// A round electric piano chord (two-operator FM per note whose brightness fades as the
/// notes ring). The notes share one envelope, so a chord costs little more than a note.
void EPiano(Buffer& b, int at, std::initializer_list<int> notes, int len, float gain) {
    const int tail = Samples(0.3f);
    Grow(b, size_t(at + len + tail));
    constexpr int kMax = 5;
    float hz[kMax];
    const int count = ChordHz(notes, hz, kMax);
    synth::Osc car[kMax], mod[kMax];
    synth::Decay amp(0.9f), index(0.25f, 1.6f);
    for (int i = 0; i < len + tail; ++i) {
        const float depth = (index.Next() + 0.15f) * (1.0f / synth::kTwoPi);
        float v = 0;
        for (int k = 0; k < count; ++k) {
            float m = mod[k].Sine(hz[k]) * depth;
            v += synth::SinCycles(car[k].Step(hz[k]) + m);
        }
        float rel = Release(i, len, tail);
        float attack = std::min(1.0f, float(i) / 60.0f);
        b[size_t(at + i)] += gain * attack * rel * amp.Next() * v;
    }
}

/// A warm pad chord: two slightly detuned saws per note under one low-pass, slow to rise
/// and fall.
void Pad(Buffer& b, int at, std::initializer_list<int> notes, int len, float gain) {
    const int tail = Samples(0.35f);
    Grow(b, size_t(at + len + tail));
    constexpr int kMax = 4;
    float hz[kMax];
    const int count = ChordHz(notes, hz, kMax);
    synth::Osc o1[kMax], o2[kMax];
    // One filter for the whole chord: filtering the sum is filtering each note.
    synth::Svf lp = Filter(1400, 0.7f);
    const int rise = Samples(0.12f);
    for (int i = 0; i < len + tail; ++i) {
        float env = std::min(1.0f, float(i) / float(rise)) * Release(i, len, tail);
        float x = 0;
        for (int k = 0; k < count; ++k) x += o1[k].Saw(hz[k] * 1.004f) + o2[k].Saw(hz[k] * 0.996f);
        b[size_t(at + i)] += gain * env * lp.Low(x);
    }
}

/// A round bass: saw and sine under a low-pass that closes as the note decays.
void Bass(Buffer& b, int at, int midi, int len, float gain) {
    const int tail = Samples(0.05f);
    Grow(b, size_t(at + len + tail));
    const float hz = MidiToHz(float(midi));
    synth::Osc saw, sine;
    synth::Svf lp;
    synth::Decay env(0.25f);
    for (int i = 0; i < len + tail; ++i) {
        float e = env.Next();
        if ((i & 31) == 0) lp.Set(180 + 900 * e, 1.2f);
        float rel = Release(i, len, tail);
        float attack = std::min(1.0f, float(i) / 30.0f);
        float v = lp.Low(saw.Saw(hz)) + 0.8f * sine.Sine(hz);
        b[size_t(at + i)] += gain * attack * rel * (0.5f + 0.5f * e) * v;
    }
}

/// A breathy flute-like lead with delayed vibrato (menu).
void Flute(Buffer& b, Noise& n, int at, int midi, int len, float gain) {
    const int tail = Samples(0.12f);
    Grow(b, size_t(at + len + tail));
    const float hz = MidiToHz(float(midi));
    synth::Osc tone, vib, second, third;
    synth::Svf breath = Filter(hz * 2, 3.0f);
    for (int i = 0; i < len + tail; ++i) {
        float t = float(i) / kRate;
        float v = 1.0f + 0.006f * vib.Sine(5.2f) * std::min(1.0f, t * 3);
        float env = std::min(1.0f, t / 0.04f) * Release(i, len, tail);
        float s = tone.Sine(hz * v) + 0.2f * second.Sine(hz * 2 * v) + 0.06f * third.Sine(hz * 3 * v) +
                  0.15f * breath.Band(n.White());
        b[size_t(at + i)] += gain * env * s;
    }
}

/// A bright synth lead: a saw and a narrow pulse under a plucky low-pass (course).
void SynthLead(Buffer& b, int at, int midi, int len, float gain) {
    const int tail = Samples(0.08f);
    Grow(b, size_t(at + len + tail));
    const float hz = MidiToHz(float(midi));
    synth::Osc saw, pulse, vib;
    synth::Svf lp;
    synth::Decay env(0.18f);
    for (int i = 0; i < len + tail; ++i) {
        float t = float(i) / kRate;
        float e = env.Next();
        if ((i & 31) == 0) lp.Set(900 + 2600 * e, 1.5f);
        float v = 1.0f + 0.008f * vib.Sine(5.5f) * std::min(1.0f, t * 2);
        float rel = Release(i, len, tail);
        float attack = std::min(1.0f, float(i) / 40.0f);
        float s = lp.Low(0.6f * saw.Saw(hz * v) + 0.4f * pulse.Square(hz * v * 1.003f, 0.25f));
        b[size_t(at + i)] += gain * attack * rel * (0.6f + 0.4f * e) * s;
    }
}

/// A short plucked arpeggio note.
void Pluck(Buffer& b, int at, int midi, int len, float gain) {
    Grow(b, size_t(at + len));
    const float hz = MidiToHz(float(midi));
    synth::Osc sq;
    synth::Svf lp = Filter(2200, 1.0f);
    synth::Decay env(0.07f);
    for (int i = 0; i < len; ++i) {
        float attack = std::min(1.0f, float(i) / 20.0f);
        float rel = std::min(1.0f, float(len - i) / 100.0f);
        b[size_t(at + i)] += gain * attack * rel * env.Next() * lp.Low(sq.Square(hz, 0.25f));
    }
}

/// A feedback echo over a loop: the repeats run round the seam like the music does.
void LoopEcho(Buffer& b, int delay, float feedback, float wet) {
    const size_t n = b.size();
    if (n == 0 || delay <= 0) return;
    const size_t d = size_t(delay) % n;
    Buffer echo(n, 0.0f);
    // Three laps of the loop settle the feedback to its steady state.
    for (int lap = 0; lap < 3; ++lap)
        for (size_t i = 0; i < n; ++i) {
            size_t j = i >= d ? i - d : i + n - d;
            echo[i] = b[j] * wet + echo[j] * feedback;
        }
    for (size_t i = 0; i < n; ++i) b[i] += echo[i];
}

/// What one bar renders: its backing and its lead (the lead gets the echo), with offsets
/// counted from the bar's start.
struct BarParts {
    Buffer mix, lead;
};
using BarRenderer = std::function<void(int bar, const Song& song, Noise& n, BarParts& out)>;

/// Renders every bar on its own worker (bars share nothing: each has its own noise seed) and
/// sums them into the song. The loops are the longest clips, so this keeps start-up short.
BarParts RenderBars(const Song& song, uint32_t seed, const BarRenderer& render) {
    std::vector<BarParts> parts(size_t(song.bars));
    std::atomic<int> next{0};
    auto work = [&] {
        for (int bar = next++; bar < song.bars; bar = next++) {
            Noise n(seed + uint32_t(bar) * 7919u);
            // Room for the bar and its ringing tails up front: growing note by note would
            // reallocate (and fault in fresh pages) over and over.
            const size_t room = size_t(song.Length(4) + Samples(1.5f));
            parts[size_t(bar)].mix.reserve(room);
            parts[size_t(bar)].lead.reserve(room);
            render(bar, song, n, parts[size_t(bar)]);
        }
    };
    RunOnThreads(std::clamp(int(std::thread::hardware_concurrency()), 1, song.bars), work);
    BarParts song_;
    size_t length = 0;
    for (int bar = 0; bar < song.bars; ++bar)
        length = std::max({length, size_t(song.At(bar, 0)) + parts[size_t(bar)].mix.size(),
                           size_t(song.At(bar, 0)) + parts[size_t(bar)].lead.size()});
    song_.mix.assign(length, 0.0f);
    song_.lead.assign(length, 0.0f);
    for (int bar = 0; bar < song.bars; ++bar) {
        synth::MixInto(song_.mix, parts[size_t(bar)].mix, song.At(bar, 0));
        synth::MixInto(song_.lead, parts[size_t(bar)].lead, song.At(bar, 0));
    }
    return song_;
}

/// Closes a loop of the song's length: the ringing tails of both parts folded onto the start,
/// the lead's echo, and the lead laid over the backing.
Buffer FinishLoop(BarParts& parts, const Song& song, float echoFeedback, float echoWet) {
    const int loop = song.LoopSamples();
    synth::WrapLoop(parts.mix, loop);
    synth::WrapLoop(parts.lead, loop);
    LoopEcho(parts.lead, song.Length(0.75f), echoFeedback, echoWet);
    synth::MixInto(parts.mix, parts.lead, 0, 1.0f);
    Finish(parts.mix, 0.7f, {.drive = 1.2f});
    return std::move(parts.mix);
}

// ---- The menu loop: relaxed, C major, 16 bars ---------------------------------------

Buffer MenuLoop() {
    const Song song{100, 16};
    const Chord chords[16] = {kC, kAm, kF, kG, kC, kAm, kF, kG, kF, kG, kEm, kAm, kDm, kG, kC, kC};
    const std::vector<Note> melody[16] = {
        {{0, 1, 76}, {1, 1, 79}, {2, 1.5f, 81}, {3.5f, 0.5f, 79}},
        {{0, 1.5f, 76}, {1.5f, 0.5f, 74}, {2, 2, 72}},
        {{0, 1, 69}, {1, 1, 72}, {2, 1, 77}, {3, 1, 76}},
        {{0, 2, 74}, {2, 1, 71}, {3, 1, 74}},
        {{0, 1, 79}, {1, 1, 76}, {2, 1, 79}, {3, 1, 84}},
        {{0, 2, 83}, {2, 1, 81}, {3, 1, 76}},
        {{0, 1.5f, 77}, {1.5f, 0.5f, 76}, {2, 1, 74}, {3, 1, 72}},
        {{0, 3, 74}},
        {{0, 1, 72}, {1, 1, 77}, {2, 1, 81}, {3, 1, 79}},
        {{0, 1, 71}, {1, 1, 74}, {2, 1, 79}, {3, 1, 77}},
        {{0, 2, 76}, {2, 1, 79}, {3, 1, 83}},
        {{0, 3, 81}, {3, 1, 79}},
        {{0, 1, 77}, {1, 1, 81}, {2, 1, 86}, {3, 1, 84}},
        {{0, 1, 83}, {1, 1, 79}, {2, 2, 74}},
        {{0, 1, 76}, {1, 1, 79}, {2, 1, 76}, {3, 1, 74}},
        {{0, 3, 72}},
    };
    BarParts parts = RenderBars(song, 1301, [&](int bar, const Song& sg, Noise& n, BarParts& out) {
        const Chord& c = chords[bar];
        Buffer& mix = out.mix;
        // Keys: a syncopated comp on 1, the "and" of 2, and 4.
        for (float beat : {0.0f, 1.5f, 3.0f}) {
            float len = beat == 1.5f ? 1.5f : 1.0f;
            EPiano(mix, sg.At(0, beat), {c.a, c.b, c.c}, sg.Length(len), 0.22f);
        }
        Bass(mix, sg.At(0, 0), c.root, sg.Length(1.4f), 0.35f);
        Bass(mix, sg.At(0, 1.5f), c.root + 7, sg.Length(0.45f), 0.25f);
        Bass(mix, sg.At(0, 2), c.root, sg.Length(0.9f), 0.3f);
        Bass(mix, sg.At(0, 3), c.root + 12, sg.Length(0.9f), 0.25f);
        // Light drums: kick on 1 and the "and" of 3, a soft snare on 2 and 4, eighth hats.
        Kick(mix, sg.At(0, 0), 0.6f);
        Kick(mix, sg.At(0, 2.5f), 0.45f);
        Snare(mix, n, sg.At(0, 1), 0.25f);
        Snare(mix, n, sg.At(0, 3), 0.25f);
        for (int e = 0; e < 8; ++e) Hat(mix, n, sg.At(0, 0.5f * float(e)), false, e % 2 ? 0.12f : 0.07f);
        for (const Note& m : melody[bar]) Flute(out.lead, n, sg.At(0, m.beat), m.midi, sg.Length(m.length * 0.95f), 0.3f);
    });
    return FinishLoop(parts, song, 0.35f, 0.35f);
}

// ---- The course loop: driving, A minor, 16 bars -------------------------------------

Buffer InGameLoop() {
    const Song song{128, 16};
    const Chord chords[16] = {kAm, kF, kC, kG, kAm, kF, kC, kG, kF, kG, kEm, kAm, kF, kG, kAm, kE};
    const std::vector<Note> melody[16] = {
        {}, {}, {}, {},
        {{0, 0.5f, 69}, {0.5f, 0.5f, 72}, {1, 0.5f, 76}, {1.5f, 1, 81}, {2.5f, 0.5f, 79}, {3, 1, 76}},
        {{0, 0.5f, 77}, {0.5f, 0.5f, 76}, {1, 0.5f, 74}, {1.5f, 1.5f, 72}, {3, 1, 69}},
        {{0, 0.5f, 67}, {0.5f, 0.5f, 72}, {1, 0.5f, 76}, {1.5f, 1, 79}, {2.5f, 0.5f, 76}, {3, 1, 72}},
        {{0, 1, 74}, {1, 1, 71}, {2, 2, 67}},
        {}, {}, {}, {},
        {{0, 1, 84}, {1, 0.5f, 81}, {1.5f, 0.5f, 79}, {2, 1, 77}, {3, 1, 81}},
        {{0, 1, 83}, {1, 0.5f, 79}, {1.5f, 0.5f, 77}, {2, 1, 74}, {3, 1, 79}},
        {{0, 1.5f, 81}, {1.5f, 0.5f, 79}, {2, 0.5f, 76}, {2.5f, 0.5f, 72}, {3, 1, 76}},
        {{0, 2, 80}, {2, 1, 83}, {3, 1, 76}},
    };
    BarParts parts = RenderBars(song, 1302, [&](int bar, const Song& sg, Noise& n, BarParts& out) {
        const Chord& c = chords[bar];
        Buffer& mix = out.mix;
        Pad(mix, 0, {c.a, c.b, c.c}, sg.Length(3.9f), 0.07f);
        // Driving eighth-note bass: root, root, octave, root, root, fifth, octave, fifth.
        const int pattern[8] = {0, 0, 12, 0, 0, 7, 12, 7};
        for (int e = 0; e < 8; ++e)
            Bass(mix, sg.At(0, 0.5f * float(e)), c.root + 12 + pattern[e], sg.Length(0.42f), 0.3f);
        for (int beat = 0; beat < 4; ++beat) Kick(mix, sg.At(0, float(beat)), 0.7f);
        Snare(mix, n, sg.At(0, 1), 0.45f);
        Snare(mix, n, sg.At(0, 3), 0.45f);
        for (int e = 0; e < 8; ++e) {
            bool open = e == 7 && bar % 2 == 1;
            Hat(mix, n, sg.At(0, 0.5f * float(e)), open, e % 2 ? 0.16f : 0.08f);
        }
        if (bar % 8 == 7)  // a fill into the next phrase
            for (int s16 = 0; s16 < 4; ++s16) Snare(mix, n, sg.At(0, 3 + 0.25f * float(s16)), 0.2f + 0.08f * float(s16));
        if (melody[bar].empty()) {
            // An arpeggio carries the bars without a tune.
            const int arp[4] = {c.a + 12, c.b + 12, c.c + 12, c.b + 12};
            for (int s16 = 0; s16 < 16; ++s16) Pluck(out.lead, sg.At(0, 0.25f * float(s16)), arp[s16 % 4], sg.Length(0.24f), 0.12f);
        }
        for (const Note& m : melody[bar]) SynthLead(out.lead, sg.At(0, m.beat), m.midi, sg.Length(m.length * 0.9f), 0.22f);
    });
    return FinishLoop(parts, song, 0.3f, 0.3f);
}

// ---- The result jingle --------------------------------------------------------------

Buffer ResultJingle() {
    const Song song{132, 2};
    Noise n(1303);
    Buffer mix;
    struct Hit {
        float beat;
        Chord chord;
    };
    const Hit hits[] = {{0, kC}, {1.5f, kF}, {3, kG}, {4, kC}};
    for (const Hit& h : hits) {
        float len = h.beat == 4 ? 3.0f : 1.2f;
        EPiano(mix, song.At(0, h.beat), {h.chord.a, h.chord.b, h.chord.c, h.chord.a + 12}, song.Length(len), 0.2f);
        Pad(mix, song.At(0, h.beat), {h.chord.c}, song.Length(len), 0.08f);
        Bass(mix, song.At(0, h.beat), h.chord.root + 12, song.Length(len * 0.8f), 0.35f);
        Kick(mix, song.At(0, h.beat), 0.7f);
    }
    const Note run[] = {{0, 0.5f, 67}, {0.5f, 0.5f, 72}, {1, 0.5f, 76}, {1.5f, 0.75f, 81}, {2.25f, 0.75f, 77},
                        {3, 0.5f, 83}, {3.5f, 0.5f, 86}, {4, 2.5f, 84}};
    for (const Note& m : run) SynthLead(mix, song.At(0, m.beat), m.midi, song.Length(m.length * 0.95f), 0.25f);
    Snare(mix, n, song.At(0, 3.5f), 0.4f);
    Snare(mix, n, song.At(0, 3.75f), 0.5f);
    Hat(mix, n, song.At(0, 4), true, 0.3f);
    AddSweptNoise(mix, n, song.At(0, 4), 1.5f, 9000, 4000, 0.5f, 0.002f, 0.4f, 0.15f);  // cymbal
    // Faded before the saturation, where an Ending would fade after it.
    synth::FadeOut(mix, 0.3f);
    Finish(mix, 0.75f, {.drive = 1.2f});
    return mix;
}

} // namespace

void AddMusicRecipes(std::vector<ClipRecipe>& out) {
    out.push_back({"BGM_Menu_LOOP", MenuLoop});
    out.push_back({"BGM_Ingame_LOOP", InGameLoop});
    out.push_back({"BGM_ResultScreen", ResultJingle});
}

} // namespace td::sounds
