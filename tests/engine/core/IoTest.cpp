/*
 * File writing, bounded reading, the data folder check and the stored preferences are exercised
 * against a real temporary folder, including damaged files, failed writes and odd file types. The
 * fixture points DataFolder at that folder, and PlayerPrefs::Reload plays the part of a restart by
 * making the next access read the file again. Preferences, the data folder and the test hooks are
 * global state, so what a test switches on must be switched off before the next one.
 */
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileIO.h"
#include "engine/io/PlayerPrefs.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace td::test {
namespace {

namespace fs = std::filesystem;

class IoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes that run at the same time out of
        // each other's folders.
        dir_ = fs::temp_directory_path() / ("td-io-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        // The folder must be set before preferences are next read, or they would come from the
        // previous location.
        DataFolder::Set(dir_.string());
        PlayerPrefs::Reload();
    }
    void TearDown() override {
        // The switch is global; if a test stopped while it was on, every later atomic write would
        // fail.
        SetCrashBeforeRenameForTest(false);
        PlayerPrefs::Reload();
        DataFolder::Set("");
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(IoTest, PreferencesSurviveARestart) {
    PlayerPrefs::SetInt("DayLogin", 23);
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::DeleteKey("gone");
    PlayerPrefs::Save();
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("DayLogin"), 23);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 5), 5);
    // "DayLogin" was stored as an integer, so asking for a float gives the fallback 2 and not 23.
    EXPECT_EQ(PlayerPrefs::GetFloat("DayLogin", 2.f), 2.f) << "a value keeps its type";
}

TEST_F(IoTest, DamagedPreferencesAreMovedAsideNotOverwritten) {
    // In turn: JSON cut off in the middle, bytes that are not JSON, valid JSON whose root is an
    // array, and an integer entry that holds a string.
    const std::string damaged[] = {"{\"int\": {\"a\": ", "\x01\x02garbage", "[1,2,3]", "{\"int\": {\"a\": \"x\"}}"};
    for (const std::string& text : damaged) {
        // Clears the copy kept by the previous case; otherwise the count of one below would not
        // hold.
        fs::remove_all(dir_);
        ASSERT_TRUE(WriteFileAtomic(DataFolder::File("prefs.json"), text));
        PlayerPrefs::Reload();
        // Capturing starts after Reload and still catches the message, because the file is read at
        // the first access and not by Reload itself.
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        EXPECT_TRUE(log.Contains("damaged")) << text;
        int kept = 0;
        for (auto& e : fs::directory_iterator(dir_)) {
            // rfind with position 0 can only match at the start, so this is a prefix test; what
            // follows the dash is left open.
            if (e.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) {
                std::string back;
                ReadFile(e.path().string(), back);
                EXPECT_EQ(back, text);
                ++kept;
            }
        }
        EXPECT_EQ(kept, 1);
        PlayerPrefs::SetInt("a", 1);
        PlayerPrefs::Save();
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("a"), 1) << "the game goes on with fresh preferences";
    }
}

TEST_F(IoTest, CrashBeforeRenameKeepsTheOldFile) {
    std::string path = DataFolder::File("save/playerDM");
    ASSERT_TRUE(WriteFileAtomic(path, "old"));
    SetCrashBeforeRenameForTest(true);
    // The write stops just before the new file would replace the old one, so it reports failure
    // and the target is never half written. The later write shows that the failed attempt does not
    // block the path.
    EXPECT_FALSE(WriteFileAtomic(path, "new and longer"));
    SetCrashBeforeRenameForTest(false);
    std::string text;
    ASSERT_TRUE(ReadFile(path, text));
    EXPECT_EQ(text, "old");
    ASSERT_TRUE(WriteFileAtomic(path, "new"));
    ASSERT_TRUE(ReadFile(path, text));
    EXPECT_EQ(text, "new");
}

// One kind of path for the bounded reader: `make` creates it, and the read must give this status
// and exactly this reason text.
struct ReadCase {
    const char* name;
    std::function<void(const std::string& path)> make;
    ReadStatus status;
    const char* reason;
};

