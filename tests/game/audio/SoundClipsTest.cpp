#include "AudioGameFixture.h"

#include "content/sounds/SoundClips.h"

#include <algorithm>
#include <cmath>

namespace td::test {
namespace {

using enum soundType;

class SoundClipsTest : public AudioGameTest {
protected:
    void SetUp() override {
        AudioGameTest::SetUp();
        RegisterSoundClips();
        FinishSoundClipsNow();
    }
};

float Peak(const AudioClip& c) {
    float p = 0;
    for (int i = 0; i < c.samples(); ++i) p = std::max(p, std::fabs(c.Sample(i)));
    return p;
}

float Rms(const AudioClip& c) {
    double s = 0;
    for (int i = 0; i < c.samples(); ++i) s += double(c.Sample(i)) * c.Sample(i);
    return float(std::sqrt(s / std::max(1, c.samples())));
}

float MaxStep(const AudioClip& c) {
    float m = 0;
    for (int i = 1; i < c.samples(); ++i) m = std::max(m, std::fabs(c.Sample(i) - c.Sample(i - 1)));
    return m;
}

TEST_F(SoundClipsTest, EveryCreatedSoundHasAnAudibleClipOfSensibleLength) {
    for (int v = 2; v < kSoundTypeCount; ++v) {
        const std::string name(SoundTypeName(soundType(v)));
        SCOPED_TRACE(name);
        ASSERT_TRUE(Resources::Has<AudioClip>("Sounds/" + name));
        auto clip = Resources::Load<AudioClip>("Sounds/" + name);
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clip->frequency(), 22050);
        EXPECT_GE(clip->length(), 0.05f);
        EXPECT_LE(clip->length(), 60.0f);
        EXPECT_GT(Peak(*clip), 0.3f);
        EXPECT_GT(Rms(*clip), 0.02f);
        // Nothing is stuck against the rails for long: a clipped clip sounds broken.
        int railed = 0;
        for (int i = 0; i < clip->samples(); ++i) railed += std::fabs(clip->Sample(i)) > 0.99f ? 1 : 0;
        EXPECT_LT(railed, 10);
    }
    EXPECT_EQ(SoundClips().size(), size_t(kSoundTypeCount - 2));
}

// The manager the content builds finds every clip, and each clip suits how its source plays
// it: a loop jumps from its last sample back to its first no further than the sound steps
// anywhere inside it; a one-shot starts and ends near silence, so it never clicks.
TEST_F(SoundClipsTest, ManagerPrefabFindsEveryClipAndLoopsAreSeamless) {
    LogCapture log;
    GameObject* go = Instantiate("AudioManager");
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    AudioManager* manager = go->GetComponent<AudioManager>();
    ASSERT_EQ(manager->soundDictionary.size(), 59u);
    int loops = 0;
    for (const auto& [t, source] : manager->soundDictionary) {
        const AudioClip& c = *source->clip();
        SCOPED_TRACE(c.name());
        const float first = c.Sample(0), last = c.Sample(c.samples() - 1);
        if (source->loop()) {
            ++loops;
            EXPECT_LE(std::fabs(first - last), MaxStep(c));
        } else {
            EXPECT_LT(std::fabs(first), 0.02f);
            EXPECT_LT(std::fabs(last), 0.02f);
        }
    }
    EXPECT_EQ(loops, 12);
}

// The clips are made on several threads; the result must not depend on how many.
TEST_F(SoundClipsTest, SynthesisIsTheSameOnOneThreadOrMany) {
    const auto single = SynthesiseSoundClips(1);
    const auto& many = SoundClips();
    ASSERT_EQ(single.size(), many.size());
    for (size_t i = 0; i < single.size(); ++i) {
        EXPECT_EQ(single[i]->name(), many[i]->name());
        EXPECT_TRUE(single[i]->data() == many[i]->data()) << single[i]->name();
    }
}

} // namespace
} // namespace td::test
