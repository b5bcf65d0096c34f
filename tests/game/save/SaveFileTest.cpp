/*
 * Checks the save file from both ends: what is written comes back equal, and damaged or odd input
 * costs as little as possible. A golden file and GoldenPlayer() describe the same player as text
 * and as fields, and the damage tests alter the text or its parsed form and compare with the
 * altered fields. SavePlayer writes through a temporary file and a rename, and LoadPlayer reports
 * problems to the log, moves an unusable file aside under a playerDM.corrupt- name where it can,
 * and still returns a player. The parameterized tables list the kinds of damage, each with the
 * report it must produce.
 */
#include "core/GameFixture.h"

#include "engine/io/FileIO.h"
#include "game/core/AssetsFolder.h"
#include "game/save/PlayerDataJson.h"
#include "game/save/SaveSystem.h"

#include <bit>
#include <cfloat>
#include <limits>
#include <cstring>
#include <filesystem>
#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <set>
#include <sys/stat.h>

namespace td::test {
namespace {

using Json = nlohmann::ordered_json;

// A failed read is reported with EXPECT because ASSERT cannot be used in a function that returns a
// value; the caller then goes on with empty text.
std::string Golden() {
    std::string text;
    EXPECT_TRUE(ReadFile(std::string(TD_SAVE_GOLDEN) + "/playerDM", text));
    return text;
}

// What the golden file holds, built field by field.
PlayerData GoldenPlayer() {
    // Must be changed together with the golden file, since the tests compare the two in both
    // directions.
    PlayerData d;
    d.DailyLoginData.BikeUnlocked = true;
    d.DailyLoginData.ArrowTurretUnlocked = true;
    d.ListCharacter = {{CharacterType::StickUgly, "StickUgly", true}, {CharacterType::StickBoxer, "Stick Boxer", false}};
    d.ListKit = {{KitType::C4, "C4", true}};
    d.ListTrap = {{TrapType::TNTs, "3 TNT", false}};
    d.listVehicle = {{"None", VehicleType::None, true, false}, {"Scoocter", VehicleType::Scoocter, true, false}};
    d.ListHighScore = {{3, 1500}, {0, 820}};
    d.AchievementInfo = {12, 1500, 31, 4, 9, 17, 2, 1, 2350, {}};
    d.ListAchievement = {{1, "Complete 10 dismounts", 500, 10, true, true, false}};
    d.ListMission = {{2, missionName::FlipTime, 3, 5, 300, "Do 5 flips", false, false}};
    d.ListMap = {{0, true}, {1, false}};
    // A negative balance is valid and must survive loading unchanged.
    d.coin = -40;
    d.TotalMissionComplete = 3;
    d.dailyMission = {250, 14, 5, 1, 3, 8, 10, 1, {}};
    d.ListMissionMap = {{1, "Reach 5000 scores", "Unlock map 3 + TNT", 1200, 5000, 2, false}};
    d.DailyLogin = 4;
    // One map holds two traps and a character, with fractions such as 0.38 and 33.3 that have no
    // exact binary form, so number formatting is tested too.
    d.ListMapEditor = {{0, "Long drop", 0,
                        {{TrapType::Cube, {0, -1.5f, 3.25f}, {0, 90, 0}, {3, 1, 4}, false},
                         {TrapType::Spin, {0, 0.38f, -18.552f}, {0, 0, 33.3f}, {1, 1, 1}, true},
                         {CharacterType::StickSanta, {0, 2, -1}, {0, 0, 0}, {1, 1, 1}}}}};
    d.ListMapPlayed = {0, 3};
    return d;
}

std::string SavedText() {
    std::string text;
    EXPECT_TRUE(ReadFile(SaveSystem::SavePath(), text));
    return text;
}

// Lists files in the save folder whose names begin with the prefix; rfind from position 0 can
// match only at the start. The folder has to exist, as the iterator throws otherwise, and the
// order of the result is not defined.
std::vector<std::string> AsideFiles() {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(std::filesystem::path(SaveSystem::SavePath()).parent_path()))
        if (e.path().filename().string().rfind("playerDM.corrupt-", 0) == 0) out.push_back(e.path().string());
    return out;
}

using SaveFileTest = GameTest;

TEST_F(SaveFileTest, GoldenFileLoadsAndSavesBackKeyForKey) {
    ASSERT_TRUE(WriteFileAtomic(SaveSystem::SavePath(), Golden()));
    LogCapture log;
    PlayerData loaded = SaveSystem::LoadPlayer();
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    EXPECT_EQ(loaded, GoldenPlayer());

    ASSERT_TRUE(SaveSystem::SavePlayer(loaded));
    // The parsed form is compared first because it shows a difference in content without regard to
    // spacing. The ordered JSON type keeps keys in file order, so two swapped keys would fail here
    // as well.
    EXPECT_EQ(Json::parse(SavedText()), Json::parse(Golden())) << "same keys, same order, same values";
    EXPECT_EQ(SavedText(), Golden()) << "and the same indented layout";
}

// Every float of every vector must come back to the bit.
TEST_F(SaveFileTest, BigSaveRoundTripsToTheBit) {
    // The fixed seed gives the same floats on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    auto anyFloat = [&] {
        for (;;) {
            // Random bits reach tiny, huge and negative zero values that a range of ordinary
            // numbers would miss. Infinities and NaN are drawn again, because the save replaces
            // them and they could not come back equal.
            float f = std::bit_cast<float>(uint32_t(rng()));
            if (std::isfinite(f)) return f;
        }
    };
    // The language does not fix the order in which the three arguments are drawn. That does no
    // harm, as the result is compared with this same object and not with stored numbers.
    auto anyVec = [&] { return Vec3(anyFloat(), anyFloat(), anyFloat()); };
    PlayerData big = GoldenPlayer();
    big.ListMapEditor.clear();
    for (int m = 0; m < 100; ++m) {
        std::vector<MapEditor::ObjectPos> objects;
        // 1 + o % 16 runs through the trap types 1 to 16 and leaves out 0; with the character
        // added after the loop each map has 100 objects.
        for (int o = 0; o < 99; ++o)
            objects.emplace_back(TrapType(1 + o % 16), anyVec(), anyVec(), anyVec(), o % 3 == 0);
        objects.emplace_back(CharacterType(1 + m % 8), anyVec(), anyVec(), anyVec());
        // The quotation marks need escaping in JSON and the accented letters take more than one
        // byte, so names are tested along with the numbers.
        big.ListMapEditor.emplace_back(m, "Map \"" + std::to_string(m) + "\" \u00e9\u00e8", m * 37, std::move(objects));
    }
    ASSERT_TRUE(SaveSystem::SavePlayer(big));
    PlayerData back = SaveSystem::LoadPlayer();
    ASSERT_EQ(back.ListMapEditor.size(), 100u);
    EXPECT_EQ(back, big);
    // Float equality treats 0 and -0 as the same, so the comparison above could miss a lost sign.
    // Comparing the raw 32 bits cannot.
    auto bits = [](const Vec3& v) {
        return std::array<uint32_t, 3>{std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y),
                                       std::bit_cast<uint32_t>(v.z)};
    };
    for (size_t m = 0; m < 100; ++m)
        for (size_t o = 0; o < 100; ++o) {
            const auto& a = big.ListMapEditor[m].listObject[o];
            const auto& b = back.ListMapEditor[m].listObject[o];
            // ASSERT ends the test at the first mismatch, where EXPECT could print up to 30000
            // failures.
            ASSERT_EQ(bits(a.pos), bits(b.pos));
            ASSERT_EQ(bits(a.rot), bits(b.rot));
            ASSERT_EQ(bits(a.scale), bits(b.scale));
        }
}

