/*
 * Camera rigs are placed in a small scene, the engine is stepped frame by frame, and the pose that
 * the brain gives the one real camera is compared with positions worked out by hand. A rig's
 * settings reach that camera only when a frame runs, so tests change fields first, call Frames and
 * then read CamPos or AimError. The fixture rebuilds engine, screen, camera and brain for each
 * test, which keeps rigs of one test from competing in the next.
 */
#include "engine/camrig/CameraBrain.h"
#include "engine/camrig/CameraOffset.h"
#include "engine/camrig/DollyCamera.h"
#include "engine/camrig/GroupCamera.h"
#include "engine/camrig/OrbitCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace td::test {
namespace {

class RigTest : public ::testing::Test {
protected:
    // Also called by hand in the group camera test to get a fresh scene for each case, so it must
    // stay safe to run more than once per test.
    void SetUp() override {
        Engine::Reset();
        Screen::Set(1280, 720);
        GameObject* go = GameObject::Create("Main Camera");
        camera = go->AddComponent<Camera>();
        brain = go->AddComponent<CameraBrain>();
        // With no blend time a rig takes over at once. Otherwise a position read after a single
        // frame could be a mix of two poses.
        brain->defaultBlend = 0;
    }
    void TearDown() override { Engine::Reset(); }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) Engine::RunFrame(dt);
    }
    Vec3 CamPos() const { return camera->transform().position(); }
    // Angle in degrees between the camera's forward and the direction to `p`.
    float AimError(Vec3 p) const {
        Vec3 d = glm::normalize(p - CamPos());
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN;
        // the clamp prevents that. The point must not coincide with the camera, or the direction
        // has no length to normalize.
        return std::acos(std::clamp(glm::dot(d, camera->transform().forward()), -1.0f, 1.0f)) * kRad2Deg;
    }
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

// The same object is followed and aimed at, so moving the target changes both the wanted position
// and the wanted direction.
OrbitCamera* MakeOrbit(GameObject* target) {
    auto* rig = GameObject::Create("Follow")->AddComponent<OrbitCamera>();
    rig->SetFollow(target);
    rig->SetLookAt(target);
    return rig;
}

TEST_F(RigTest, OrbitReachesItsOffsetAfterTheTargetMovesAndAimsAtIt) {
    GameObject* target = GameObject::Create("Target");
    OrbitCamera* rig = MakeOrbit(target);
    // Index 1 is the middle orbit, the one in effect while yAxis keeps its default. Height goes up
    // +Y and radius goes back along -Z, hence (0, 2, -6) for a target at the origin.
    rig->GetRig(1).height = 2;
    rig->GetRig(1).radius = 6;
    Frames(1);
    EXPECT_NEAR(glm::distance(CamPos(), Vec3(0, 2, -6)), 0, 1e-3f);  // snaps on its first frame

    target->transform().SetPosition({10, 0, 20});
    // The new goal is (10, 0, 20) + (0, 2, -6) = (10, 2, 14). Two frames are only 1/30 s, too
    // short for the damping to close the gap, while the 90 after them are 1.5 s.
    Frames(2);
    EXPECT_GT(glm::distance(CamPos(), Vec3(10, 2, 14)), 1.0f);  // damped, still catching up
    Frames(90);
    EXPECT_NEAR(glm::distance(CamPos(), Vec3(10, 2, 14)), 0, 0.05f);
    EXPECT_LT(AimError(target->transform().position()), 0.5f);
}

TEST_F(RigTest, OrbitHeightAndRadiusFollowTheVerticalAxis) {
    GameObject* target = GameObject::Create("Target");
    OrbitCamera* rig = MakeOrbit(target);
    rig->GetRig(0).height = 6, rig->GetRig(0).radius = 2;
    rig->GetRig(1).height = 3, rig->GetRig(1).radius = 4;
    rig->GetRig(2).height = 0, rig->GetRig(2).radius = 8;
    // The orbit pair is height, then radius. Axis 0 selects rig 2, 0.5 rig 1 and 1 rig 0, with
    // linear steps between: 0.25 is halfway from (0, 8) to (3, 4), which gives (1.5, 6).
    struct Case { float y; Vec2 orbit; } cases[] = {{0, {0, 8}}, {0.25f, {1.5f, 6}}, {0.5f, {3, 4}}, {1, {6, 2}}};
    for (const Case& c : cases) {
        rig->yAxis = c.y;
        EXPECT_NEAR(rig->CurrentOrbit().x, c.orbit.x, 1e-4f) << c.y;
        EXPECT_NEAR(rig->CurrentOrbit().y, c.orbit.y, 1e-4f) << c.y;
    }
    // The loop leaves yAxis at 1, so the radius here is that of rig 0, which is why x is expected
    // to be -2.
    rig->heading = 90;  // orbit a quarter turn: behind becomes the -X side
    Vec3 o = rig->DesiredOffset();
    EXPECT_NEAR(o.x, -2, 1e-4f);
    EXPECT_NEAR(o.z, 0, 1e-4f);
}

