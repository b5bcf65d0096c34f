// The save survives the program being killed between any two file calls of a save or of the
// start-up repair: afterwards the save holds the old state or the new one, and a damaged file
// that was being set aside is kept whole. Each kill happens in a forked child.
#include "core/GameFixture.h"

#include "engine/io/FileIO.h"
#include "game/save/PlayerDataJson.h"
#include "game/save/SaveSystem.h"

#include <csignal>
#include <filesystem>
#include <sys/wait.h>

namespace td::test {
namespace {

constexpr int kMaxSteps = 64;  // far more file calls than one save makes

int gKillAt = 0;
int gStep = 0;

void KillAtStep(const char*) {
    if (++gStep == gKillAt) ::raise(SIGKILL);
}

// Runs `work` in a child killed before its `step`-th file call. True if the child was killed,
// false if it finished first (every step has been tried).
bool RunKilledAt(int step, const std::function<void()>& work) {
    pid_t pid = ::fork();
    if (pid == 0) {
        gKillAt = step;
        gStep = 0;
        SetFileStepHookForTest(KillAtStep);
        work();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status);
}

std::vector<std::string> Aside() {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(std::filesystem::path(SaveSystem::SavePath()).parent_path()))
        if (e.path().filename().string().rfind("playerDM.corrupt-", 0) == 0) out.push_back(e.path().string());
    return out;
}

std::string Read(const std::string& path) {
    std::string text;
    ReadFile(path, text);
    return text;
}

struct KillCase {
    const char* name;
    bool repair;  // the start-up repair of a damaged save, else a normal save
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class SaveKillTest : public GameTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(SaveKillTest, TheSaveIsTheOldOrTheNewStateAfterAKillAtEveryFileCall) {
    PlayerData before;
    before.coin = 899;
    before.ListMapPlayed = {0, 3};
    PlayerData after = before;
    after.coin = 1000;
    std::string oldText = PlayerDataToText(before);
    std::string newText = PlayerDataToText(after);
    if (GetParam().repair) {
        // A string where a number belongs: the repair keeps everything else and writes it back.
        oldText.replace(oldText.find("\"coin\": 899"), 11, "\"coin\": \"899\"");
        after.coin = 0;
        newText = PlayerDataToText(after);
    }
    int kills = 0;
    for (int step = 1; step <= kMaxSteps; ++step) {
        std::filesystem::remove_all(std::filesystem::path(SaveSystem::SavePath()).parent_path());
        ASSERT_TRUE(WriteFileAtomic(SaveSystem::SavePath(), oldText));
        bool killed = RunKilledAt(step, [&] {
            if (GetParam().repair) SaveSystem::LoadPlayer();
            else SaveSystem::SavePlayer(after);
        });
        ASSERT_TRUE(FileExists(SaveSystem::SavePath())) << "killed at file call " << step;
        std::string now = Read(SaveSystem::SavePath());
        EXPECT_TRUE(now == oldText || now == newText) << "killed at file call " << step;
        for (const std::string& aside : Aside()) EXPECT_EQ(Read(aside), oldText) << "killed at file call " << step;
        if (!killed) break;
        ++kills;
    }
    EXPECT_GT(kills, 3) << "the hook saw the file calls";
    EXPECT_LT(kills, kMaxSteps) << "the work finished once no kill came";
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveKillTest, ::testing::Values(KillCase{"Save", false}, KillCase{"Repair", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace td::test
