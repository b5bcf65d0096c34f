#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileIO.h"
#include "engine/io/PlayerPrefs.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace td::test {
namespace {

namespace fs = std::filesystem;

class IoTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("td-io-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        DataFolder::Set(dir_.string());
        PlayerPrefs::Reload();
    }
    void TearDown() override {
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
    EXPECT_EQ(PlayerPrefs::GetFloat("DayLogin", 2.f), 2.f) << "a value keeps its type";
}

TEST_F(IoTest, DamagedPreferencesAreMovedAsideNotOverwritten) {
    const std::string damaged[] = {"{\"int\": {\"a\": ", "\x01\x02garbage", "[1,2,3]", "{\"int\": {\"a\": \"x\"}}"};
    for (const std::string& text : damaged) {
        fs::remove_all(dir_);
        ASSERT_TRUE(WriteFileAtomic(DataFolder::File("prefs.json"), text));
        PlayerPrefs::Reload();
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        EXPECT_TRUE(log.Contains("damaged")) << text;
        int kept = 0;
        for (auto& e : fs::directory_iterator(dir_)) {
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
    EXPECT_FALSE(WriteFileAtomic(path, "new and longer"));
    SetCrashBeforeRenameForTest(false);
    std::string text;
    ASSERT_TRUE(ReadFile(path, text));
    EXPECT_EQ(text, "old");
    ASSERT_TRUE(WriteFileAtomic(path, "new"));
    ASSERT_TRUE(ReadFile(path, text));
    EXPECT_EQ(text, "new");
}

} // namespace
} // namespace td::test
