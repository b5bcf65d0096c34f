// The follow camera keeps the character in the picture: scripted runs watched every few frames
// through the main camera, from the launch to the rest.
#include "app/Boot.h"
#include "app/PlayRun.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/DataFolder.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/character/CharacterCollie.h"
#include "game/character/CharacterController.h"
#include "game/character/PlayerController.h"
#include "game/core/GameManager.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace td::test {
namespace {

constexpr int kEveryFrames = 5;
constexpr float kMargin = 0.2f;  // the body stays in the central 60 % both ways
constexpr int kRagdollLayer = 9;

GameObject* MainBody() {
    CharacterController* cc = CharacterController::Instance();
    PlayerController* pc = cc ? cc->currentCharacter.Get() : nullptr;
    auto* body = pc ? pc->gameObject()->GetComponentInChildren<CharacterCollie>(true) : nullptr;
    return body ? body->gameObject() : nullptr;
}

/// What the main camera saw of the main body over a run.
struct Framing {
    int samples = 0;
    int offCentre = 0;   ///< outside the central 60 %, or behind the camera
    int hidden = 0;      ///< course geometry between the camera and the body
    float nearest = 1e9f, farthest = 0;
    std::string firstMiss;
};

class CameraFramingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        dir_ = (std::filesystem::temp_directory_path() / ("td-framing-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override {
        DataFolder::Set("");
        std::filesystem::remove_all(dir_);
        Log::SetQuiet(false);
    }

    Framing Watch(const char* map, const char* character, float power) {
        AppOptions o;
        o.headless = true;
        o.play = map;
        o.character = character;
        o.power = power;
        o.seed = 5;
        o.hasSeed = true;
        o.dataDir = dir_ + "/" + map + character;
        Boot(o);
        Framing f;
        // After the rigs have placed the camera: what the player would see this frame.
        int hook = Engine::AddHook(FramePhase::Render, [&f](float) {
            if (GameManager::gameState != GameState::Playing || Time::frameCount() % kEveryFrames) return;
            Camera* cam = Camera::main();
            GameObject* body = MainBody();
            if (!cam || !body) return;
            Vec3 p = body->transform().position();
            Vec3 eye = cam->transform().position();
            Vec3 v = cam->WorldToViewportPoint(p);
            ++f.samples;
            f.nearest = std::min(f.nearest, v.z);
            f.farthest = std::max(f.farthest, v.z);
            bool centred = v.z > 0 && v.x >= kMargin && v.x <= 1 - kMargin && v.y >= kMargin && v.y <= 1 - kMargin;
            if (!centred) ++f.offCentre;
            float gap = glm::length(p - eye);
            uint32_t notRagdoll = LayerMask::kEverything & ~(1u << kRagdollLayer);
            bool hidden = gap > 0.5f && Physics::Raycast(eye, (p - eye) / gap, gap - 0.3f, notRagdoll, false);
            if (hidden) ++f.hidden;
            if ((!centred || hidden) && f.firstMiss.empty()) {
                char line[160];
                std::snprintf(line, sizeof line, "frame %d: viewport (%.2f, %.2f) at %.1f m%s", Time::frameCount(),
                              v.x, v.y, v.z, hidden ? ", hidden" : "");
                f.firstMiss = line;
            }
        }, 1000);
        RunReport report;
        std::string error;
        EXPECT_TRUE(PlayRun(o, report, error)) << error;
        EXPECT_EQ(report.ended, "rest");
        Engine::RemoveHook(hook);
        Shutdown();
        return f;
    }

    std::string dir_;
};

// Launch, flight, the tumble down the course and the rest, on every course: the body stays in
// the middle of the picture, close enough to read and far enough to see what it hits, and the
// course seldom stands in the way.
TEST_F(CameraFramingTest, TheFollowCameraKeepsTheMainBodyInTheMiddleOfTheView) {
    struct Case {
        const char* map;
        const char* character;
        float power;
    };
    const Case cases[] = {
        {"0", "StickUgly", 0.6f},  {"0", "StickBoxer", 0.4f},  {"0", "Stickman", 0.8f},
        {"1", "StickPolice", 0.9f}, {"1", "StickUgly", 0.5f},  {"1", "StickSanta", 1.0f},
        {"2", "Stickman", 1.0f},    {"2", "StickPirate", 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("map ") + c.map + " with " + c.character);
        Framing f = Watch(c.map, c.character, c.power);
        ASSERT_GT(f.samples, 20);
        EXPECT_EQ(f.offCentre, 0) << f.firstMiss;
        // A glimpse through a rail while the body skims past it is fine; a run spent behind a wall is not.
        EXPECT_LE(f.hidden * 10, f.samples) << f.hidden << " of " << f.samples << " hidden; first " << f.firstMiss;
        EXPECT_GT(f.nearest, 1.5f);
        EXPECT_LT(f.farthest, 14.0f);
    }
}

} // namespace
} // namespace td::test
