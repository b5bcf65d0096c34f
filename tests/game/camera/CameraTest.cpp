/*
 * Tests the course cameras and slow motion by making requests and then stepping frames at 60 a
 * second. Slowmotion changes the global time scale and physics step, while CameraZoom drives
 * followZoom and the shake amplitude from timed requests. The frame counts are chosen to land just
 * before or just after such a request ends, which is how overlapping requests are told apart. The
 * last tests cover which rig CameraManager shows and which track the dolly follows.
 */
#include "core/GameFixture.h"

#include "engine/core/Time.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraZoom.h"
#include "game/camera/DollyTrackCamera.h"
#include "engine/camrig/DollyCamera.h"
#include "engine/camrig/SmoothPath.h"
#include "game/camera/Slowmotion.h"
#include "game/ui/UIMainMenu.h"

namespace td::test {
namespace {

// Asks for a zoom every physics step, as a slow character does.
class ZoomEveryStep : public Component {
public:
    void FixedUpdate() override {
        CameraZoom* zoom = CameraZoom::Instance();
        // All the fields are set anew each step because a delay that runs out clears isZoom and
        // puts minZoomIn back to 2, even while newer requests are pending.
        zoom->smoothTime = 0.5f;
        zoom->isZoom = true;
        zoom->minZoomIn = 4.0f;
        zoom->StartTimeDelay(0.5f);
    }
};

class CameraTest : public GameTest {
protected:
    // Time scale and fixed step are global, and a failed ASSERT can leave a test in the middle of
    // a slow motion, so both are restored here.
    void TearDown() override {
        Time::SetTimeScale(1);
        Time::SetFixedDeltaTime(0.02f);
        GameTest::TearDown();
    }

    /// A course with a follow camera (CameraZoom) and the slow-motion component.
    void LoadCourse() {
        StartGame();
        SceneManager::Register(1, "Course", [] {
            GameObject* cams = GameObject::Create("Cameras");
            cams->AddComponent<Slowmotion>();
            GameObject::Create("FollowCamera", &cams->transform())->AddComponent<CameraZoom>();
        });
        SceneManager::LoadScene(1);
        Frames(1);
    }
    CameraZoom* zoom() { return CameraZoom::Instance(); }
};

TEST_F(CameraTest, SlowMotionOnlyWithTheSettingOnAndTheEarliestEndWins) {
    LoadCourse();
    Slowmotion* slow = Slowmotion::Current();
    ASSERT_NE(slow, nullptr) << "the game manager holds the course's slow motion";

    UIMainMenu::isSlowmotion = false;
    slow->StartSlowMotionInTime(0.3f, 1.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

    UIMainMenu::isSlowmotion = true;
    slow->StartSlowMotionInTime(0.3f, 1.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f);
    // The physics step shrinks with the time scale, 0.3 * 0.02 = 0.006 s, so the number of steps
    // per rendered frame stays the same and motion remains smooth.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.3f * 0.02f);
    Frames(28);  // 0.5 s of real time in
    slow->StartSlowMotionInTime(0.3f, 1.0f);
    // 60 frames, or 1 s, have now passed since the first request. Three more bring normal time
    // back, although the second request alone would have lasted until frame 90.
    Frames(30);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f);
    Frames(3);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "normal again 1 s after the first request";
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(CameraTest, SlowMotionEndsWithItsCourse) {
    // A reset or a trip to the menu in the middle of a slow motion: normal time comes back, and
    // the next course's slow motion returns to normal time, not to what it found.
    struct Case {
        const char* name;
        bool reload;  // reset (the course comes back) or menu (it goes)
    };
    for (Case c : {Case{"reset", true}, Case{"menu", false}}) {
        SCOPED_TRACE(c.name);
        LoadCourse();
        UIMainMenu::isSlowmotion = true;
        Slowmotion::Current()->StartSlowMotionInTime(0.3f, 1.0f);
        Frames(5);
        ASSERT_FLOAT_EQ(Time::timeScale(), 0.3f);

        SceneManager::UnloadSceneAsync(1);
        Frames(3);
        EXPECT_FLOAT_EQ(Time::timeScale(), Slowmotion::kNormalTimeScale);
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), Slowmotion::kNormalFixedDeltaTime);
        if (c.reload) {
            SceneManager::LoadScene(1);
            Frames(1);
            Slowmotion* next = Slowmotion::Current();
            ASSERT_NE(next, nullptr);
            Time::SetTimeScale(0.5f);  // whatever time the new course finds
            next->StartSlowMotionInTime(0.3f, 0.2f);
            // 20 frames are about 0.33 s, well past the 0.2 s request. Time must return to the
            // normal constants and not to the 0.5 set above.
            Frames(20);
            EXPECT_FLOAT_EQ(Time::timeScale(), Slowmotion::kNormalTimeScale);
            EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), Slowmotion::kNormalFixedDeltaTime);
        }
        // Gives the next case a fresh game. The calls stay paired, because the framework's own
        // TearDown matches the last SetUp made here.
        TearDown();
        SetUp();
    }
}