TEST_F(RigTest, OffsetZPullsTheCameraCloserWithoutChangingTheAim) {
    GameObject* target = GameObject::Create("Target");
    OrbitCamera* rig = MakeOrbit(target);
    rig->GetRig(1).height = 0, rig->GetRig(1).radius = 10;
    auto* offset = rig->gameObject()->AddComponent<CameraOffset>();
    // Positive z moves toward the target: 10 - 4 = 6 units away, and later 10 + 5 = 15. The second
    // value must hold after one frame, so the offset itself is not damped.
    offset->offset = Vec3(0, 0, 4);
    Frames(1);
    EXPECT_NEAR(glm::distance(CamPos(), Vec3(0)), 6, 1e-3f);
    offset->offset = Vec3(0, 0, -5);
    Frames(1);
    EXPECT_NEAR(glm::distance(CamPos(), Vec3(0)), 15, 1e-3f);
    EXPECT_LT(AimError(Vec3(0)), 0.01f);
}

TEST_F(RigTest, ShakeMovesTheCameraAndDecaysToStillAtGainZero) {
    GameObject* target = GameObject::Create("Target");
    OrbitCamera* rig = MakeOrbit(target);
    Frames(1);
    // Taken before any shake. The last position check compares with it exactly, so nothing else in
    // the scene may move the camera.
    const Vec3 rest = CamPos();
    rig->GetRig(2).noise.amplitudeGain = 3;  // the bottom orbit's shake, as the game drives it
    float moved = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        moved = std::max(moved, glm::distance(CamPos(), rest));
    }
    EXPECT_GT(moved, 0.05f);
    rig->GetRig(2).noise.amplitudeGain = 0;
    Frames(1);
    EXPECT_GT(glm::distance(CamPos(), rest), 0.0f);  // fades, does not stop dead
    Frames(60);
    // Exact equality needs the gain to arrive at zero, not merely approach it; a plain exponential
    // decay would leave a small remainder.
    EXPECT_EQ(CamPos(), rest);
    EXPECT_EQ(rig->GetRig(2).noise.currentGain(), 0.0f);
}

TEST_F(RigTest, GroupCameraFramesEveryMember) {
    struct Case { GroupAdjustment mode; Vec3 offset; } cases[] = {
        {GroupAdjustment::ZoomOnly, {10, 0, 0}},
        {GroupAdjustment::DollyOnly, {0, 5, -12}},
        {GroupAdjustment::DollyThenZoom, {10, 0, 0}},
    };
    const Vec3 spots[] = {{0, 0, -30}, {0, 4, 0}, {0, -2, 25}, {1, 8, 12}};
    for (const Case& c : cases) {
        Engine::Reset();
        // Reset destroys the previous case's camera and brain, so the fixture's pointers must be
        // filled again before they are used.
        SetUp();
        GameObject* holder = GameObject::Create("Group");
        auto* group = holder->AddComponent<TargetGroup>();
        for (const Vec3& p : spots) {
            GameObject* s = GameObject::Create("Spot");
            s->transform().SetPosition(p);
            group->AddMember(s, 1, 1);
        }
        auto* rig = GameObject::Create("GroupCam")->AddComponent<GroupCamera>();
        rig->SetGroup(group);
        rig->followOffset = c.offset;
        rig->adjustment = c.mode;
        // The spots span 55 units in z, and the sideways cases start only 10 units away. Zooming
        // alone therefore needs a very wide view to fit them.
        rig->maxFieldOfView = 120;
        Frames(1);
        for (const Vec3& p : spots) {
            Vec3 v = camera->WorldToViewportPoint(p);
            // Depth is checked as well because a point behind the camera can still project to x
            // and y values inside the view.
            EXPECT_GT(v.z, 0) << int(c.mode);
            EXPECT_TRUE(v.x >= 0.05f && v.x <= 0.95f && v.y >= 0.05f && v.y <= 0.95f)
                << int(c.mode) << " spot " << p.z << " at " << v.x << ", " << v.y;
        }
    }
}