TEST_F(IoTest, OnlyRegularFilesWithinTheBoundAreRead) {
    // Opening a FIFO can block until a writer appears and /dev/zero never ends, so both must be
    // refused by their type before any reading. The link to /dev/zero shows that the type checked
    // is that of the link's target. The bound is inclusive: 100 bytes fit, 101 do not.
    const ReadCase cases[] = {
        {"missing", [](const std::string&) {}, ReadStatus::NotFound, "not found"},
        {"fifo", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }, ReadStatus::NotRegular, "a FIFO, not a file"},
        {"dev zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, ReadStatus::NotRegular,
         "a device, not a file"},
        {"folder", [](const std::string& p) { fs::create_directories(p); }, ReadStatus::NotRegular,
         "a folder, not a file"},
        {"too large", [](const std::string& p) { WriteFileAtomic(p, std::string(101, 'x')); }, ReadStatus::TooLarge,
         "larger than 100 bytes"},
        {"file in the path", [](const std::string& p) { fs::remove_all(fs::path(p).parent_path()); WriteFileAtomic(fs::path(p).parent_path().string(), "x"); },
         ReadStatus::Unreachable, "Not a directory"},
        {"fits", [](const std::string& p) { WriteFileAtomic(p, std::string(100, 'x')); }, ReadStatus::Ok, ""},
    };
    for (const ReadCase& c : cases) {
        fs::remove_all(dir_);
        // Made anew for each case, since one of them replaces the "sub" folder with a plain file.
        fs::create_directories(dir_ / "sub");
        std::string path = (dir_ / "sub" / "file").string();
        c.make(path);
        // The marker text shows that a refused read leaves the caller's string as it was.
        std::string out = "untouched";
        ReadResult r = ReadFileBounded(path, out, 100);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.reason, c.reason) << c.name;
        EXPECT_EQ(out, r.ok() ? std::string(100, 'x') : "untouched") << c.name;
    }
}

// A second writer of the same file runs in the middle of the first one's write.
std::function<void()> gInterleaved;
// The second writer passes through this same hook. The stored function is therefore moved out and
// cleared before it is called, or it would start itself again without end. Clearing explicitly
// matters because a moved-from std::function has no specified state.
void RunInterleavedOnce(const char* step) {
    if (std::string(step) != "rename" || !gInterleaved) return;
    auto other = std::move(gInterleaved);
    gInterleaved = nullptr;
    other();
}

TEST_F(IoTest, WritersSharingAFolderNeverCollide) {
    std::string path = DataFolder::File("save/playerDM");
    bool otherOk = false;
    // Runs to completion when the first writer reaches its rename, so the first writer then
    // replaces a finished file. With one shared temporary name, the two would spoil each other's
    // data.
    gInterleaved = [&] { otherOk = WriteFileAtomic(path, "second writer"); };
    SetFileStepHookForTest(RunInterleavedOnce);
    bool firstOk = WriteFileAtomic(path, "first writer");
    SetFileStepHookForTest(nullptr);
    EXPECT_TRUE(otherOk);
    EXPECT_TRUE(firstOk);
    std::string text;
    ASSERT_TRUE(ReadFile(path, text));
    EXPECT_EQ(text, "first writer") << "the last rename wins, whole";
    int temporaries = 0;
    // Counts everything in the folder except the target; zero means both writers' temporary files
    // were renamed away.
    for (auto& e : fs::directory_iterator(fs::path(path).parent_path())) temporaries += e.path().filename() != "playerDM";
    EXPECT_EQ(temporaries, 0);
}

TEST_F(IoTest, ADataFolderIsCheckedOnce) {
    fs::create_directories(dir_);
    WriteFileAtomic((dir_ / "plain").string(), "x");
    fs::create_directories(dir_ / "withsave");
    WriteFileAtomic((dir_ / "withsave" / "save").string(), "x");
    // An empty reason marks a folder that is accepted, even though it does not exist yet. The
    // 300-letter name passes the usual 255-byte limit for one name, and the 5000-letter path the
    // usual limit for a whole path.
    const std::pair<std::string, const char*> cases[] = {
        {(dir_ / "new" / "folder").string(), ""},
        {(dir_ / "plain").string(), "is not a folder"},
        {(dir_ / "plain" / "below").string(), "cannot be created: Not a directory"},
        {(dir_ / "withsave").string(), "holds a file named save where the save folder belongs"},
        {(dir_ / std::string(300, 'a')).string(), "is too long"},
        {"/" + std::string(5000, 'b'), "is too long"},
    };
    for (const auto& [path, reason] : cases) {
        std::string error;
        EXPECT_EQ(DataFolder::Check(path, error), *reason == '\0') << path;
        EXPECT_EQ(error, reason) << path;
    }
}