TEST_F(SaveFileTest, ShortestFloatTextIsWritten) {
    PlayerData d;
    d.ListMapEditor = {{0, "m", 0, {{TrapType::Ramp, {0.38f, -18.552f, 0.1f}, {}, {1, 1, 1}, false}}}};
    std::string text = PlayerDataToText(d);
    // Widened to double, 0.38f would print as 0.3799999952316284. The writer has to use the
    // shortest text that still reads back as the same float. The z value ends its object, so a
    // line break follows it instead of a comma.
    EXPECT_NE(text.find("\"x\": 0.38,"), std::string::npos);
    EXPECT_NE(text.find("\"y\": -18.552,"), std::string::npos);
    EXPECT_NE(text.find("\"z\": 0.1\n"), std::string::npos);
}

TEST_F(SaveFileTest, ABrokenNameIsSavedReplacedNotLost) {
    PlayerData d;
    d.coin = 70;
    // The byte 0xff cannot occur in UTF-8, and a strict JSON writer would refuse the text. One bad
    // name must not cost the player the whole save.
    d.ListMapEditor = {{0, std::string("bad \xff name"), 0, {}}};
    ASSERT_TRUE(SaveSystem::SavePlayer(d));
    PlayerData back = SaveSystem::LoadPlayer();
    EXPECT_EQ(back.coin, 70);
    // The three bytes are U+FFFD, the replacement character, in UTF-8; the rest of the name is
    // untouched.
    EXPECT_EQ(back.ListMapEditor.at(0).nameMap, "bad \xef\xbf\xbd name");
}

