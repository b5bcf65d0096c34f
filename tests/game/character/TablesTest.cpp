// The tuning tables: the shipped ones load, bad ones are refused with a reason.
#include "content/characters/CharacterDefs.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace td::test {

namespace {

TEST(TablesTest, ShippedTablesLoad) {
    const RagdollDef* ragdoll = LoadedRagdollDef();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_EQ(ragdoll->parts.size(), 17u);
    EXPECT_EQ(ragdoll->parts.front().name, "mixamorig:Hips");
    EXPECT_EQ(ragdoll->layer, 9);
    // Seventeen parts and seventeen types that are all found: no type is missing, and so none is
    // doubled either. The cast relies on BodyType running from 0 to 16 without gaps.
    for (int t = 0; t < 17; ++t) EXPECT_NE(ragdoll->Find(BodyType(t)), nullptr) << BodyTypeName(BodyType(t));
    const auto* looks = LoadedCharacterDefs();
    ASSERT_NE(looks, nullptr);
    EXPECT_EQ(looks->size(), 9u);
    auto poses = LoadedPoseSet();
    ASSERT_NE(poses, nullptr);
    for (const char* name : {"standing", "standing1", "CrouchPose", "fatPose4", "normalPose1", "normalPose2", "normalPose3"})
        EXPECT_NE(poses->Find(name), nullptr) << name;
}

// The one valid part without a parent or a joint, with a mass of 10. Second parts hang from it by
// its name, Hips, and have their mass compared with its own.
const char* kRoot = R"({"type": "Pelvis", "name": "Hips", "position": [0, 1, 0], "shape": "box", "size": [0.3, 0.2, 0.2], "mass": 10})";

std::string Ragdoll(const std::string& second) { return std::string(R"({"parts": [)") + kRoot + "," + second + "]}"; }

TEST(TablesTest, BadRagdollTablesAreRefusedWithTheReason) {
    // A fragment without outer braces, so it can be appended after other fields of a part.
    const std::string joint = R"("joint": {"axis": [1, 0, 0], "swingAxis": [0, 0, 1], "twist": [-20, 20], "swing1": 10, "swing2": 10, "breakForce": 100, "breakTorque": 100})";
    // Opens a Chest part with a valid type, parent, place and box. The fields passed in supply the
    // mass and the joint and must not end in a comma, since the closing brace follows.
    auto part = [&](const std::string& fields) {
        return R"({"type": "Chest", "name": "Chest", "parent": "Hips", "position": [0, 0.2, 0], "shape": "box", "size": [0.3, 0.2, 0.2], )" +
               fields + "}";
    };
    // An empty reason means that the table must be accepted; otherwise reason is a piece of the
    // expected log message.
    struct Case {
        std::string text;
        const char* reason;
    };
    // Masses are held against the root's 10: 1 is a ratio of 1:10 and refused, 8 is 1:1.25 and
    // passes. A swing axis of [2, 0, 0] is parallel to [1, 0, 0] whatever its length. 1e39 is
    // beyond a float's largest value, about 3.4e38. The layer 4294967305 is 2^32 + 9: cut to 32
    // bits it would become a valid 9, so the range has to be checked before narrowing.
    const Case cases[] = {
        {"not json", "not a JSON object"},
        {Ragdoll(part(R"("mass": 8, )" + joint)), ""},  // control: valid
        {Ragdoll(part(R"("mass": 1, )" + joint)), "more than 1:4"},
        {Ragdoll(part(R"("mass": 8)")), "missing \"joint\""},
        {Ragdoll(part(R"("mass": -2, )" + joint)), "part \"Chest\": \"mass\" must be from 0.01 to 500"},
        {Ragdoll(part(R"("mass": 8, "joint": {"axis": [1, 0, 0], "swingAxis": [0, 0, 1], "twist": [30, 20], "swing1": 10, "swing2": 10, "breakForce": 100, "breakTorque": 100})")),
         "twist low above twist high"},
        {Ragdoll(part(R"("mass": 8, "joint": {"axis": [1, 0, 0], "swingAxis": [2, 0, 0], "twist": [-20, 20], "swing1": 10, "swing2": 10, "breakForce": 100, "breakTorque": 100})")),
         "parallel"},
        {Ragdoll(R"({"type": "Elbow", "name": "X", "parent": "Hips", "position": [0, 0, 0], "shape": "box", "size": [1, 1, 1], "mass": 8})"),
         "unknown body type \"Elbow\""},
        {Ragdoll(R"({"type": "Chest", "name": "X", "parent": "Nowhere", "position": [0, 0, 0], "shape": "box", "size": [1, 1, 1], "mass": 8, )" + joint + "}"),
         "parent \"Nowhere\""},
        {Ragdoll(R"({"type": "Chest", "name": "X", "position": [0, 0, 0], "shape": "box", "size": [1, 1, 1], "mass": 8})"),
         "a second root"},
        {Ragdoll(part(R"("mass": "8", )" + joint)), "\"mass\" is not a number"},
        // Every number has a range a character can be built from; doubles beyond a float's
        // reach arrive as infinities and are refused alike.
        {Ragdoll(R"({"type": "Chest", "name": "Chest", "parent": "Hips", "position": [0, 1e30, 0], "shape": "box", "size": [0.3, 0.2, 0.2], "mass": 8, )" + joint + "}"),
         "part \"Chest\": \"position\" must be three numbers from -3 to 3"},
        {Ragdoll(R"({"type": "Chest", "name": "Chest", "parent": "Hips", "position": [0, 0.2, 0], "shape": "box", "size": [0.3, 5, 0.2], "mass": 8, )" + joint + "}"),
         "part \"Chest\": \"size\" must be three numbers from 0.005 to 2"},
        {Ragdoll(R"({"type": "Chest", "name": "Chest", "parent": "Hips", "position": [0, 0.2, 0], "shape": "capsule", "radius": 0, "height": 1, "mass": 8, )" + joint + "}"),
         "part \"Chest\": \"radius\" must be from 0.005 to 1"},
        {Ragdoll(R"({"type": "Chest", "name": "Chest", "parent": "Hips", "position": [0, 0.2, 0], "shape": "box", "size": [0.3, 0.2, 0.2], "center": [0, -9, 0], "mass": 8, )" + joint + "}"),
         "part \"Chest\": \"center\" must be three numbers from -3 to 3"},
        {Ragdoll(part(R"("mass": 1e9, )" + joint)), "\"mass\" must be from 0.01 to 500"},
        {Ragdoll(part(R"("mass": 8, "joint": {"axis": [1, 0, 0], "swingAxis": [0, 0, 1], "twist": [-200, 20], "swing1": 10, "swing2": 10, "breakForce": 100, "breakTorque": 100})")),
         "\"twist\" must be two numbers from -180 to 180"},
        {Ragdoll(part(R"("mass": 8, "joint": {"axis": [1, 0, 0], "swingAxis": [0, 0, 1], "twist": [-20, 1e39], "swing1": 10, "swing2": 10, "breakForce": 100, "breakTorque": 100})")),
         "\"twist\" must be two numbers from -180 to 180"},
        {Ragdoll(part(R"("mass": 8, "joint": {"axis": [1, 0, 0], "swingAxis": [0, 0, 1], "twist": [-20, 20], "swing1": -1, "swing2": 10, "breakForce": 100, "breakTorque": 100})")),
         "\"swing1\" must be from 0 to 180"},
        {Ragdoll(part(R"("mass": 8, "joint": {"axis": [1, 0, 0], "swingAxis": [0, 0, 1], "twist": [-20, 20], "swing1": 10, "swing2": 10, "breakForce": -5, "breakTorque": 100})")),
         "\"breakForce\" must be from 0 to 1e+07"},
        {Ragdoll(part(R"("mass": 8, "joint": {"axis": [1, 0, 0], "swingAxis": [0, 0, 1], "twist": [-20, 20], "swing1": 10, "swing2": 10, "breakForce": 100, "breakTorque": 1e39})")),
         "\"breakTorque\" is not finite"},
        {Ragdoll(part(R"("mass": 8, "joint": {"axis": [1e30, 0, 0], "swingAxis": [0, 0, 1], "twist": [-20, 20], "swing1": 10, "swing2": 10, "breakForce": 100, "breakTorque": 100})")),
         "\"axis\" must be three numbers from -10 to 10"},
        {R"({"layer": 4294967305, "parts": [)" + std::string(kRoot) + "]}", "layer: outside 0..31"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto def = ParseRagdollDef(c.text, "test.json");
        if (!*c.reason) {
            EXPECT_TRUE(def.has_value()) << c.text;
            continue;
        }
        EXPECT_FALSE(def.has_value()) << c.text;
        // Exactly one line: the parser gives up at the first fault. ASSERT is needed because
        // Lines()[0] is read next; a failure here ends the whole test and leaves the remaining
        // cases unchecked.
        ASSERT_EQ(log.Lines().size(), 1u) << c.text;
        EXPECT_NE(log.Lines()[0].text.find(c.reason), std::string::npos) << log.Lines()[0].text;
        EXPECT_EQ(log.Lines()[0].text.rfind("test.json: ", 0), 0u) << log.Lines()[0].text;
    }
}

TEST(TablesTest, CharacterTableNeedsEveryCharacterOnce) {
    // The extra text lands between maxPower and colors, so when it isn't empty it must bring its
    // own trailing comma.
    auto entry = [](const char* type, const char* extra = "") {
        return std::string(R"({"type": ")") + type + R"(", "maxPower": 20, )" + extra +
               R"("colors": {"skin": [1, 2, 3], "shirt": [1, 2, 3], "pants": [1, 2, 3], "shoes": [1, 2, 3]}})";
    };
    // The order fixes the positions that table() uses: a skip of 4 leaves out StickFBI, and a
    // replacement takes Stickman's place at 0.
    const char* all[] = {"Stickman", "StickUgly", "StickBoxer", "StickPolice", "StickFBI",
                         "StickPirate", "StickSanta", "StickAthlete", "Ironman"};
    // Builds the table of nine, leaving out the entry at position skip and putting replaceFirst,
    // when it isn't empty, in place of the first. A skip of -1 matches no position, so nothing is
    // left out.
    auto table = [&](int skip, const std::string& replaceFirst) {
        std::string s = R"({"characters": [)";
        for (int i = 0; i < 9; ++i) {
            if (i == skip) continue;
            // A comma goes in unless the list has just been opened; testing the text rather than i
            // stays right even when entry 0 is skipped.
            if (s.back() != '[') s += ",";
            s += i == 0 && !replaceFirst.empty() ? replaceFirst : entry(all[i]);
        }
        return s + "]}";
    };
    struct Case {
        std::string text;
        const char* reason;
    };
    // A second StickUgly in the first place also means that Stickman is missing, but the duplicate
    // is what gets reported. In the maxPower cases colors is empty, yet the power is named, so it
    // is checked first. 4294967297 is 2^32 + 1 and would shrink to 1 if cut to 32 bits before the
    // range check.
    const Case cases[] = {
        {table(-1, ""), ""},
        {table(4, ""), "no entry for StickFBI"},
        {table(-1, entry("StickUgly")), "listed twice"},
        {table(-1, entry("Batman")), "unknown character type"},
        {table(-1, entry("Stickman", R"("build": {"body": 5}, )")), "0.5..2"},
        {table(-1, entry("Stickman", R"("longSleeves": "yes", )")), "longSleeves"},
        {table(-1, R"({"type": "Stickman", "maxPower": 0, "colors": {}})"), "maxPower"},
        {table(-1, R"({"type": "Stickman", "maxPower": 4294967297, "colors": {}})"), "maxPower"},
        {table(-1, entry("Stickman", R"("build": {"head": 1e39}, )")), "\"head\" is not finite"},
        {table(-1, entry("Stickman", R"("build": {"belly": -1}, )")), "\"belly\" must lie in 0..1"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto defs = ParseCharacterDefs(c.text, "chars.json");
        if (!*c.reason) {
            ASSERT_TRUE(defs.has_value());
            EXPECT_EQ(defs->size(), 9u);
            continue;
        }
        EXPECT_FALSE(defs.has_value()) << c.reason;
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find(c.reason), std::string::npos) << log.Lines()[0].text;
    }
}

TEST(TablesTest, BadPoseStatesAreRefusedWithTheStateAndBone) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // The length has to be above 0, so 0 itself is refused, while 1e39 is turned away as not
    // finite. A rotation of 1e20 still fits a float and so gets the range message instead, just as
    // the offset of -50 does.
    const Case cases[] = {
        {R"({"states": {"a": {"length": 1, "rotations": {"Bone": [1, 2, 3]}, "offsets": {"Bone": [0, 0.1, 0]}}}})", ""},
        {R"({"states": {"a": {"length": 0}}})", "state \"a\": \"length\" must be above 0 and at most 60"},
        {R"({"states": {"a": {"length": 1e39}}})", "state \"a\": \"length\" is not finite"},
        {R"({"states": {"a": {"length": 1, "rotations": {"Bone": [1, 2]}}}})", "state \"a\" bone \"Bone\": \"rotations\" is not three numbers"},
        {R"({"states": {"a": {"length": 1, "rotations": {"Bone": [0, 1e20, 0]}}}})",
         "state \"a\" bone \"Bone\": \"rotations\" must be three numbers from -360 to 360"},
        {R"({"states": {"a": {"length": 1, "offsets": {"Hips": [0, -50, 0]}}}})",
         "state \"a\" bone \"Hips\": \"offsets\" must be three numbers from -2 to 2"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto set = ParsePoseSet(c.text, "p.json");
        if (!*c.reason) {
            EXPECT_TRUE(set.has_value()) << c.text;
            continue;
        }
        EXPECT_FALSE(set.has_value()) << c.text;
        ASSERT_EQ(log.Lines().size(), 1u) << c.text;
        // Compared whole, where the ragdoll and character tests look for a piece of the message:
        // the state, the bone and the wording all have to match, so a reworded message needs a
        // change here as well.
        EXPECT_EQ(log.Lines()[0].text, std::string("p.json: ") + c.reason);
    }
}

} // namespace

} // namespace td::test
