#include "AudioGameFixture.h"

#include "content/sounds/SoundClips.h"
#include "engine/audio/ClipBaker.h"
#include "engine/audio/ClipCacheFile.h"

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

// The clips are made on several threads; the result must not depend on how many. Each
// recipe also renders the length and the fingerprint its table entry promises: the length is
// what sources play before the clip is made, the fingerprint is the cache key. A recipe that
// changed needs its entry changed too, or players would keep hearing the old clip.
TEST_F(SoundClipsTest, SynthesisIsTheSameOnOneThreadOrManyAndAsItsEntryPromises) {
    const auto single = SynthesiseSoundClips(1);
    const auto& many = SoundClips();
    const auto pending = PendingSoundClips();
    ASSERT_EQ(single.size(), many.size());
    ASSERT_EQ(single.size(), pending.size());
    for (size_t i = 0; i < single.size(); ++i) {
        SCOPED_TRACE(single[i]->name());
        EXPECT_EQ(single[i]->name(), many[i]->name());
        EXPECT_TRUE(single[i]->data() == many[i]->data());
        EXPECT_FALSE(pending[i]->ready());
        EXPECT_EQ(pending[i]->samples(), single[i]->samples());
        EXPECT_EQ(SoundClipKey(single[i]->name()),
                  ClipCacheFile::Hash(single[i]->data().data(), single[i]->data().size() * sizeof(int16_t)));
    }
}

// The game's own clips go through the cache unchanged: a second start loads every one and
// renders none, and what it loads is what the recipes make.
TEST_F(SoundClipsTest, CachedClipsLoadBackAsTheRecipesMakeThem) {
    const std::string cache = dataDir_ + "/cache/sounds";
    const int rendersBefore = SoundClipsRendered();
    const auto first = PendingSoundClips();
    ClipBaker firstStart(SoundClipJobs(first, cache));
    firstStart.FinishNow();
    EXPECT_EQ(firstStart.stats().rendered, int(first.size()));

    const auto second = PendingSoundClips();
    ClipBaker secondStart(SoundClipJobs(second, cache));
    secondStart.FinishNow();
    EXPECT_EQ(secondStart.stats().loaded, int(second.size()));
    EXPECT_EQ(SoundClipsRendered() - rendersBefore, int(first.size()));
    const auto& fresh = SoundClips();
    for (size_t i = 0; i < second.size(); ++i)
        EXPECT_TRUE(second[i]->data() == fresh[i]->data()) << second[i]->name();
}

// The menu's music and the interface sounds are made first.
TEST_F(SoundClipsTest, TheMenuMusicAndTheClickComeFirst) {
    const auto jobs = SoundClipJobs(PendingSoundClips(), "");
    ASSERT_EQ(jobs.size(), SoundClips().size());
    EXPECT_EQ(jobs[0].clip->name(), "BGM_Menu_LOOP");
    EXPECT_EQ(jobs[1].clip->name(), "UI_Button");
}

} // namespace
} // namespace td::test
