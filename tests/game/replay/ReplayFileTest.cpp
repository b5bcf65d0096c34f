// Replay files: a recording written and read back is the same recording, and every kind of
// file that cannot be played is refused with its reason.
#include "SyntheticReplay.h"

#include "engine/io/FileIO.h"
#include "game/replay/ReplayFile.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace td::test {
namespace {

constexpr size_t kChecksumAt = 8 + 4 + 8;  // after the mark, the format and the body length
// The header is 24 bytes long: the checksum starts at 8 + 4 + 8 = 20 and its own 4 bytes end at
// 24. If the layout changes, both constants must follow, or the edits below land on the wrong
// bytes.
constexpr size_t kBodyAt = kChecksumAt + 4;

// The bytes with the body's checksum made right again, so the body's own checks are reached.
std::string Resealed(std::string bytes) {
    // The sum covers the bytes from 24 to the end and leaves the header out. The input must hold
    // at least the 24 header bytes, since a shorter one would wrap the unsigned subtraction to a
    // huge length.
    uint32_t crc = ReplayChecksum(bytes.data() + kBodyAt, bytes.size() - kBodyAt);
    std::memcpy(bytes.data() + kChecksumAt, &crc, 4);
    return bytes;
}

TEST(ReplayFileTest, ARecordingReadsBackAsItWasWritten) {
    auto rec = MakeRecording(20, 300);
    std::string error;
    auto back = DecodeReplay(EncodeReplay(*rec), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->content, rec->content);
    EXPECT_EQ(back->look.sky.stars, rec->look.sky.stars);
    EXPECT_EQ(back->look.sunRotation, rec->look.sunRotation);
    ASSERT_EQ(back->frameCount(), rec->frameCount());
    EXPECT_EQ(back->firstFrame(), rec->firstFrame());
    std::vector<DrawState> a, b;
    for (int i = 0; i < rec->frameCount(); ++i) {
        EXPECT_EQ(back->frame(i).time, rec->frame(i).time);
        EXPECT_EQ(back->frame(i).camera, rec->frame(i).camera);
        EXPECT_EQ(back->frame(i).focus, rec->frame(i).focus);
        // StateAt rebuilds the full state from the recorded changes, so comparing it at each frame
        // also checks the decoded changes. The assertion stops at the first frame that differs,
        // because the ones after it would probably differ too.
        rec->StateAt(i, a);
        back->StateAt(i, b);
        ASSERT_EQ(a, b) << "frame " << i;
    }
    EXPECT_EQ(back->scores, rec->scores);
    ASSERT_EQ(back->sounds.size(), rec->sounds.size());
    EXPECT_EQ(back->sounds.back().clip, rec->sounds.back().clip);
    EXPECT_EQ(back->effects.back().pose, rec->effects.back().pose);
    EXPECT_EQ(back->clipNames, rec->clipNames);
    ASSERT_EQ(back->effectSettings.size(), 1u);
    EXPECT_EQ(back->effectSettings[0].bursts.size(), 2u);
    // Exact equality asks for the float to come back bit for bit, so any rounding on its way
    // through the file fails here.
    EXPECT_EQ(back->effectSettings[0].gravity, 0.3f);
    ASSERT_EQ(back->meshes.size(), 1u);
    EXPECT_EQ(back->meshes[0]->indices, rec->meshes[0]->indices);
    EXPECT_EQ(back->meshes[0]->vertices.back().position, rec->meshes[0]->vertices.back().position);
    ASSERT_EQ(back->materials.size(), 2u);
    EXPECT_EQ(back->materials[1]->color.r, 0.9f);
    EXPECT_EQ(back->materials[1]->color.a, 0.5f);
    // And once more: the file of a file is the same file.
    EXPECT_EQ(EncodeReplay(*back), EncodeReplay(*rec));
}

TEST(ReplayFileTest, FilesThatCannotBePlayedAreRefusedWithTheirReason) {
    const std::string good = EncodeReplay(*MakeRecording(4, 60));
    auto otherVersion = MakeRecording(4, 60);
    otherVersion->content.gameVersion = "0.0.9";
    auto noMesh = MakeRecording(4, 60);
    // The frames still draw mesh 0, which is now past the end of an empty mesh list.
    noMesh->meshes.clear();
    auto notFinite = MakeRecording(4, 60);
    ReplayFrame last = notFinite->frame(59);
    // The copied frame moves one second past frame 59, so its time still increases and the
    // infinite focus is what gets it refused.
    last.time += 1;
    last.focus.y = INFINITY;
    notFinite->AddFrame(last);
    auto wildEffect = MakeRecording(4, 60);
    wildEffect->effectSettings[0].maxParticles = 1000000;
    auto noFrames = MakeRecording(4, 0);
    std::string formatTwo = good;
    // Byte 8 follows the 8-byte mark and is the low byte of the format number, so the file now
    // claims format 2. The checksum leaves the header out and needs no repair.
    formatTwo[8] = 2;
    std::string flipped = good;
    // The middle of the file lies well inside the body. The checksum is left as it was, so the one
    // flipped bit has to be caught by it.
    flipped[good.size() / 2] ^= 0x40;
    // The score events' count is the last count in the file, before 16 bytes per event.
    std::string hugeCount = good;
    // With 60 frames there are score events at frames 0 and 30. Two events take 2 * 16 = 32 bytes,
    // so their count sits 36 bytes before the end.
    const size_t scoresAt = good.size() - 4 - 16 * MakeRecording(4, 60)->scores.size();
    const uint32_t huge = 0x7fffffff;
    std::memcpy(hugeCount.data() + scoresAt, &huge, 4);

    // The reason is the start of the expected message, so a row can stop before a part that
    // varies. The cut body and the extra bytes keep their old checksum, yet must be reported by
    // length, which pins the length check ahead of the checksum.
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "not a Tumbledown replay"},
        {"a picture", "\x89PNG\r\n\x1a\n....", "not a Tumbledown replay"},
        {"a save file", "{\"coin\": 100}", "not a Tumbledown replay"},
        {"the header cut", good.substr(0, 14), "truncated: the header is incomplete"},
        {"the body cut", good.substr(0, good.size() - 100), "truncated: "},
        {"bytes after the end", good + "xyz", "damaged: 3 bytes after the end"},
        {"a byte changed", flipped, "damaged: the checksum does not match"},
        {"another format", formatTwo, "replay format 2 is not the one this game reads"},
        {"another version", EncodeReplay(*otherVersion), "recorded with tumbledown 0.0.9; this is "},
        {"a mesh it does not hold", EncodeReplay(*noMesh), "damaged: a drawn object names a mesh or material"},
        {"a number not finite", EncodeReplay(*notFinite), "damaged: a focus is not a finite number"},
        {"a count past its end", Resealed(hugeCount), "damaged: 2147483647 score events is more than the file can hold"},
        {"an effect past the game's bounds", EncodeReplay(*wildEffect), "damaged: an effect's particle limit is out of range"},
        {"no frames", EncodeReplay(*noFrames), "holds no frames"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(DecodeReplay(c.bytes, error), nullptr) << c.what;
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << c.what << ": " << error;
    }
}

