/*
 * Pins down the playback clock of AudioSource by running frames of 1/60 s and reading isPlaying
 * and time. Most tests use the silent audio that the fixture sets up afresh for each of them; one
 * reopens audio on OpenAL's null output and expects the same timing. The rest cover copies,
 * removal of finished or destroyed sources, the choice of listener, and the header EncodeWav
 * writes.
 */
#include "AudioFixture.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

#include <cstdlib>

namespace td::test {
namespace {

// framesPlaying is clipSeconds / pitch × 60: half a second at pitch 0.5 lasts one second, so 60
// frames. timeScale has no part in it.
struct LengthCase {
    float clipSeconds;
    float pitch;
    float timeScale;
    int framesPlaying;  // frames of 1/60 s after which it has just stopped
};

class ClipLength : public AudioTest, public ::testing::WithParamInterface<LengthCase> {};

// A clip plays for its length divided by its pitch, in real time: slow motion does not
// stretch a sound any more than it would on a device.
TEST_P(ClipLength, StopsAfterLengthOverPitch) {
    const LengthCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    AudioSource* s = MakeSource(ToneClip(c.clipSeconds));
    s->SetPitch(c.pitch);
    s->Play();
    // Stopping one frame short checks the end from both sides: still playing at frame n - 1,
    // stopped at n.
    Frames(c.framesPlaying - 1);
    EXPECT_TRUE(s->isPlaying());
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClipLength,
                         ::testing::Values(LengthCase{1.0f, 1.0f, 1.0f, 60}, LengthCase{1.0f, 2.0f, 1.0f, 30},
                                           LengthCase{0.5f, 0.5f, 1.0f, 60}, LengthCase{1.0f, 1.0f, 0.25f, 60}));

TEST_F(AudioTest, LoopWrapsAroundAndKeepsPlaying) {
    AudioSource* s = MakeSource(ToneClip(1.0f));
    s->SetLoop(true);
    s->Play();
    // 90 frames are 1.5 s, one full pass of the clip and half of the next, hence the time of 0.5
    // s.
    Frames(90);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
    // Turning the loop off lets the current pass finish: the remaining 0.5 s takes the 30 frames
    // below.
    s->SetLoop(false);
    Frames(30);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PlayRestartsFromTheStartAndStopResets) {
    AudioSource* s = MakeSource(ToneClip(1.0f));
    s->Play();
    Frames(30);
    EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
    s->Play();
    // The restart shows at once, before another frame has run.
    EXPECT_EQ(s->time(), 0.0f);
    Frames(6);
    EXPECT_NEAR(s->time(), 0.1f, 1e-3f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
}

// A play during a frame starts the clock with the next frame, as a play between frames does.
TEST_F(AudioTest, PlayInsideAFrameCountsFromTheNextFrame) {
    struct Starter : Component {
        AudioSource* source = nullptr;
        void Update() override {
            // Plays in the first frame only; a call in each Update would keep restarting the clip.
            if (Time::frameCount() == 1) source->Play();
        }
    };
    AudioSource* s = MakeSource(ToneClip(1.0f));
    GameObject::Create("Starter")->AddComponent<Starter>()->source = s;
    Frames(1);
    EXPECT_TRUE(s->isPlaying());
    // The frame in which Play was called adds nothing to the clock, so the whole clip still needs
    // 60 more frames.
    EXPECT_EQ(s->time(), 0.0f);
    Frames(60);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, NothingPlaysWithoutAClipOrOnAHiddenObject) {
    AudioSource* none = MakeSource(nullptr);
    none->Play();
    EXPECT_FALSE(none->isPlaying());

    AudioSource* s = MakeSource(ToneClip(1.0f));
    s->Play();
    // Hiding the object ends the sound instead of pausing it, and Play on the hidden object is
    // ignored.
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    s->gameObject()->SetActive(true);
    EXPECT_FALSE(s->isPlaying()) << "a hidden sound does not resume when shown";
}

TEST_F(AudioTest, CopyHasTheSettingsAndPlaysIndependently) {
    GameObject* parent = GameObject::Create("Parent");
    AudioSource* s = MakeSource(ToneClip(1.0f), "Crash");
    s->SetVolume(0.4f);
    s->SetPitch(1.5f);
    s->Play();
    AudioSource* copy = s->Copy(&parent->transform());
    EXPECT_EQ(copy->gameObject()->name(), "Crash");
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    EXPECT_EQ(copy->clip(), s->clip());
    EXPECT_FLOAT_EQ(copy->volume(), 0.4f);
    EXPECT_FLOAT_EQ(copy->pitch(), 1.5f);
    // The original is playing when it is copied, but the copy takes over only the settings.
    EXPECT_FALSE(copy->isPlaying());

    copy->Play();
    Frames(10);
    s->Stop();
    EXPECT_TRUE(copy->isPlaying());
    s->Play();
    // The copy has run 10 frames at pitch 1.5 and stands near 0.25 s, while the original has just
    // restarted at 0.
    EXPECT_GT(copy->time(), s->time());
}

TEST_F(AudioTest, DestroyWhenDoneRemovesTheObjectAfterTheClip) {
    AudioSource* s = MakeSource(ToneClip(0.5f), "OneShot");
    s->SetDestroyWhenDone(true);
    // The reference turns false once the object is destroyed, so it can be tested after a raw
    // pointer would dangle.
    Ref<GameObject> go(s->gameObject());
    s->Play();
    Frames(29);
    EXPECT_TRUE(go);
    // The clip ends with frame 30; the extra frame leaves room for the object's removal to take
    // effect.
    Frames(2);
    EXPECT_FALSE(go);
}

TEST_F(AudioTest, DestroyedSourceIsForgotten) {
    AudioSource* s = MakeSource(ToneClip(1.0f));
    s->Play();
    Destroy(s->gameObject());
    Frames(2);
    EXPECT_EQ(Audio::PlayingCount(), 0);
}

// Tests reset the engine between cases, which drops every frame hook; a source played after
// that must still advance.
TEST_F(AudioTest, KeepsAdvancingAfterAnEngineReset) {
    // SetUp has already initialised audio, so this reset comes after that and drops whatever was
    // hooked up then.
    Engine::Reset();
    AudioSource* s = MakeSource(ToneClip(0.5f));
    s->Play();
    Frames(30);
    EXPECT_FALSE(s->isPlaying());
}

// OpenAL Soft's null output runs the real device path (buffers, voices) without a sound card;
// the clock must behave exactly as on the silent path.
TEST_F(AudioTest, DeviceRunsTheSameClock) {
    // The fixture opened silent audio, which has to be closed before a device can be tried.
    Audio::Shutdown();
    setenv("ALSOFT_DRIVERS", "null", 1);
    const bool opened = Audio::Init(false);
    // The variable is set only around Init, so it does not leak into later tests in this process.
    unsetenv("ALSOFT_DRIVERS");
    if (!opened) GTEST_SKIP() << "OpenAL null output not available";
    EXPECT_TRUE(Audio::HasDevice());
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 200; ++i) sources.push_back(MakeSource(ToneClip(0.5f)));
    for (AudioSource* s : sources) s->Play();  // more than the device has voices
    // Looping makes this one outlast the others: after 30 frames the 0.5 s clips have ended and
    // only it goes on.
    sources[0]->SetLoop(true);
    Frames(29);
    // Sources beyond the device's voices must report playing as well, since the clock does not
    // depend on having a voice.
    for (AudioSource* s : sources) EXPECT_TRUE(s->isPlaying());
    Frames(1);
    EXPECT_TRUE(sources[0]->isPlaying());
    EXPECT_FALSE(sources[1]->isPlaying());
    EXPECT_FALSE(sources[199]->isPlaying());
    Audio::Shutdown();
    EXPECT_FALSE(Audio::HasDevice());
    Frames(30);
    EXPECT_TRUE(sources[0]->isPlaying()) << "sources keep their clocks when the device closes";
}

TEST_F(AudioTest, ListenerIsTheLatestEnabledOne) {
    EXPECT_EQ(AudioListener::Current(), nullptr);
    AudioListener* menu = GameObject::Create("MenuCamera")->AddComponent<AudioListener>();
    AudioListener* course = GameObject::Create("CourseCamera")->AddComponent<AudioListener>();
    EXPECT_EQ(AudioListener::Current(), course);
    // Hiding the latest listener hands the role back to the earlier one that is still enabled.
    course->gameObject()->SetActive(false);
    EXPECT_EQ(AudioListener::Current(), menu);
    Destroy(menu->gameObject());
    Frames(1);
    EXPECT_EQ(AudioListener::Current(), nullptr);
}

TEST_F(AudioTest, ListenerFollowsTheMainCameraUnlessAListenerIsPlaced) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->transform().SetPosition(Vec3(1, 2, 3));
    // The listener position is brought up to date by running a frame, so each move is followed by
    // one before it is read.
    Frames(1);
    EXPECT_EQ(Audio::listenerPosition(), Vec3(1, 2, 3));
    GameObject* ears = GameObject::Create("Ears");
    ears->transform().SetPosition(Vec3(-4, 0, 0));
    ears->AddComponent<AudioListener>();
    Frames(1);
    EXPECT_EQ(Audio::listenerPosition(), Vec3(-4, 0, 0));
}

TEST(WavFile, HeaderDescribesMono16BitPcm) {
    auto clip = ToneClip(0.01f);
    const std::string wav = EncodeWav(*clip);
    // 44 bytes of header, then two bytes for each 16-bit sample of the single channel.
    ASSERT_EQ(wav.size(), 44u + 2u * size_t(clip->samples()));
    // WAV numbers are little-endian. Going through uint8_t first keeps a byte of 0x80 or more from
    // being sign-extended into the higher bits.
    auto u32 = [&](size_t at) {
        return uint32_t(uint8_t(wav[at])) | uint32_t(uint8_t(wav[at + 1])) << 8 | uint32_t(uint8_t(wav[at + 2])) << 16 |
               uint32_t(uint8_t(wav[at + 3])) << 24;
    };
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // The RIFF size leaves out the first eight bytes, the tag and the size field itself.
    EXPECT_EQ(u32(4), wav.size() - 8);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(u32(40), 2u * uint32_t(clip->samples()));
}

} // namespace
} // namespace td::test
