// td_save_torture: throws damaged saves and kills at the save system and counts what is lost.
//   td_save_torture fuzz N   mutates the golden save N times (bit flips, key-name flips,
//                            truncation, deep nesting, huge numbers); each load runs in a child
//   td_save_torture kill N   kills a child at N random moments of a save and of a repair, and
//                            before every file call of each
// Every check failure is counted and printed; the exit status is 1 when anything was lost.
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileIO.h"
#include "game/save/PlayerDataJson.h"
#include "game/save/SaveSystem.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace td;
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr auto kHangLimit = std::chrono::seconds(10);  // a load taking longer counts as a hang

std::map<std::string, int> gCounts;
std::mt19937 gRng(20240601);

int Rand(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gRng); }

std::string Read(const std::string& path) {
    std::string text;
    ReadFile(path, text);
    return text;
}

std::string Dir() { return fs::path(SaveSystem::SavePath()).parent_path().string(); }

std::vector<std::string> Aside() {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(Dir()))
        if (e.path().filename().string().rfind("playerDM.corrupt-", 0) == 0) out.push_back(e.path().string());
    return out;
}

void Fresh(const std::string& saveText) {
    fs::remove_all(Dir());
    WriteFileAtomic(SaveSystem::SavePath(), saveText);
}

// Runs `work` in a child; "exited", "crashed" or "hung".
std::string InChild(const std::function<void()>& work) {
    pid_t pid = fork();
    if (pid == 0) {
        work();
        _exit(0);
    }
    auto start = std::chrono::steady_clock::now();
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() - start > kHangLimit) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return "hung";
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "exited" : "crashed";
}

// ---- Fuzz ------------------------------------------------------------------------------------

std::string FlipBits(std::string s) {
    for (int i = Rand(1, 3); i > 0; --i) s[size_t(Rand(0, int(s.size()) - 1))] ^= char(1 << Rand(0, 7));
    return s;
}

// Flips one bit of one letter of one key, keeping it a plain letter so the text stays JSON.
std::string FlipKey(std::string s) {
    std::vector<size_t> keys;
    for (size_t i = s.find("\":"); i != std::string::npos; i = s.find("\":", i + 1)) keys.push_back(i);
    size_t end = keys[size_t(Rand(0, int(keys.size()) - 1))];
    size_t begin = s.rfind('"', end - 1) + 1;
    for (int tries = 0; tries < 20; ++tries) {
        size_t at = begin + size_t(Rand(0, int(end - begin) - 1));
        char c = char(s[at] ^ char(1 << Rand(0, 4)));
        if (std::isalnum(static_cast<unsigned char>(c))) {
            s[at] = c;
            return s;
        }
    }
    return s;
}

std::string Truncate(const std::string& s) { return s.substr(0, size_t(Rand(0, int(s.size()) - 1))); }

// Replaces one number with a nested array or a number no field can hold.
std::string ReplaceNumber(std::string s, bool nest) {
    std::vector<size_t> numbers;
    for (size_t i = s.find(": "); i != std::string::npos; i = s.find(": ", i + 1))
        if (std::isdigit(static_cast<unsigned char>(s[i + 2])) || s[i + 2] == '-') numbers.push_back(i + 2);
    size_t at = numbers[size_t(Rand(0, int(numbers.size()) - 1))];
    size_t end = s.find_first_of(",\n", at);
    std::string with;
    if (nest) {
        int depth = Rand(50, 200000);
        with = std::string(size_t(depth), '[') + std::string(size_t(depth), ']');
    } else {
        const char* huge[] = {"1e308", "-1e39", "3.5e38", "1e400", "99999999999", "-2147483649", "4294967296"};
        with = huge[Rand(0, 6)];
    }
    return s.replace(at, end - at, with);
}

// True when the flipped key became another key of the same record ("x" into "y"): its value is
// then one of two and no reader can tell which.
bool FlipMadeAKnownKey(const std::string& golden, const std::string& text) {
    size_t at = 0;
    while (at < text.size() && text[at] == golden[at]) ++at;
    size_t begin = text.rfind('"', at) + 1, end = text.find('"', at);
    std::string key = text.substr(begin, end - begin);
    // The record's keys are the ones between its braces; a look at the whole file is enough here.
    return golden.find("\"" + key + "\":") != std::string::npos;
}