TEST(ReplayFileTest, LoadingNamesThePathAndWritesNothing) {
    // The process id keeps test runs that overlap out of each other's directory, and removing it
    // first clears what an earlier run with the same id left.
    const std::string dir = (std::filesystem::temp_directory_path() / ("td-replay-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(MakeDirs(dir));
    const std::string path = dir + "/bad.tdreplay";
    ASSERT_TRUE(WriteFileAtomic(path, "not a replay at all"));
    std::string error;
    EXPECT_EQ(LoadReplayFile(path, error), nullptr);
    EXPECT_EQ(error, path + ": not a Tumbledown replay");
    // The refused file stays where it was, unchanged, and nothing is put beside it.
    std::string kept;
    ASSERT_TRUE(ReadFile(path, kept));
    EXPECT_EQ(kept, "not a replay at all");
    // The distance from a fresh iterator to the end iterator counts the directory's entries: the
    // one refused file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
    EXPECT_EQ(LoadReplayFile(dir + "/missing.tdreplay", error), nullptr);
    EXPECT_EQ(error.rfind(dir + "/missing.tdreplay: ", 0), 0u) << error;
    // A path that is a directory must also fail with an error that starts with the path.
    EXPECT_EQ(LoadReplayFile(dir, error), nullptr);
    EXPECT_EQ(error.rfind(dir + ": ", 0), 0u) << error;

    auto rec = MakeRecording(5, 30);
    // A good file goes through the same save and load calls, which shows that the refusals above
    // come from the files and not from the directory.
    ASSERT_TRUE(SaveReplayFile(*rec, dir + "/good.tdreplay", error)) << error;
    auto back = LoadReplayFile(dir + "/good.tdreplay", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->frameCount(), 30);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace td::test