TEST_F(IoTest, ADamagedPreferenceIsLeftOutAloneAndTheFileKept) {
    // 3000000000 is above the 32-bit maximum of 2147483647, and 1e308 fits a double but not a
    // float, whose maximum is about 3.4e38. In each case the good neighbours a and f must survive.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"int": {"a": 1, "bad": "x"}, "float": {"f": 0.5}})", "int.bad is not a 32-bit integer"},
        {R"({"int": {"a": 1, "bad": 3000000000}, "float": {"f": 0.5}})", "int.bad is not a 32-bit integer"},
        {R"({"int": {"a": 1}, "float": {"f": 0.5, "bad": 1e308}})", "float.bad is not a finite float"},
        {R"({"int": {"a": 1}, "float": {"f": 0.5, "bad": null}})", "float.bad is not a finite float"},
    };
    for (const auto& [text, reason] : cases) {
        fs::remove_all(dir_);
        ASSERT_TRUE(WriteFileAtomic(DataFolder::File("prefs.json"), text));
        PlayerPrefs::Reload();
        LogCapture log;
        EXPECT_EQ(PlayerPrefs::GetInt("a"), 1) << text;
        EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.5f) << text;
        EXPECT_FALSE(PlayerPrefs::HasKey("bad")) << text;
        EXPECT_TRUE(log.Contains(reason)) << text;
        int kept = 0;
        for (auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) {
                std::string back;
                ReadFile(e.path().string(), back);
                EXPECT_EQ(back, text);
                ++kept;
            }
        EXPECT_EQ(kept, 1) << text;
        // No value was set since loading, yet this save must still write: recovery itself counts
        // as a change. Otherwise the next load would find no clean file to read "a" from.
        PlayerPrefs::Save();
        PlayerPrefs::Reload();
        LogCapture again;
        EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
        EXPECT_TRUE(again.Lines().empty()) << "what was recovered is stored cleanly";
    }
}

TEST_F(IoTest, NonFinitePreferencesAreNeverStored) {
    PlayerPrefs::SetFloat("volume", 0.5f);
    // A non-finite value is ignored as a whole, so the earlier 0.5 stays instead of being cleared.
    PlayerPrefs::SetFloat("volume", INFINITY);
    PlayerPrefs::SetFloat("volume", NAN);
    PlayerPrefs::Save();
    PlayerPrefs::Reload();
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(IoTest, AFailedPreferencesWriteIsTriedAgainAtTheNextChangeNotEveryFrame) {
    fs::create_directories(dir_.parent_path());
    // A plain file now stands where the data folder belongs, so no preferences file can be written
    // below it.
    ASSERT_TRUE(WriteFileAtomic(dir_.string(), "a file where the folder was"));
    LogCapture log;
    PlayerPrefs::SetInt("a", 1);
    // Ten saves give one message: after a failure, Save does nothing until a value is set again.
    // That keeps a game that saves every frame from flooding the log.
    for (int frame = 0; frame < 10; ++frame) PlayerPrefs::Save();
    EXPECT_EQ(log.Count("could not write the preferences; trying again at the next change"), 1);
    PlayerPrefs::SetInt("a", 2);
    PlayerPrefs::Save();
    EXPECT_EQ(log.Count("could not write the preferences; trying again at the next change"), 2);
    // With the obstacle gone the next change is written, so the failure count stays at 2 and the
    // value 3 survives the reload.
    fs::remove(dir_);
    PlayerPrefs::SetInt("a", 3);
    PlayerPrefs::Save();
    EXPECT_EQ(log.Count("could not write the preferences; trying again at the next change"), 2);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 3);
}

} // namespace
} // namespace td::test