TEST_F(CameraTest, TheFirstZoomToEndReleasesTheCamera) {
    LoadCourse();
    GameManager::gameState = GameState::Playing;
    zoom()->UpdateZoomState(true, 0.5f, 4.0f);
    Frames(15);
    zoom()->UpdateZoomState(true, 0.5f, 4.0f);
    EXPECT_GT(zoom()->followZoom.z, CameraZoom::kZoomOut) << "moving in";
    // Frame 32 is past the first request's end at 30 but before the second's at 45, so only the
    // first can have released the zoom.
    Frames(17);
    EXPECT_FALSE(zoom()->isZoom) << "the first request ended, though the second still runs";
    EXPECT_FLOAT_EQ(zoom()->minZoomIn, 2.0f);
    float z = zoom()->followZoom.z;
    Frames(150);
    EXPECT_LT(zoom()->followZoom.z, z);
    EXPECT_NEAR(zoom()->followZoom.z, CameraZoom::kZoomOut, 0.2f);

    // A request every physics step keeps the camera in.
    GameObject::Create("Slow")->AddComponent<ZoomEveryStep>();
    for (int i = 0; i < 180; ++i) {
        Frames(1);
        // The first two seconds are left for the camera to travel in; after that any dip away from
        // 4 would mean an expired delay had won over the repeated requests.
        if (i > 120) {
            ASSERT_NEAR(zoom()->followZoom.z, 4.0f, 0.05f) << "frame " << i;
        }
    }
}

TEST_F(CameraTest, ShakeReplacesTheRunningShakeAndStopsWhenItsTimeIsUp) {
    LoadCourse();
    GameManager::gameState = GameState::Playing;
    zoom()->ShakeCamera(1.5f, 0.5f);
    Frames(15);
    zoom()->ShakeCamera(3.0f, 0.5f);
    EXPECT_FLOAT_EQ(zoom()->noiseAmplitudeGain, 3.0f);
    // Frame 35 is after the first shake's end at 30, so a leftover timer would already have zeroed
    // the gain. The new shake ends at frame 45, before the last check at 47.
    Frames(20);
    EXPECT_FLOAT_EQ(zoom()->noiseAmplitudeGain, 3.0f) << "the new shake has its own time";
    Frames(12);
    EXPECT_FLOAT_EQ(zoom()->noiseAmplitudeGain, 0.0f);
}

TEST_F(CameraTest, OutsidePlayTheCameraNeitherZoomsNorStopsShaking) {
    LoadCourse();
    for (GameState state : {GameState::Menu, GameState::GameOver}) {
        GameManager::gameState = state;
        zoom()->followZoom.z = CameraZoom::kZoomOut;
        zoom()->UpdateZoomState(true, 0.5f, 4.0f);
        zoom()->ShakeCamera(2.0f, 0.1f);
        // Half a second is five times the requested shake, yet the gain stays at 2 because its
        // countdown does not run outside play.
        Frames(30);
        EXPECT_FLOAT_EQ(zoom()->followZoom.z, CameraZoom::kZoomOut);
        EXPECT_FLOAT_EQ(zoom()->noiseAmplitudeGain, 2.0f);
    }
}

TEST_F(CameraTest, SelectCameraShowsOneRig) {
    StartGame();
    GameObject* root = GameObject::Create("Cameras");
    for (const char* name : {"Follow", "SelectTrapCamera", "Dolly", "Editor"}) GameObject::Create(name, &root->transform());
    auto* manager = root->AddComponent<CameraManager>();
    // The manager needs a frame to collect its cameras and choose the one for the current state.
    Frames(1);
    ASSERT_EQ(manager->listCamera.size(), 4u);
    EXPECT_EQ(manager->currentCamera(), 0) << "the follow camera in the Menu state";
    manager->SelectCamera(1);
    EXPECT_EQ(manager->currentCamera(), 1);
    for (int i : {0, 2, 3}) EXPECT_FALSE(manager->listCamera[size_t(i)]->activeSelf());
    manager->SelectCamera(3);
    EXPECT_EQ(manager->currentCamera(), 3);
}

TEST_F(CameraTest, TheDollyRunsTheTrackOfThePlayedMapAndNoneOnACustomMap) {
    for (int map : {1, 20}) {
        Reset();
        GameManager::MapNumber = map;
        StartGame();
        GameObject* rig = GameObject::Create("Dolly");
        auto* dolly = rig->AddComponent<DollyCamera>();
        auto* track = rig->AddComponent<DollyTrackCamera>();
        GameObject* targets = GameObject::Create("Targets");
        GameObject* tracks = GameObject::Create("DollyTracks");
        // Track i lies at x = i and is named after its index, so the names checked below show
        // which entry the map number selected: map 1 takes Track1 and Target1.
        for (int i = 0; i < 3; ++i) {
            GameObject::Create("Target" + std::to_string(i), &targets->transform());
            GameObject::Create("Track" + std::to_string(i), &tracks->transform())->AddComponent<SmoothPath>()->waypoints =
                {Vec3(float(i), 0, 0), Vec3(float(i), 0, 10)};
        }
        // Both are assigned before the first frame, which is when the track is chosen.
        track->Targets = targets;
        track->DollyTracks = tracks;
        Frames(1);
        if (map == 20) {
            EXPECT_FALSE(track->hasTrack());
            EXPECT_EQ(dolly->path.Get(), nullptr);
            continue;
        }
        ASSERT_TRUE(track->hasTrack());
        EXPECT_EQ(dolly->path->gameObject()->name(), "Track1");
        EXPECT_EQ(dolly->lookAt->name(), "Target1");
        // Read after the frame that set up the track, so that only the next ten frames are
        // measured.
        float start = dolly->pathPosition;
        Frames(10);
        EXPECT_NEAR(dolly->pathPosition - start, 10 * DollyTrackCamera::kStepPerFrame, 1e-6f) << "per frame";
    }
}

} // namespace
} // namespace td::test