TEST_F(RigTest, GroupCameraGivesItsOffsetInItsFrame) {
    GameObject* spot = GameObject::Create("Spot");
    spot->transform().SetPosition({0, 3, 0});
    auto* group = GameObject::Create("Group")->AddComponent<TargetGroup>();
    // With a single member the group's position is the spot itself, so the expected camera
    // position is the spot plus the turned offset.
    group->AddMember(spot, 1, 0);
    auto* rig = GameObject::Create("GroupCam")->AddComponent<GroupCamera>();
    rig->SetGroup(group);
    rig->followOffset = {10, 0, 0};
    rig->followFrame = AngleAxis(30, {0, 0, 1});  // the offset turned up toward +y
    Frames(1);
    // Turning (10, 0, 0) by 30 degrees about z gives about (8.66, 5, 0); added to the spot at
    // height 3, the camera belongs near (8.66, 8, 0).
    EXPECT_NEAR(CamPos().x, 10 * std::cos(30 * kDeg2Rad), 1e-3f);
    EXPECT_NEAR(CamPos().y, 3 + 10 * std::sin(30 * kDeg2Rad), 1e-3f);
    EXPECT_LT(AimError(spot->transform().position()), 0.01f);
}

TEST_F(RigTest, DollyAdvancesAlongItsPathAndLooksAtItsTarget) {
    auto* path = GameObject::Create("Track")->AddComponent<SmoothPath>();
    path->waypoints = {{0, 2, 0}, {10, 2, 0}, {20, 4, 10}, {30, 4, 10}};
    GameObject* target = GameObject::Create("Target");
    target->transform().SetPosition({15, 0, -10});
    auto* dolly = GameObject::Create("Dolly")->AddComponent<DollyCamera>();
    dolly->SetPath(path);
    dolly->SetLookAt(target);
    Frames(1);
    EXPECT_NEAR(glm::distance(CamPos(), Vec3(0, 2, 0)), 0, 1e-4f);
    float along = 0;
    Vec3 prev = CamPos();
    for (int i = 0; i < 30; ++i) {
        // Path position counts waypoints, not distance: 30 steps of 0.1 lead from waypoint 0 to
        // waypoint 3. Each step must visibly move the camera while the aim stays on the target.
        dolly->pathPosition += 0.1f;
        Frames(1);
        along += glm::distance(CamPos(), prev);
        EXPECT_GT(glm::distance(CamPos(), prev), 0.0f);
        prev = CamPos();
        EXPECT_LT(AimError(target->transform().position()), 0.5f);
    }
    EXPECT_NEAR(glm::distance(CamPos(), Vec3(30, 4, 10)), 0, 1e-3f);  // position 3 = the last waypoint
    EXPECT_NEAR(path->EvaluatePosition(path->PathLength(), PathUnits::Distance).x, 30, 1e-2f);
    dolly->pathPosition = 50;  // past the end of an open path: stays at the end
    Frames(1);
    EXPECT_NEAR(glm::distance(CamPos(), Vec3(30, 4, 10)), 0, 1e-3f);
}

TEST_F(RigTest, BrainFollowsTheHighestPriorityLiveRigAndBlends) {
    GameObject* target = GameObject::Create("Target");
    OrbitCamera* a = MakeOrbit(target);
    a->GetRig(1).height = 0, a->GetRig(1).radius = 10;
    OrbitCamera* b = MakeOrbit(target);
    b->GetRig(1).height = 10, b->GetRig(1).radius = 0.01f;
    b->priority = 20;
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    b->gameObject()->SetActive(false);  // as a camera manager switches rigs
    // Set only after the first frame, so b was taken by a cut and just the switch to a is blended.
    // Half a second is 30 frames; 1 + 40 frames are safely past it.
    brain->defaultBlend = 0.5f;
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_GT(glm::distance(CamPos(), Vec3(0, 0, -10)), 1.0f);
    Frames(40);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(glm::distance(CamPos(), Vec3(0, 0, -10)), 0, 1e-3f);
}

} // namespace
} // namespace td::test