void Fuzz(int n, const std::string& golden) {
    PlayerData goldenData;
    std::vector<std::string> none;
    PlayerDataFromJson(Json::parse(golden), goldenData, none);
    const char* kinds[] = {"bit-flip", "key-flip", "truncate", "deep-nesting", "huge-number"};
    for (int i = 0; i < n; ++i) {
        int kind = i % 5;
        std::string text = kind == 0 ? FlipBits(golden)
                           : kind == 1 ? FlipKey(golden)
                           : kind == 2 ? Truncate(golden)
                                       : ReplaceNumber(golden, kind == 3);
        ++gCounts[std::string("cases ") + kinds[kind]];
        Fresh(text);
        std::string result = SaveSystem::SavePath() + ".result";
        std::string outcome = InChild([&] {
            PlayerData d = SaveSystem::LoadPlayer();
            WriteFileAtomic(result, PlayerDataToText(d));
        });
        if (outcome != "exited") {
            ++gCounts[outcome];
            std::printf("%s on a %s case %d\n", outcome.c_str(), kinds[kind], i);
            continue;
        }
        std::vector<std::string> aside = Aside();
        bool keptWhole = aside.empty() ? Read(SaveSystem::SavePath()) == text : Read(aside[0]) == text;
        if (aside.size() > 1 || !keptWhole) {
            ++gCounts["damaged file not kept byte for byte"];
            std::printf("not kept whole: %s case %d\n", kinds[kind], i);
        }
        if (!aside.empty()) ++gCounts["set aside"];
        // A key-name flip leaves every value readable: all of it must come back.
        if (kind == 1 && !FlipMadeAKnownKey(golden, text)) {
            PlayerData loaded;
            std::vector<std::string> problems;
            PlayerDataFromJson(Json::parse(Read(result)), loaded, problems);
            if (!(loaded == goldenData)) {
                ++gCounts["readable value lost"];
                size_t at = 0;
                while (text[at] == golden[at]) ++at;
                std::printf("value lost: key-flip case %d near \"%s\"\n", i, text.substr(text.rfind('"', at), 24).c_str());
            }
        }
        // What stands as the save now reads without a word.
        if (fs::exists(SaveSystem::SavePath()) && !aside.empty()) {
            PlayerData again;
            std::vector<std::string> problems;
            Json j = Json::parse(Read(SaveSystem::SavePath()), nullptr, false);
            if (j.is_discarded() || !PlayerDataFromJson(j, again, problems) || !problems.empty()) {
                ++gCounts["repaired save still damaged"];
                std::printf("repaired save damaged: %s case %d\n", kinds[kind], i);
            }
        }
    }
}

// ---- Kill ------------------------------------------------------------------------------------

int gKillAt = 0, gStep = 0;
void KillAtStep(const char*) {
    if (++gStep == gKillAt) raise(SIGKILL);
}

struct States {
    std::string before, after;  // the save before and after the work
    std::function<void()> work;
};

// After any kill the save is the old or the new state and any aside copy is the old bytes.
void Check(const States& s, const char* what) {
    ++gCounts[std::string("kills ") + what];
    std::string now = Read(SaveSystem::SavePath());
    if (!fs::exists(SaveSystem::SavePath()) || (now != s.before && now != s.after)) {
        ++gCounts["losses"];
        std::printf("lost: %s\n", what);
    }
    for (const std::string& a : Aside())
        if (Read(a) != s.before) ++gCounts["losses"], std::printf("aside copy not whole: %s\n", what);
}

void Kill(int n) {
    PlayerData a;
    a.coin = 899;
    a.ListMapPlayed = {0, 3};
    a.ListMapEditor = {{0, "m", 10, std::vector<MapEditor::ObjectPos>(200)}};
    PlayerData b = a;
    b.coin = 1000;
    PlayerData repaired = a;
    repaired.coin = 0;
    std::string damaged = PlayerDataToText(a);
    damaged.replace(damaged.find("\"coin\": 899"), 11, "\"coin\": \"899\"");
    States save{PlayerDataToText(a), PlayerDataToText(b), [&] { SaveSystem::SavePlayer(b); }};
    States repair{damaged, PlayerDataToText(repaired), [] { SaveSystem::LoadPlayer(); }};
    for (const auto& [s, name] : {std::pair{&save, "save"}, std::pair{&repair, "repair"}}) {
        // Before every file call in turn.
        for (int step = 1;; ++step) {
            Fresh(s->before);
            pid_t pid = fork();
            if (pid == 0) {
                gKillAt = step;
                SetFileStepHookForTest(KillAtStep);
                s->work();
                _exit(0);
            }
            int status = 0;
            waitpid(pid, &status, 0);
            if (!WIFSIGNALED(status)) break;
            Check(*s, (std::string(name) + " at a file call").c_str());
        }
        // At random moments.
        for (int i = 0; i < n; ++i) {
            Fresh(s->before);
            pid_t pid = fork();
            if (pid == 0) {
                s->work();
                _exit(0);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(Rand(0, 3000)));
            kill(pid, SIGKILL);
            int status = 0;
            waitpid(pid, &status, 0);
            Check(*s, (std::string(name) + " at a random moment").c_str());
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::string(argv[1]) != "fuzz" && std::string(argv[1]) != "kill")) {
        std::fprintf(stderr, "usage: td_save_torture fuzz|kill N\n");
        return 2;
    }
    int n = std::atoi(argv[2]);
    std::string dir = (fs::temp_directory_path() / ("td-save-torture-" + std::to_string(getpid()))).string();
    DataFolder::Set(dir);
    Log::SetQuiet(true);
    if (std::string(argv[1]) == "fuzz") Fuzz(n, Read(std::string(TD_SAVE_GOLDEN) + "/playerDM"));
    else Kill(n);
    fs::remove_all(dir);
    for (const auto& [name, count] : gCounts) std::printf("%s: %d\n", name.c_str(), count);
    bool lost = gCounts["crashed"] + gCounts["hung"] + gCounts["losses"] + gCounts["readable value lost"] +
                gCounts["damaged file not kept byte for byte"] + gCounts["repaired save still damaged"];
    return lost ? 1 : 0;
}
