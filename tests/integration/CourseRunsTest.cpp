// A small sample of the course sweep (tools/course_sweep plays the full one): every course at
// full power, on foot and on a motorbike, ends by itself at rest on the course, with finite numbers.
#include "app/Boot.h"
#include "app/PlayRun.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace td::test {
namespace {

constexpr int kCourses = 20;
constexpr uint32_t kSeed = 1;

class CourseRunsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        dir_ = (std::filesystem::temp_directory_path() / ("td-courses-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override {
        DataFolder::Set("");
        std::filesystem::remove_all(dir_);
        Log::SetQuiet(false);
    }
    RunReport Play(int map, const char* vehicle) {
        AppOptions o;
        o.headless = true;
        o.play = std::to_string(map);
        o.character = "StickUgly";
        o.vehicle = vehicle;
        o.power = 1.0f;
        o.seed = kSeed;
        o.hasSeed = true;
        o.dataDir = dir_ + "/" + o.play + vehicle;
        Boot(o);
        RunReport report;
        std::string error;
        EXPECT_TRUE(PlayRun(o, report, error)) << error;
        Shutdown();
        return report;
    }
    std::string dir_;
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