struct DamagedCase {
    const char* name;
    std::function<std::string(const std::string& golden)> make;
    const char* reason;  // part of the log line
    bool keepsTheRest;   // the sound records survive
};

// GoogleTest finds this function through the type's namespace and prints the name instead of the
// raw bytes of the struct.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

// The first four cases leave nothing to recover: half a file has no closing brace, and an array is
// valid JSON but holds no named fields. The last one stays valid JSON with a single bad value, so
// the other fields must survive.
const DamagedCase kDamaged[] = {
    {"Truncated", [](const std::string& g) { return g.substr(0, g.size() / 2); }, "not valid JSON", false},
    {"RandomBytes",
     [](const std::string&) {
         std::mt19937 rng(3);
         std::string bytes(4096, '\0');
         for (char& c : bytes) c = char(rng());
         return bytes;
     },
     "not valid JSON", false},
    {"Empty", [](const std::string&) { return std::string(); }, "empty", false},
    {"NotAnObject", [](const std::string&) { return std::string("[1, 2, 3]"); }, "not a JSON object", false},
    {"StringForInteger",
     [](const std::string& g) {
         std::string s = g;
         // The replaced text, from the opening quotation mark to the end of -40, is 11 characters
         // long. If the golden file's coin or spacing changes, find fails and replace throws.
         s.replace(s.find("\"coin\": -40"), 11, "\"coin\": \"forty\"");
         return s;
     },
     "coin: expected a 32-bit integer, found string", true},
};

class DamagedSaveTest : public GameTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedSaveTest, GameStartsAndTheFileIsKeptAside) {
    const DamagedCase& c = GetParam();
    std::string damaged = c.make(Golden());
    ASSERT_TRUE(WriteFileAtomic(SaveSystem::SavePath(), damaged));

    LogCapture log;
    // Starting the game loads the save, so the damaged file must be in place and the capture
    // running before this line.
    GameManager* gm = StartGame();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(GameManager::gameState, GameState::Menu);
    EXPECT_TRUE(log.Contains("save file " + SaveSystem::SavePath() + " is damaged"));
    EXPECT_TRUE(log.Contains(c.reason));

    std::vector<std::string> aside = AsideFiles();
    // ASSERT is needed because the lines below read aside[0]. A count of 1 also shows that the
    // file was set aside once and not again later in the start.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(log.Contains("kept as " + aside[0]));
    std::string kept;
    ASSERT_TRUE(ReadFile(aside[0], kept));
    EXPECT_EQ(kept, damaged) << "the damaged file is kept byte for byte";

    if (c.keepsTheRest) {
        // The unreadable coin falls back to 0, not to the golden -40, while the lists around it
        // are kept.
        EXPECT_EQ(gm->playerData.coin, 0);
        EXPECT_EQ(gm->playerData.ListCharacter, GoldenPlayer().ListCharacter);
        EXPECT_EQ(gm->playerData.ListMapEditor, GoldenPlayer().ListMapEditor);
        // What was recovered is the save now, so a crash cannot lose it.
        ASSERT_TRUE(FileExists(SaveSystem::SavePath()));
        EXPECT_EQ(SaveSystem::LoadPlayer().ListHighScore, GoldenPlayer().ListHighScore);
    } else {
        // Nothing could be recovered, so the game runs with a new player.
        EXPECT_EQ(gm->playerData.coin, 0);
        EXPECT_TRUE(gm->playerData.ListHighScore.empty());
        EXPECT_FALSE(FileExists(SaveSystem::SavePath())) << "nothing is written until the next save";
    }
}

// The case name becomes part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedSaveTest, ::testing::ValuesIn(kDamaged),
                         [](const auto& info) { return std::string(info.param.name); });

