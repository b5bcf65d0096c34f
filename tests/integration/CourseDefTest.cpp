// The course files: the three built-in courses load, and a bad file is refused with the field
// it got wrong.
#include "content/courses/CourseDef.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace td::test {
namespace {

TEST(CourseDefTest, TheBuiltInCoursesLoadWithTheirNamesAndTrapSpots) {
    const char* names[] = {"1.Simple stair", "2.Slide down", "3.Saw Hole"};
    for (int map = 0; map < 3; ++map) {
        CourseDef def;
        ASSERT_TRUE(LoadCourseDef(map, def)) << map;
        EXPECT_EQ(def.name, names[map]);
        EXPECT_EQ(def.map, map);
        EXPECT_GE(def.trapSpots.size(), 3u);
        EXPECT_GE(def.dollyTrack.size(), 2u);
        bool ground = false;
        for (const CoursePiece& p : def.pieces) ground |= p.layer == 14;
        EXPECT_TRUE(ground) << "ground that raises dust";
    }
}

TEST(CourseDefTest, ABadFileNamesWhatIsWrong) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"[1, 2]", "not a JSON object"},
        {R"({"pieces": [{"kind": "box"}]})", "needs a \"name\""},
        {R"({"name": "x", "pieces": []})", "needs a non-empty \"pieces\" list"},
        {R"({"name": "x", "pieces": [{"kind": "ramp"}]})", "pieces[0]: unknown kind \"ramp\""},
        {R"({"name": "x", "pieces": [{"kind": "box", "size": [1, 2]}]})", "pieces[0]: \"size\" must be three numbers"},
        {R"({"name": "x", "pieces": [{"kind": "box"}, {"kind": "box", "layer": 40}]})", "pieces[1]: \"layer\" must be from 0 to 31"},
        {R"({"name": "x", "pieces": [{"kind": "box", "color": [300, 0, 0]}]})", "pieces[0]: \"color\" must be 0-255 RGB"},
        {R"({"name": "x", "pieces": [{"kind": "stairs", "steps": 0}]})", "pieces[0]: stairs need steps >= 1"},
        {R"({"name": "x", "pieces": [{"kind": "slab", "from": [0, 0, 0], "to": [0, 0, 0]}]})",
         "pieces[0]: a slab needs two distinct ends"},
        {R"({"name": "x", "pieces": [{"kind": "box"}], "trapSpots": [[0, 0]]})", "trapSpots[0] must be three numbers"},
        // Every number has a range a course can use: no hang, no runaway score, nothing infinite.
        {R"({"name": "x", "pieces": [{"kind": "stairs", "steps": 100000, "rise": 1, "run": 1}]})",
         "pieces[0]: \"steps\" must be from 0 to 500"},
        {R"({"name": "x", "pieces": [{"kind": "stairs", "steps": 18446744073709551615}]})", "pieces[0]: \"steps\" must be"},
        {R"({"name": "x", "pieces": [{"kind": "box", "friction": -1e9}]})", "pieces[0]: \"friction\" must be from 0 to 10"},
        {R"({"name": "x", "pieces": [{"kind": "box", "bounce": 3}]})", "pieces[0]: \"bounce\" must be from 0 to 1"},
        {R"({"name": "x", "pieces": [{"kind": "box", "size": [1, 1e39, 1]}]})", "pieces[0]: \"size\" must be three numbers from"},
        {R"({"name": "x", "pieces": [{"kind": "box", "position": [0, 1e308, 0]}]})", "pieces[0]: \"position\" must be"},
        {R"({"name": "x", "pieces": [{"kind": "slab", "from": [0, 0, 0], "to": [1, 0, 0], "width": 1e20}]})",
         "pieces[0]: \"width\" must be from"},
        {R"({"name": "x", "pieces": [{"kind": "box", "rotation": [0, 1e30, 0]}]})", "pieces[0]: \"rotation\" must be"},
        {R"({"name": "x", "map": 4294967296, "pieces": [{"kind": "box"}]})", "course: \"map\" must be from 0 to 19"},
        {R"({"name": "x", "pieces": [{"kind": "box"}], "dollyTrack": [[0, -1e40, 0]]})", "dollyTrack[0] must be three numbers from"},
        {R"({"name": "x", "pieces": [{"kind": "box"}], "sun": [0, 1e9, 0]})", "course: \"sun\" must be"},
    };
    for (const auto& c : cases) {
        CourseDef def;
        def.name = "kept";
        std::string error;
        EXPECT_FALSE(ParseCourseDef(c.text, def, error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_EQ(def.name, "kept") << "a refused file changes nothing";
    }
}

} // namespace
} // namespace td::test
