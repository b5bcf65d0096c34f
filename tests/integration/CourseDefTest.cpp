// The course files: the twenty built-in courses load with what they are played and framed
// with, stand where the game puts the character, and a bad file is refused with the field it
// got wrong.
#include "content/courses/CourseBuilder.h"
#include "content/courses/CourseDef.h"
#include "content/courses/Courses.h"
#include "content/screens/GamePlayScreen.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/io/FileIO.h"
#include "engine/physics/Physics.h"
#include "game/save/GamePlayInit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <unistd.h>

namespace td::test {
namespace {

// Checks the course data at three depths. The first test loads each built-in course by its index
// and compares the parsed fields with a table here and with the positions in the game's own
// catalogue. The fixture tests go on to build geometry and cameras from that data, and find the
// floor by casting rays into the physics world after a frame has run. The last two feed broken
// JSON to the parser and the file loader, and check the error text as well as the refusal. Engine
// and physics are shared state, so tests that use them reset them first.
constexpr int kCourses = 20;
// Applies both ways, but the probe starts only 0.5 m up and looks down, so in effect a floor from
// 0.6 m below to 0.5 m above the point passes.
constexpr float kStandTolerance = 0.6f;  // m between a start position and the floor under it
// Without the lift, a point lying exactly on a surface or slightly sunk into it would start its
// ray at or under the floor it should find.
constexpr float kProbeLift = 0.5f;       // m above a point the downward probe starts

// Indexed by map number, which counts from 0, while the number inside the name counts from 1: map
// 0 is "1.Simple stair". The whole string must match, number included.
const char* const kNames[kCourses] = {
    "1.Simple stair", "2.Slide down", "3.Saw Hole", "4.Fall Dance", "5.Slide and Stair", "6.Two Fall",
    "7.Space Slide", "8.Double Stairs", "9.High Way", "10.The Hole", "11.Faith Jump", "12.Hell Slide",
    "13.Chain Of Death", "14.Floating Point", "15.Hole Of Glass", "16.Minced Machine", "17.Trap Doors",
    "18.Mad Spike", "19.Punch Of Death", "20.The Fall"};

// The slowing surfaces a course is built around: its slides (12) and its padded landings (11).
bool ExpectsLayer(int map, int layer) {
    // These are map numbers from 0, not the numbers in the names: slide map 11 is "12.Hell Slide".
    // Map 1 is in both sets, so it must have both surfaces.
    static const std::set<int> slides{1, 4, 6, 11}, pads{1, 2, 5, 10, 12, 13, 18, 19};
    if (layer == 12) return slides.count(map) > 0;
    if (layer == 11) return pads.count(map) > 0;
    // Layer 14 is expected in every course. A layer other than these three would count as
    // unexpected, but the caller asks about these three only.
    return layer == 14;
}

TEST(CourseDefTest, EveryCourseLoadsWithItsNameStartsSpotsDollyAndLayers) {
    Engine::Reset();
    GamePlayInit* catalogue = GameObject::Create("Catalogue")->AddComponent<GamePlayInit>();
    // No frame runs in this test, so Start is called directly, before the loop reads the
    // catalogue's start positions.
    catalogue->Start();
    for (int map = 0; map < kCourses; ++map) {
        SCOPED_TRACE(map);
        CourseDef def;
        ASSERT_TRUE(LoadCourseDef(map, def));
        EXPECT_EQ(def.name, kNames[map]);
        EXPECT_EQ(def.map, map);
        EXPECT_EQ(def.characterStart, catalogue->dictPlayerStartPos[map]);
        EXPECT_EQ(def.vehicleStart, catalogue->dictVehicleStartPos[map]);
        EXPECT_EQ(def.trapSpots.size(), 3u);
        EXPECT_GE(def.dollyTrack.size(), 2u);
        std::set<int> layers;
        for (const CoursePiece& p : def.pieces) layers.insert(p.layer);
        // Compares both ways, so a surface that turns up where it is not expected fails just like
        // a missing one. Map 0 must have layer 14 and neither 11 nor 12; map 1 must have all
        // three. Pieces on other layers are not checked.
        for (int layer : {11, 12, 14}) EXPECT_EQ(layers.count(layer) > 0, ExpectsLayer(map, layer)) << "layer " << layer;
    }
    Engine::Reset();
}

// Resets engine and physics on both sides of each test, because both are reached through static
// calls and would otherwise carry objects from one test into the next.
class BuiltCourseTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Physics::Reset();
        Physics::Install();
    }
    void TearDown() override {
        Engine::Reset();
        Physics::Reset();
    }
    // The height of the first course surface under `point`, or nothing within reach.
    static bool FloorUnder(const Vec3& point, float& floorY) {
        RaycastHit hit;
        // The length includes the lift, so the ray reaches 5 m below the point itself: for a point
        // at height 10 it runs from 10.5 down to 5. On a miss floorY is left as the caller set it.
        if (!Physics::Raycast(Ray{point + Vec3(0, kProbeLift, 0), Vec3(0, -1, 0)}, hit, kProbeLift + 5.0f)) return false;
        floorY = hit.point.y;
        return true;
    }
};