// One damaged spot in a sound file: what is read back and what is reported.
struct ReadCase {
    const char* name;
    // Edits the parsed golden file in place. The result is still valid JSON, so these cases test
    // the reading of fields and not the parser.
    std::function<void(Json&)> damage;
    std::function<void(PlayerData&)> expect;  // applied to the golden player
    // The exact reports in the order they are made; an empty list means the change must pass
    // without a word.
    std::vector<std::string> problems;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// Builds a new object because a key cannot be renamed in place. The renamed entry keeps its
// position and value, so the name is the only damage.
Json RenameKey(const Json& object, const std::string& from, const std::string& to) {
    Json out = Json::object();
    for (auto it = object.begin(); it != object.end(); ++it) out[it.key() == from ? to : it.key()] = it.value();
    return out;
}

// The cases follow one rule: lose the smallest part possible. A bad value resets its field to the
// default, so 3000000000, above the limit of 2147483647, becomes 0. A list row is dropped only if
// it is no object or its identifying value is unreadable, none or already taken, and the drop gets
// its own report. In WrongTypeInARowKeepsTheRow nothing changes because the golden IsUnlock is
// false already.
const ReadCase kReads[] = {
    {"FlippedBitInAKeyName",  // 'o' 0x6f -> 'n' 0x6e
     [](Json& j) { j = RenameKey(j, "coin", "cnin"); }, [](PlayerData&) {},
     {"coin: missing; read from \"cnin\""}},
    {"FlippedBitInANestedKeyName",
     [](Json& j) { j["ListMapEditor"][0] = RenameKey(j["ListMapEditor"][0], "bestScore", "bestScorm"); },
     [](PlayerData&) {}, {"ListMapEditor[0].bestScore: missing; read from \"bestScorm\""}},
    {"FlippedBitInTheKeyNamingARow",
     [](Json& j) { j["ListCharacter"][1] = RenameKey(j["ListCharacter"][1], "characterType", "characterTyqe"); },
     [](PlayerData&) {}, {"ListCharacter[1].characterType: missing; read from \"characterTyqe\""}},
    {"MissingKey", [](Json& j) { j.erase("DailyLogin"); }, [](PlayerData& d) { d.DailyLogin = 0; },
     {"DailyLogin: missing"}},
    {"MissingKeyTwoLookAlikesAreNotGuessed",
     [](Json& j) {
         // The value -40 now sits under one similar key and 5 under another. With two candidates
         // neither is taken, and coin becomes 0.
         j = RenameKey(j, "coin", "coiN");
         j["coiM"] = 5;
     },
     [](PlayerData& d) { d.coin = 0; }, {"coin: missing"}},
    {"UnknownKeysAreSkipped", [](Json& j) { j["Future"] = {{"a", {1}}}; }, [](PlayerData&) {}, {}},
    {"WrongTypeResetsOnlyTheField",
     [](Json& j) { j["ListMapEditor"][0]["bestScore"] = "high"; },
     [](PlayerData& d) { d.ListMapEditor[0].bestScore = 0; },
     {"ListMapEditor[0].bestScore: expected a 32-bit integer, found string"}},
    {"WrongTypeInARowKeepsTheRow",
     [](Json& j) { j["ListCharacter"][1]["IsUnlock"] = "yes"; }, [](PlayerData&) {},
     {"ListCharacter[1].IsUnlock: expected true or false, found string"}},
    {"IntegerOutOfRange", [](Json& j) { j["AchievementInfo"]["BestScore"] = 3000000000LL; },
     [](PlayerData& d) { d.AchievementInfo.BestScore = 0; },
     {"AchievementInfo.BestScore: expected a 32-bit integer, found an integer out of range"}},
    {"FloatBeyondFloatRange", [](Json& j) { j["ListMapEditor"][0]["listObject"][1]["pos"]["y"] = 1e308; },
     [](PlayerData& d) { d.ListMapEditor[0].listObject[1].pos.y = 0; },
     {"ListMapEditor[0].listObject[1].pos.y: expected a number, found a number out of float range"}},
    {"NullFloat", [](Json& j) { j["ListMapEditor"][0]["listObject"][1]["pos"]["y"] = nullptr; },
     [](PlayerData& d) { d.ListMapEditor[0].listObject[1].pos.y = 0; },
     {"ListMapEditor[0].listObject[1].pos.y: expected a number, found null"}},
    {"EnumOutOfRange", [](Json& j) { j["ListMapEditor"][0]["listObject"][0]["trapName"] = 74; },
     [](PlayerData& d) { d.ListMapEditor[0].listObject[0].trapName = TrapType::None; },
     {"ListMapEditor[0].listObject[0].trapName: expected a 32-bit integer, found a value out of range"}},
    {"UnreadableTypeDropsTheRow", [](Json& j) { j["ListCharacter"][1]["characterType"] = "boxer"; },
     [](PlayerData& d) { d.ListCharacter.pop_back(); },
     {"ListCharacter[1].characterType: expected a 32-bit integer, found string", "ListCharacter[1]: dropped"}},
    {"NoneRowIsDropped", [](Json& j) { j["ListCharacter"][1]["characterType"] = 0; },
     [](PlayerData& d) { d.ListCharacter.pop_back(); }, {"ListCharacter[1]: dropped"}},
    {"SecondRowOfATypeIsDropped", [](Json& j) { j["ListCharacter"][1]["characterType"] = 2; },
     [](PlayerData& d) { d.ListCharacter.pop_back(); },
     {"ListCharacter[1]: characterType 2 is listed already", "ListCharacter[1]: dropped"}},
    {"NotAnObjectInAListIsDropped", [](Json& j) { j["ListMission"][0] = 7; },
     [](PlayerData& d) { d.ListMission.clear(); },
     {"ListMission[0]: expected an object, found number", "ListMission[0]: dropped"}},
    {"CustomMapWithATakenSerialIsRenumbered",
     [](Json& j) { j["ListMapEditor"].push_back(j["ListMapEditor"][0]); },
     [](PlayerData& d) {
         // The copied map repeats number 0. It is kept and given the free number 1, because
         // dropping it would lose a map the player built.
         d.ListMapEditor.push_back(d.ListMapEditor[0]);
         d.ListMapEditor[1].stt = 1;
     },
     {"ListMapEditor[1]: stt 0 is listed already", "ListMapEditor: a record without a usable stt is now number 1"}},
    {"RepeatedMapPlayedIsDropped", [](Json& j) { j["ListMapPlayed"].push_back(3); }, [](PlayerData&) {},
     {"ListMapPlayed[2]: map 3 is listed already", "ListMapPlayed[2]: dropped"}},
};

class ReadSaveTest : public GameTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadSaveTest, EveryReadableValueIsKeptAndTheRestReported) {
    const ReadCase& c = GetParam();
    // Each case damages its own fresh parse of the golden file, so the cases do not influence one
    // another.
    Json j = Json::parse(Golden());
    c.damage(j);
    std::vector<std::string> problems;
    PlayerData d;
    // The return value is true in these cases even when problems were found. They are collected in
    // the list, so no log is needed here.
    ASSERT_TRUE(PlayerDataFromJson(j, d, problems));
    PlayerData expected = GoldenPlayer();
    c.expect(expected);
    EXPECT_EQ(d, expected);
    // Comparing whole lists also catches a surplus report or a different order.
    EXPECT_EQ(problems, c.problems);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadSaveTest, ::testing::ValuesIn(kReads),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFileTest, NonFiniteFloatsAreNeverWritten) {
    PlayerData d;
    float inf = std::numeric_limits<float>::infinity();
    // JSON has no notation for infinity or NaN. The writer puts the largest finite float in place
    // of an infinity, keeping its sign, and 0 in place of NaN.
    d.ListMapEditor = {{0, "m", 0, {{TrapType::Ramp, {inf, -inf, std::nanf("")}, {}, {1, 1, 1}, false}}}};
    ASSERT_TRUE(SaveSystem::SavePlayer(d));
    LogCapture log;
    PlayerData back = SaveSystem::LoadPlayer();
    EXPECT_TRUE(log.Lines().empty()) << "what the game writes, it reads";
    EXPECT_EQ(back.ListMapEditor.at(0).listObject.at(0).pos, Vec3(FLT_MAX, -FLT_MAX, 0.0f));
}

