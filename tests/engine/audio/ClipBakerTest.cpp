// Clips made in the background and kept in a cache folder: what a later start loads is what a
// fresh render gives, and a file that is damaged or was made by another version is made again.
#include "AudioFixture.h"

#include "engine/audio/ClipBaker.h"
#include "engine/audio/ClipCacheFile.h"
#include "engine/io/FileIO.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <unistd.h>

namespace td::test {
namespace {

constexpr int kRate = 22050;
constexpr int kSamples = 4000;
constexpr int kLong = kRate * 12;  // samples of a music clip (12 s)
constexpr uint64_t kKey = 0x1234;

std::vector<float> Chirp(int seed) {
    std::vector<float> s(kSamples);
    for (int i = 0; i < kSamples; ++i) s[size_t(i)] = 0.6f * std::sin(0.001f * float(i) * float(i % 97 + seed));
    return s;
}

class ClipBakerTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        static std::atomic<int> counter{0};
        dir_ = (std::filesystem::temp_directory_path() /
                ("td-clipbaker-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                   .string();
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        AudioTest::TearDown();
    }

    /// One pending clip made by Chirp(seed), cached at path(), counting its renders.
    ClipJob Job(int seed = 1, uint64_t key = kKey) {
        ClipJob job;
        job.clip = AudioClip::Pending("chirp" + std::to_string(seed), kRate, kSamples);
        job.key = key;
        job.cachePath = Path(seed);
        job.render = [this, seed] {
            ++renders_;
            return Chirp(seed);
        };
        return job;
    }
    std::string Path(int seed = 1) const { return dir_ + "/chirp" + std::to_string(seed) + ".clip"; }
    /// Makes `job`'s clip now and returns what the baker did.
    ClipBaker::Stats BakeNow(ClipJob job) {
        std::vector<ClipJob> jobs;
        jobs.push_back(std::move(job));
        ClipBaker baker(std::move(jobs));
        baker.FinishNow();
        return baker.stats();
    }

    std::string dir_;
    std::atomic<int> renders_{0};
};

TEST_F(ClipBakerTest, ACachedClipIsTheFreshClipAndABadFileIsMadeAgain) {
    const std::vector<int16_t> fresh = AudioClip::ToPcm(Chirp(1));
    const std::string good = ClipCacheFile::Encode(kKey, kRate, fresh);
    auto flip = [](std::string s, size_t at) {
        s[at] = char(s[at] ^ 0x40);
        return s;
    };
    struct Case {
        const char* what;
        std::function<std::string()> file;  // what the cache holds before the start; "" none
        bool loaded;                        // taken from the file rather than made
    };
    const Case cases[] = {
        {"no file yet", [] { return std::string(); }, false},
        {"a good file", [&] { return good; }, true},
        {"cut short", [&] { return good.substr(0, good.size() - 10); }, false},
        {"a longer file", [&] { return good + "xx"; }, false},
        {"a sample changed", [&] { return flip(good, good.size() / 2); }, false},
        {"not a clip file", [&] { return std::string(good.size(), 'x'); }, false},
        {"another recipe version", [&] { return ClipCacheFile::Encode(kKey + 1, kRate, fresh); }, false},
        {"another length", [&] { return ClipCacheFile::Encode(kKey, kRate, std::vector<int16_t>(kSamples / 2, 7)); }, false},
        {"another rate", [&] { return ClipCacheFile::Encode(kKey, kRate * 2, fresh); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir_);
        const std::string bytes = c.file();
        if (!bytes.empty()) {
            ASSERT_TRUE(WriteFileAtomic(Path(), bytes));
        }
        renders_ = 0;
        ClipJob job = Job();
        std::shared_ptr<AudioClip> clip = job.clip;
        const ClipBaker::Stats stats = BakeNow(std::move(job));
        ASSERT_TRUE(clip->ready());
        EXPECT_TRUE(clip->data() == fresh) << "never a broken clip";
        EXPECT_EQ(stats.loaded, c.loaded ? 1 : 0);
        EXPECT_EQ(renders_.load(), c.loaded ? 0 : 1);
        // Whatever was there, the cache now holds the good clip: the next start loads it.
        std::string after;
        ASSERT_TRUE(ReadFile(Path(), after));
        EXPECT_TRUE(after == good);
    }
}

// A clip a source asked for is made before the ones nobody asked for, and the source's clock
// runs on the pending clip as it would on a ready one.
TEST_F(ClipBakerTest, TheWorkerMakesWantedClipsFirst) {
    std::vector<ClipJob> jobs;
    for (int seed = 1; seed <= 3; ++seed) jobs.push_back(Job(seed));
    std::shared_ptr<AudioClip> wanted = jobs[2].clip;
    AudioSource* source = GameObject::Create("s")->AddComponent<AudioSource>();
    source->SetClip(wanted);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(wanted->ready());

    ClipBaker baker(std::move(jobs));
    baker.Start();
    // The first clip in flight is the wanted one; poll until it arrives.
    while (baker.remaining() == 3) {
        baker.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(wanted->ready());
    EXPECT_EQ(baker.remaining(), 2);
    Frames(2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(source->time(), 0.0f);
    baker.FinishNow();
    EXPECT_EQ(baker.remaining(), 0);
    EXPECT_EQ(baker.stats().rendered, 3);
}

// Music already in the cache is loaded only once a source asks for it, and then soon.
TEST_F(ClipBakerTest, ACachedLongClipWaitsUntilASourceAsksForIt) {
    auto longJob = [&] {
        ClipJob job = Job(7);
        job.clip = AudioClip::Pending("music", kRate, kLong);
        job.render = [] { return std::vector<float>(size_t(kLong), 0.25f); };
        return job;
    };
    std::vector<ClipJob> jobs;
    jobs.push_back(longJob());
    ClipBaker(std::move(jobs)).FinishNow();  // into the cache
    ASSERT_TRUE(FileExists(Path(7)));

    jobs.clear();
    jobs.push_back(longJob());
    jobs.push_back(Job(1));
    std::shared_ptr<AudioClip> music = jobs[0].clip, chirp = jobs[1].clip;
    ClipBaker baker(std::move(jobs));
    baker.Start();
    while (!chirp->ready()) {
        baker.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (int i = 0; i < 20; ++i) baker.Poll();
    EXPECT_FALSE(music->ready()) << "nobody asked for it";
    EXPECT_EQ(baker.remaining(), 1);

    AudioSource* source = GameObject::Create("s")->AddComponent<AudioSource>();
    source->SetClip(music);
    source->Play();
    while (!music->ready()) {
        baker.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(baker.stats().loaded, 1) << "from the cache";
    EXPECT_EQ(baker.remaining(), 0);
}

// A pending clip has its length: a one-shot on it ends when the real clip would.
TEST_F(ClipBakerTest, APendingClipPlaysOnItsSilentClockForItsLength) {
    auto clip = AudioClip::Pending("later", kRate, kRate / 2);  // 0.5 s
    AudioSource* source = GameObject::Create("s")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->Play();
    Frames(20);
    EXPECT_TRUE(source->isPlaying());
    clip->Fill(AudioClip::ToPcm(std::vector<float>(size_t(kRate / 2), 0.1f)));
    Frames(20);
    EXPECT_FALSE(source->isPlaying());
}

} // namespace
} // namespace td::test
