/*
 * These tests check the synth helpers against results known in advance: loop seams, folded tails,
 * the sine approximation and seeded noise. Each test builds its own buffer or generator, so none
 * depends on another.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace td::synth {
namespace {

float MaxStep(const Buffer& b) {
    float m = 0;
    for (size_t i = 1; i < b.size(); ++i) m = std::max(m, std::fabs(b[i] - b[i - 1]));
    return m;
}

// Playing a loop jumps from its last sample back to its first: that jump must be no bigger
// than the steps inside the sound itself.
float SeamStep(const Buffer& b) { return std::fabs(b.front() - b.back()); }

TEST(Synth, CrossfadeLoopHidesTheSeamOfContinuousNoise) {
    Noise n(7);
    OnePole lp;
    lp.SetCutoff(800);
    const int loop = Samples(0.5f);
    // The extra 0.05 s past the loop point is the material to fade with; the call must use it up
    // and leave exactly `loop` samples.
    Buffer b(size_t(loop + Samples(0.05f)));
    for (float& v : b) v = lp.Low(n.White());
    const float seamBefore = std::fabs(b[0] - b[size_t(loop) - 1]);
    CrossfadeLoop(b, loop);
    ASSERT_EQ(b.size(), size_t(loop));
    EXPECT_LE(SeamStep(b), MaxStep(b));
    EXPECT_GT(seamBefore, SeamStep(b));
}

TEST(Synth, WrapLoopFoldsTheTailOntoTheStart) {
    Buffer b = {0, 0, 0, 0, 1, 2};
    // Samples past index 3 are added from the start on: 1 lands on index 0, 2 on index 1.
    WrapLoop(b, 4);
    EXPECT_EQ(b, (Buffer{1, 2, 0, 0}));
}

TEST(Synth, TableSineMatchesTheLibrary) {
    float worst = 0;
    // Covers about -1.885 to 1.885 cycles, so negative phases and wrapping past a whole cycle are
    // tested too.
    for (int i = -500; i <= 500; ++i) {
        float c = float(i) * 0.00377f;
        worst = std::max(worst, std::fabs(SinCycles(c) - std::sin(kTwoPi * c)));
    }
    EXPECT_LT(worst, 1e-5f);
}

TEST(Synth, NoiseRepeatsForASeed) {
    Noise a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        float x = a.White();
        EXPECT_EQ(x, b.White());
        differs = differs || x != c.White();
    }
    EXPECT_TRUE(differs);
}

} // namespace
} // namespace td::synth