// Something other than a readable save file where the save should be.
struct OddFileCase {
    const char* name;
    // Puts the odd thing at the save path. It returns nothing, which lets the lambdas use ASSERT
    // inside.
    std::function<void(const std::string& save)> make;
    const char* reason;  // part of the log line
    bool setAside;       // moved out of the way, so the next save can be written
};

void PrintTo(const OddFileCase& c, std::ostream* os) { *os << c.name; }

// Nested(2) gives {"coin": [[]]}: valid JSON whose only peculiarity is its depth.
std::string Nested(int depth) { return "{\"coin\": " + std::string(size_t(depth), '[') + std::string(size_t(depth), ']') + "}"; }

// What stands at the path must be examined before it is read: opening a FIFO waits for a writer,
// and /dev/zero has no end, so a plain read would hang the start of the game.
const OddFileCase kOddFiles[] = {
    {"Fifo", [](const std::string& save) { ASSERT_EQ(::mkfifo(save.c_str(), 0644), 0); }, "it is a FIFO, not a file", true},
    {"LinkToDevZero", [](const std::string& save) { std::filesystem::create_symlink("/dev/zero", save); },
     "it is a device, not a file", true},
    {"Folder", [](const std::string& save) { std::filesystem::create_directories(save + "/x"); },
     "it is a folder, not a file", true},
    {"TooLarge",
     [](const std::string& save) {
         ASSERT_TRUE(WriteFileAtomic(save, "{}"));
         // 65 << 20 bytes are 65 MiB, enough to exceed the limit, so the refusal has to rest on
         // the size and not on the content.
         std::filesystem::resize_file(save, uintmax_t(65) << 20);  // sparse: quick to make
     },
     "it is larger than", true},
    {"NestedTooDeep", [](const std::string& save) { ASSERT_TRUE(WriteFileAtomic(save, Nested(100000))); },
     "it is nested deeper than 64 levels", true},
    {"SaveFolderIsAFile",
     [](const std::string& save) {
         // The folder is replaced by a file of the same name, so the save path cannot be reached
         // at all. There is nothing to move aside and the next save cannot succeed either, hence
         // false below.
         std::filesystem::path folder = std::filesystem::path(save).parent_path();
         std::filesystem::remove_all(folder);
         ASSERT_TRUE(WriteFileAtomic(folder.string(), "not a folder"));
     },
     "cannot be reached (Not a directory)", false},
};

