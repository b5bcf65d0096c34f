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
    for (int t = 0; t < 17; ++t) EXPECT_NE(ragdoll->Find(BodyType(t)), nullptr) << BodyTypeName(BodyType(t));
    const auto* looks = LoadedCharacterDefs();
    ASSERT_NE(looks, nullptr);
    EXPECT_EQ(looks->size(), 9u);
    auto poses = LoadedPoseSet();
    ASSERT_NE(poses, nullptr);
    for (const char* name : {"standing", "standing1", "CrouchPose", "fatPose4", "normalPose1", "normalPose2", "normalPose3"})
        EXPECT_NE(poses->Find(name), nullptr) << name;
}

const char* kRoot = R"({"type": "Pelvis", "name": "Hips", "position": [0, 1, 0], "shape": "box", "size": [0.3, 0.2, 0.2], "mass": 10})";

std::string Ragdoll(const std::string& second) { return std::string(R"({"parts": [)") + kRoot + "," + second + "]}"; }

TEST(TablesTest, BadRagdollTablesAreRefusedWithTheReason) {
    const std::string joint = R"("joint": {"axis": [1, 0, 0], "swingAxis": [0, 0, 1], "twist": [-20, 20], "swing1": 10, "swing2": 10, "breakForce": 100, "breakTorque": 100})";
    auto part = [&](const std::string& fields) {
        return R"({"type": "Chest", "name": "Chest", "parent": "Hips", "position": [0, 0.2, 0], "shape": "box", "size": [0.3, 0.2, 0.2], )" +
               fields + "}";
    };
    struct Case {
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"not json", "not a JSON object"},
        {Ragdoll(part(R"("mass": 8, )" + joint)), ""},  // control: valid
        {Ragdoll(part(R"("mass": 1, )" + joint)), "more than 1:4"},
        {Ragdoll(part(R"("mass": 8)")), "missing \"joint\""},
        {Ragdoll(part(R"("mass": -2, )" + joint)), "mass must be positive"},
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
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto def = ParseRagdollDef(c.text, "test.json");
        if (!*c.reason) {
            EXPECT_TRUE(def.has_value()) << c.text;
            continue;
        }
        EXPECT_FALSE(def.has_value()) << c.text;
        ASSERT_EQ(log.Lines().size(), 1u) << c.text;
        EXPECT_NE(log.Lines()[0].text.find(c.reason), std::string::npos) << log.Lines()[0].text;
        EXPECT_EQ(log.Lines()[0].text.rfind("test.json: ", 0), 0u) << log.Lines()[0].text;
    }
}

TEST(TablesTest, CharacterTableNeedsEveryCharacterOnce) {
    auto entry = [](const char* type, const char* extra = "") {
        return std::string(R"({"type": ")") + type + R"(", "maxPower": 20, )" + extra +
               R"("colors": {"skin": [1, 2, 3], "shirt": [1, 2, 3], "pants": [1, 2, 3], "shoes": [1, 2, 3]}})";
    };
    const char* all[] = {"Stickman", "StickUgly", "StickBoxer", "StickPolice", "StickFBI",
                         "StickPirate", "StickSanta", "StickAthlete", "Ironman"};
    auto table = [&](int skip, const std::string& replaceFirst) {
        std::string s = R"({"characters": [)";
        for (int i = 0; i < 9; ++i) {
            if (i == skip) continue;
            if (s.back() != '[') s += ",";
            s += i == 0 && !replaceFirst.empty() ? replaceFirst : entry(all[i]);
        }
        return s + "]}";
    };
    struct Case {
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {table(-1, ""), ""},
        {table(4, ""), "no entry for StickFBI"},
        {table(-1, entry("StickUgly")), "listed twice"},
        {table(-1, entry("Batman")), "unknown character type"},
        {table(-1, entry("Stickman", R"("build": {"body": 5}, )")), "0.5..2"},
        {table(-1, entry("Stickman", R"("longSleeves": "yes", )")), "longSleeves"},
        {table(-1, R"({"type": "Stickman", "maxPower": 0, "colors": {}})"), "maxPower"},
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

TEST(TablesTest, PoseStatesNeedAPositiveLengthAndThreeNumbers) {
    EXPECT_TRUE(ParsePoseSet(R"({"states": {"a": {"length": 1, "rotations": {"Bone": [1, 2, 3]}}}})", "p").has_value());
    LogCapture log;
    EXPECT_FALSE(ParsePoseSet(R"({"states": {"a": {"length": 0}}})", "p").has_value());
    EXPECT_FALSE(ParsePoseSet(R"({"states": {"a": {"length": 1, "rotations": {"Bone": [1, 2]}}}})", "p").has_value());
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].text.find("length must be positive"), std::string::npos);
    EXPECT_NE(log.Lines()[1].text.find("bone \"Bone\""), std::string::npos);
}

} // namespace

} // namespace td::test