// The character and its vehicle stand on the course's top, and each trap spot on a surface
// a trap can stand on.
TEST_F(BuiltCourseTest, StartsAndTrapSpotsStandOnTheCourse) {
    for (int map = 0; map < kCourses; ++map) {
        SCOPED_TRACE(map);
        CourseDef def;
        ASSERT_TRUE(LoadCourseDef(map, def));
        GameObject* course = BuildCourse(def);
        // One frame of a single fixed step runs between building and probing, so the rays meet the
        // course as it stands after its first update.
        Engine::RunFrame(Time::fixedDeltaTime());
        std::vector<std::pair<const char*, Vec3>> points{{"character", def.characterStart}, {"vehicle", def.vehicleStart}};
        for (const Vec3& spot : def.trapSpots) points.emplace_back("trap spot", spot);
        for (const auto& [what, point] : points) {
            float floorY = 0;
            std::string at = std::string(what) + " at " + std::to_string(point.x) + ", " + std::to_string(point.y) +
                             ", " + std::to_string(point.z);
            // On a miss floorY still holds its initial 0, which is no measured height, so the test
            // stops here instead of comparing the point with it.
            ASSERT_TRUE(FloorUnder(point, floorY)) << at << " has nothing under it";
            EXPECT_NEAR(floorY, point.y, kStandTolerance) << at;
        }
        // All courses are built in turn in the same world. The frame after Destroy lets the
        // removal take effect, since a piece left behind could catch the next course's rays.
        Destroy(course);
        Engine::RunFrame(Time::fixedDeltaTime());
    }
}

// The set-trap view has one group of three spots for every course, and the dolly a track.
TEST_F(BuiltCourseTest, TheCamerasHoldASpotGroupAndADollyTrackPerCourse) {
    // Only the registration is silenced; messages logged while the cameras are built still show.
    Log::SetQuiet(true);
    RegisterCourses();
    Log::SetQuiet(false);
    GameObject* cameras = BuildCourseCameras();
    Transform* holder = cameras->transform().Find("SelectTrapCamera/TargetSetTrapCamera");
    Transform* tracks = cameras->transform().Find("DollyCamera/DollyTracks");
    ASSERT_TRUE(holder && tracks);
    // Must stop the test on a mismatch, because the loop below indexes the holder's children by
    // map number. The track count is not used as an index, so a plain expectation is enough there.
    ASSERT_EQ(holder->childCount(), kCourses);
    EXPECT_EQ(tracks->childCount(), kCourses);
    for (int map = 0; map < kCourses; ++map) EXPECT_EQ(holder->GetChild(map)->childCount(), 3) << map;
}

// Everything a course needs besides its pieces; "@" in a case stands for it.
const std::string kRequired =
    R"("characterStart": [0, 1, 0], "vehicleStart": [0, 1, -2], "trapSpots": [[0, 0, 0], [0, 0, 5], [0, 0, 9]],
       "dollyTrack": [[9, 3, 0], [9, 3, 9]], "dollyTarget": [0, 0, 4])";

// Replaces the first "@" only. Text without one comes back unchanged, which lets a case spell out
// its own incomplete or wrong set of required keys.
std::string WithRequired(std::string text) {
    if (size_t at = text.find('@'); at != std::string::npos) text.replace(at, 1, kRequired);
    return text;
}