class OddSaveFileTest : public GameTest, public ::testing::WithParamInterface<OddFileCase> {};

TEST_P(OddSaveFileTest, IsReportedAsWhatItIsAndNeverBlocksTheStart) {
    const OddFileCase& c = GetParam();
    std::string save = SaveSystem::SavePath();
    // Creating a FIFO or a link does not create the folder above it, so that has to exist first.
    MakeDirs(std::filesystem::path(save).parent_path().string());
    c.make(save);
    LogCapture log;
    EXPECT_EQ(SaveSystem::LoadPlayer(), PlayerData());
    // The first log line helps to explain a failure; the test for an empty log guards front(),
    // which needs an element.
    EXPECT_TRUE(log.Contains(c.reason)) << (log.Lines().empty() ? "" : log.Lines().front().text);
    EXPECT_EQ(log.Count("Save file not found"), 0);
    // Unlike a missing save on a first start, this is a fault the player should hear of.
    const auto& lines = log.Lines();
    // Contains does not look at the level, so this asks for a single line that has both the reason
    // and the Error level.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) {
        return l.level == LogLevel::Error && l.text.find(c.reason) != std::string::npos;
    }));
    // Where the save folder itself is a file, listing it would throw and saving cannot work, so
    // the remaining checks do not apply.
    if (!c.setAside) return;
    EXPECT_EQ(AsideFiles().size(), 1u);
    PlayerData d;
    d.coin = 12;
    // With the odd thing moved away, the normal path must be free for an ordinary save and load.
    ASSERT_TRUE(SaveSystem::SavePlayer(d));
    EXPECT_EQ(SaveSystem::LoadPlayer(), d);
}

