// A small sample of the course sweep (tools/course_sweep plays the full one): every course at
// full power, on foot and on a motorbike, ends by itself at rest on the course, with finite numbers.
#include "ScriptedRuns.h"

#include <cmath>
#include <string>

namespace td::test {
namespace {

constexpr int kCourses = 20;
constexpr uint32_t kSeed = 1;

class CourseRunsTest : public ScriptedRunTest {
protected:
    RunReport Play(int map, const char* vehicle) {
        AppOptions o = Options(std::to_string(map), "StickUgly", 1.0f, kSeed, "");
        o.vehicle = vehicle;
        o.dataDir = dir_ + "/" + o.play + vehicle;
        return ScriptedRunTest::Play(o);
    }
};

TEST_F(CourseRunsTest, EveryCourseEndsAtRestOnTheCourse) {
    for (int map = 0; map < kCourses; ++map)
        for (const char* vehicle : {"", "Motorbike"}) {
            SCOPED_TRACE("map " + std::to_string(map) + (*vehicle ? " on a motorbike" : " on foot"));
            RunReport r = Play(map, vehicle);
            // "fell" is a drop below the world's floor; no course is meant to throw the character out.
            EXPECT_EQ(r.ended, "rest");
            EXPECT_TRUE(std::isfinite(r.simulatedSeconds));
            EXPECT_GT(r.score, 0);
        }
}

} // namespace
} // namespace td::test