// The cases also fix the order of the checks. The one without "dollyTrack" has an empty
// "trapSpots" too, yet the missing key must be reported, not the wrong number of points. Likewise
// an out-of-range track point is reported ahead of an empty "trapSpots".
TEST(CourseDefTest, ABadFileNamesWhatIsWrong) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"[1, 2]", "not a JSON object"},
        {R"({"pieces": [{"kind": "box"}]})", "needs a \"name\""},
        {R"({"name": "x", @, "pieces": []})", "needs a non-empty \"pieces\" list"},
        // Each key a course is played with is required.
        {R"({"name": "x", "pieces": [{"kind": "box"}]})", "course: needs \"characterStart\""},
        {R"({"name": "x", "characterStart": [0, 0, 0], "pieces": [{"kind": "box"}]})", "course: needs \"vehicleStart\""},
        {R"({"name": "x", "characterStart": [0, 0, 0], "vehicleStart": [0, 0, 0], "dollyTrack": [], "dollyTarget": [0, 0, 0],
             "pieces": [{"kind": "box"}]})", "course: needs \"trapSpots\""},
        {R"({"name": "x", "characterStart": [0, 0, 0], "vehicleStart": [0, 0, 0], "trapSpots": [], "dollyTarget": [0, 0, 0],
             "pieces": [{"kind": "box"}]})", "course: needs \"dollyTrack\""},
        {R"({"name": "x", "characterStart": [0, 0, 0], "vehicleStart": [0, 0, 0], "trapSpots": [], "dollyTrack": [],
             "pieces": [{"kind": "box"}]})", "course: needs \"dollyTarget\""},
        {R"({"name": "x", "characterStart": [0, 0, 0], "vehicleStart": [0, 0, 0], "trapSpots": [[0, 0, 0]],
             "dollyTrack": [[0, 0, 0], [1, 0, 0]], "dollyTarget": [0, 0, 0], "pieces": [{"kind": "box"}]})",
         "course: \"trapSpots\" must hold 3 points"},
        // A wrong type names its key.
        {R"({"name": 3, @, "pieces": [{"kind": "box"}]})", "needs a \"name\""},
        {R"({"name": "x", @, "pieces": {"kind": "box"}})", "needs a non-empty \"pieces\" list"},
        {R"({"name": "x", "characterStart": "top", "vehicleStart": [0, 0, 0], "trapSpots": [], "dollyTrack": [],
             "dollyTarget": [0, 0, 0], "pieces": [{"kind": "box"}]})", "course: \"characterStart\" must be three numbers"},
        {R"({"name": "x", @, "pieces": [{"kind": "box", "layer": "ground"}]})", "pieces[0]: \"layer\" must be a whole number"},
        {R"({"name": "x", @, "pieces": [{"kind": "spinner", "cross": 1}]})", "pieces[0]: \"cross\" must be true or false"},
        {R"({"name": "x", @, "pieces": [{"kind": "spinner", "axis": "w"}]})", "pieces[0]: \"axis\" must be \"x\", \"y\" or \"z\""},
        {R"({"name": "x", @, "pieces": [{"kind": "ramp"}]})", "pieces[0]: unknown kind \"ramp\""},
        {R"({"name": "x", @, "pieces": [{"kind": "box", "size": [1, 2]}]})", "pieces[0]: \"size\" must be three numbers"},
        {R"({"name": "x", @, "pieces": [{"kind": "box"}, {"kind": "box", "layer": 40}]})", "pieces[1]: \"layer\" must be from 0 to 31"},
        {R"({"name": "x", @, "pieces": [{"kind": "box", "color": [300, 0, 0]}]})", "pieces[0]: \"color\" must be 0-255 RGB"},
        {R"({"name": "x", @, "pieces": [{"kind": "stairs", "steps": 0}]})", "pieces[0]: stairs need steps >= 1"},
        {R"({"name": "x", @, "pieces": [{"kind": "slab", "from": [0, 0, 0], "to": [0, 0, 0]}]})",
         "pieces[0]: a slab needs two distinct ends"},
        {R"({"name": "x", @, "pieces": [{"kind": "pipe", "from": [0, 0, 0], "to": [0, 0, 0]}]})",
         "pieces[0]: a pipe needs two distinct ends"},
        {R"({"name": "x", @, "pieces": [{"kind": "glass", "size": [4, 0, 4]}]})", "pieces[0]: \"size\" must be positive"},
        // Every number has a range a course can use: no hang, no runaway score, nothing infinite.
        {R"({"name": "x", @, "pieces": [{"kind": "stairs", "steps": 100000, "rise": 1, "run": 1}]})",
         "pieces[0]: \"steps\" must be from 0 to 500"},
        {R"({"name": "x", @, "pieces": [{"kind": "stairs", "steps": 18446744073709551615}]})", "pieces[0]: \"steps\" must be"},
        {R"({"name": "x", @, "pieces": [{"kind": "box", "friction": -1e9}]})", "pieces[0]: \"friction\" must be from 0 to 10"},
        {R"({"name": "x", @, "pieces": [{"kind": "box", "bounce": 3}]})", "pieces[0]: \"bounce\" must be from 0 to 1"},
        {R"({"name": "x", @, "pieces": [{"kind": "box", "size": [1, 1e39, 1]}]})", "pieces[0]: \"size\" must be three numbers from"},
        {R"({"name": "x", @, "pieces": [{"kind": "box", "position": [0, 1e308, 0]}]})", "pieces[0]: \"position\" must be"},
        {R"({"name": "x", @, "pieces": [{"kind": "slab", "from": [0, 0, 0], "to": [1, 0, 0], "width": 1e20}]})",
         "pieces[0]: \"width\" must be from"},
        {R"({"name": "x", @, "pieces": [{"kind": "box", "rotation": [0, 1e30, 0]}]})", "pieces[0]: \"rotation\" must be"},
        {R"({"name": "x", @, "pieces": [{"kind": "pipe", "from": [0, 0, 0], "to": [0, 0, 5], "segments": 100000}]})",
         "pieces[0]: \"segments\" must be from 3 to 48"},
        {R"({"name": "x", @, "pieces": [{"kind": "spikes", "columns": 0}]})", "pieces[0]: \"columns\" must be from 1 to 40"},
        {R"({"name": "x", @, "pieces": [{"kind": "spinner", "speed": 1e9}]})", "pieces[0]: \"speed\" must be from"},
        {R"({"name": "x", @, "pieces": [{"kind": "glass", "breakForce": 0}]})", "pieces[0]: \"breakForce\" must be from"},
        {R"({"name": "x", @, "pieces": [{"kind": "trapdoor", "swing": 720}]})", "pieces[0]: \"swing\" must be from 1 to 180"},
        {R"({"name": "x", "map": 4294967296, @, "pieces": [{"kind": "box"}]})", "course: \"map\" must be from 0 to 19"},
        {R"({"name": "x", "characterStart": [0, 0, 0], "vehicleStart": [0, 0, 0], "trapSpots": [], "dollyTarget": [0, 0, 0],
             "dollyTrack": [[0, -1e40, 0]], "pieces": [{"kind": "box"}]})", "dollyTrack[0] must be three numbers from"},
        {R"({"name": "x", @, "pieces": [{"kind": "box"}], "sun": [0, 1e9, 0]})", "course: \"sun\" must be"},
    };
    for (const auto& c : cases) {
        CourseDef def;
        // A marker to show whether a failed parse wrote to def. Most cases carry a valid name "x",
        // so a parser that stored fields as it read them would leave "x" here.
        def.name = "kept";
        std::string error;
        std::string text = WithRequired(c.text);
        EXPECT_FALSE(ParseCourseDef(text, def, error)) << text;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. An expected text may therefore stop early, as "must be from" does, and leave the
        // exact limits open.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_EQ(def.name, "kept") << "a refused file changes nothing";
    }
    CourseDef def;
    std::string error;
    // The counterpart to the table: the same required keys with a plain box are accepted, so the
    // refusals above come from what each case changes and not from the shared text.
    EXPECT_TRUE(ParseCourseDef(WithRequired(R"({"name": "x", @, "pieces": [{"kind": "box"}]})"), def, error)) << error;
}

// The log line of a refused file names the file and the key, so the author knows where to look.
TEST(CourseDefTest, ARefusedFileIsLoggedWithItsPathAndKey) {
    // The process id keeps test processes running at the same time from sharing one file.
    std::string path = (std::filesystem::temp_directory_path() / ("td-course-" + std::to_string(::getpid()) + ".json")).string();
    // If the write failed, the load below would be refused for lack of a file and not for its
    // contents, so the test stops here.
    ASSERT_TRUE(WriteFileAtomic(path, WithRequired(R"({"name": "x", @, "pieces": [{"kind": "box", "friction": "icy"}]})")));
    LogCapture log;
    CourseDef def;
    EXPECT_FALSE(LoadCourseFile(path, def));
    // The loader puts the path and a colon before an error of the form seen in the table above, so
    // one line gives the file, the piece and the key.
    EXPECT_TRUE(log.Contains(path + ": pieces[0]: \"friction\" must be a number"));
    std::filesystem::remove(path);
}

} // namespace
} // namespace td::test