INSTANTIATE_TEST_SUITE_P(Cases, OddSaveFileTest, ::testing::ValuesIn(kOddFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFileTest, BuiltInCustomMapsNestedTooDeepAreRefused) {
    LogCapture log;
    // LoadEditorMap takes text instead of a path, so the depth limit has to hold for it as well as
    // for the player's file.
    EXPECT_TRUE(SaveSystem::LoadEditorMap(Nested(100000)).ListMapEditor.empty());
    EXPECT_TRUE(log.Contains("nested deeper than 64 levels"));
}

TEST_F(SaveFileTest, ALinkedSaveStaysLinked) {
    std::string save = SaveSystem::SavePath();
    // The real file lies in a folder beside the save folder, so replacing it needs a path
    // different from the link's.
    std::string real = std::filesystem::path(save).parent_path().parent_path().string() + "/elsewhere/playerDM";
    ASSERT_TRUE(WriteFileAtomic(real, Golden()));
    MakeDirs(std::filesystem::path(save).parent_path().string());
    std::filesystem::create_symlink(real, save);
    PlayerData d = SaveSystem::LoadPlayer();
    d.coin = 77;
    ASSERT_TRUE(SaveSystem::SavePlayer(d));
    // is_symlink looks at the link itself. A rename onto the save path would have put a plain file
    // there and left the old data at the target, so the writer has to follow the link first.
    EXPECT_TRUE(std::filesystem::is_symlink(save));
    std::string text;
    ASSERT_TRUE(ReadFile(real, text));
    EXPECT_EQ(text, PlayerDataToText(d));
}

TEST_F(SaveFileTest, AFolderAtTheOldTemporaryNameDoesNotBlockSaving) {
    // A folder that is not empty can be neither opened for writing nor replaced by a file, so
    // saving must not depend on this name being free.
    std::filesystem::create_directories(SaveSystem::SavePath() + ".tmp/x");
    PlayerData d;
    d.coin = 5;
    ASSERT_TRUE(SaveSystem::SavePlayer(d));
    EXPECT_EQ(SaveSystem::LoadPlayer(), d);
}

TEST_F(SaveFileTest, ACrashBeforeTheRenameLeavesTheOldSave) {
    PlayerData old = GoldenPlayer();
    ASSERT_TRUE(SaveSystem::SavePlayer(old));
    PlayerData changed = old;
    changed.coin = 99999;
    changed.ListMapEditor.clear();
    // The switch makes the write stop once the new data is in the temporary file but has not yet
    // taken the save's place.
    SetCrashBeforeRenameForTest(true);
    LogCapture log;
    bool saved = SaveSystem::SavePlayer(changed);
    // Switched off before the checks, because it applies to the whole process and would make later
    // saves fail too.
    SetCrashBeforeRenameForTest(false);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(log.Contains("previous save is kept"));
    EXPECT_EQ(SaveSystem::LoadPlayer(), old);
}

TEST_F(SaveFileTest, MissingFileIsAnInfoLineAndGivesANewPlayer) {
    LogCapture log;
    EXPECT_EQ(SaveSystem::LoadPlayer(), PlayerData());
    // Exactly one line is expected, naming the path that was tried.
    EXPECT_EQ(log.Count("Save file not found in " + SaveSystem::SavePath()), 1);
    // A first start is normal: no warning or error on the way.
    for (const LogLine& line : log.Lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
}

TEST_F(SaveFileTest, BuiltInCustomMapsAreWellFormed) {
    std::string text;
    ASSERT_TRUE(ReadFile(AssetsFolder::File("custommaps/mapeditorMap.json"), text));
    LogCapture log;
    PlayerData maps = SaveSystem::LoadEditorMap(text);
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_GE(maps.ListMapEditor.size(), 3u);
    ASSERT_LE(maps.ListMapEditor.size(), 5u);
    std::set<int> serials;
    for (const MapEditor& map : maps.ListMapEditor) {
        // insert returns false in second when the number is already in the set, which is how a
        // duplicate is found.
        EXPECT_TRUE(serials.insert(map.stt).second) << "serial numbers are unique";
        EXPECT_FALSE(map.nameMap.empty());
        // Four objects mean at least three traps and the character. ASSERT also protects the call
        // to back() below, which needs an element.
        ASSERT_GE(map.listObject.size(), 4u) << map.nameMap;
        const auto& character = map.listObject.back();
        EXPECT_NE(character.CharacterName, CharacterType::None) << map.nameMap << ": the character comes last";
        EXPECT_EQ(character.trapName, TrapType::None);
        // The last object is the character, so the loop stops before it. Writing i + 1 < size()
        // avoids size() - 1, which would wrap to a huge number for an empty list.
        for (size_t i = 0; i + 1 < map.listObject.size(); ++i) {
            const auto& trap = map.listObject[i];
            EXPECT_EQ(trap.CharacterName, CharacterType::None);
            // Editor traps only: the editor cannot place a brick wall.
            EXPECT_TRUE(trap.trapName != TrapType::None && trap.trapName != TrapType::BrickWall) << map.nameMap;
            EXPECT_EQ(trap.pos.x, 0.0f) << "every object stands on the editor's plane";
        }
    }
}

} // namespace
} // namespace td::test
