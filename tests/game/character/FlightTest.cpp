// Flight: air time and gravity, flips, the rest test and the fall out of the course, contacts.
#include "CharacterFixture.h"

#include "game/camera/CameraZoom.h"
#include "game/camera/Slowmotion.h"
#include "engine/physics/CharacterJoint.h"
#include "game/character/AnimController.h"
#include "game/character/CharacterCollie.h"

namespace td::test {

namespace {

// Checks how a falling body earns air time and flips, when a run ends, and how contacts and nearby
// walls affect it. SetUp() hangs a hips body at y = 50 without gravity, so it stays still unless a
// test moves it, and puts the CharacterCollie under test on it. Tests set
// PlayerController::IsFalling or the body's speed, advance with Steps() and read the tally,
// Physics::gravity() and the game state. Most timings sit a few steps either side of a limit,
// because counting goes by fixed steps of 0.02 s.
class FlightTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        StartRun();
        GameObject* go = Body("mixamorig:Hips", Vec3(0, 50, 0), 9);
        body_ = go->GetComponent<Rigidbody>();
        body_->SetUseGravity(false);
        flight_ = go->AddComponent<CharacterCollie>();
    }
    /// Fixed steps of 0.02 s, one per frame.
    void Steps(int n) { Frames(n, 0.02f); }

    Rigidbody* body_ = nullptr;
    CharacterCollie* flight_ = nullptr;
};

// 74 steps are 1.48 s, just short of the first award; 76 are 1.52 s, past it, and gravity has
// grown by 4. After 200 steps, 4 s, awards at 1.5 and 3 s make 1000, and the third at 4.5 s is
// still to come.
TEST_F(FlightTest, AirTimeEveryOneAndAHalfSecondsWithStrongerGravity) {
    PlayerController::IsFalling = true;
    Steps(74);
    EXPECT_EQ(tally().AirTimeScore, 0);
    EXPECT_FLOAT_EQ(Physics::gravity().y, -9.81f);
    Steps(2);  // 1.5 s
    EXPECT_EQ(tally().AirTimeScore, 500);
    EXPECT_NEAR(Physics::gravity().y, -13.81f, 1e-4f);
    Steps(124);  // 4 s in all
    EXPECT_EQ(tally().AirTimeScore, 1000);
    EXPECT_EQ(screenScore(), 1000);
}

TEST_F(FlightTest, TouchingGroundResetsTheFallAndGravity) {
    PlayerController::IsFalling = true;
    Steps(80);
    ASSERT_NEAR(Physics::gravity().y, -13.81f, 1e-4f);
    PlayerController::IsFalling = false;
    Steps(1);
    EXPECT_FLOAT_EQ(Physics::gravity().y, -9.81f);
    EXPECT_EQ(flight_->flyTime, 0);
    PlayerController::IsFalling = true;
    // 1.4 s falls short of a new award. Had the 1.6 s from before been kept, the total would reach
    // 3 s and could pay a second 500.
    Steps(70);
    EXPECT_EQ(tally().AirTimeScore, 500);
}

TEST_F(FlightTest, FlipsFromAngularSpeedEvenOnTheGround) {
    // 18 rad/s summed over 50 steps a second passes 360 on the 21st step.
    body_->SetAngularDrag(0);
    body_->SetMaxAngularVelocity(50);  // the counting, not the spin cap, is under test
    body_->SetAngularVelocity(Vec3(18, 0, 0));
    // The raw 18 is added on every step: 20 steps make exactly 360, which is not yet past the
    // limit, and the 21st makes 378.
    Steps(20);
    EXPECT_EQ(tally().FlipScore, 0);
    Steps(1);
    EXPECT_EQ(tally().FlipScore, 300);
    // The count restarts from zero, so the 18 beyond 360 is dropped.
    EXPECT_EQ(flight_->rotationFlip, 0);
}

TEST_F(FlightTest, StillBodyEndsTheRunThreeSecondsAfterTheStartDelay) {
    Frames(149, 0.02f);  // 2.98 s
    EXPECT_EQ(GameManager::gameState, GameState::Playing);
    Frames(150, 0.02f);  // 5.98 s
    EXPECT_EQ(GameManager::gameState, GameState::Playing);
    // 304 steps, or 6.08 s, cover the three seconds of start delay and the three of the countdown.
    Frames(5, 0.02f);
    EXPECT_EQ(GameManager::gameState, GameState::GameOver);
    EXPECT_TRUE(body_->isKinematic());
}

TEST_F(FlightTest, MovingRestartsTheCountdownFromSix) {
    Steps(250);  // 5 s: 2 s into the visible count
    // One step at 2 m/s is enough to restart the count. The body is then stopped again, or the
    // countdown would never run out.
    body_->SetVelocity(Vec3(0, 0, 2));
    Steps(1);
    body_->SetVelocity(Vec3(0));
    EXPECT_FLOAT_EQ(flight_->TimeCountDown, 6);
    // 295 steps are 5.9 s and the next 10 pass 6 s, so after moving the body gets the full six
    // seconds.
    Steps(295);
    EXPECT_EQ(GameManager::gameState, GameState::Playing);
    Steps(10);
    EXPECT_EQ(GameManager::gameState, GameState::GameOver);
}

TEST_F(FlightTest, RestCountsAchievementsFallingOffDoesNot) {
    Steps(1);  // the tally starts empty on its first frame
    tally().AirTimeScore = 1000;
    tally().FlipScore = 600;
    Steps(310);
    ASSERT_EQ(GameManager::gameState, GameState::GameOver);
    // The counters hold numbers of awards, not points: 1000 / 500 = 2 for air time and 600 / 300 =
    // 2 for flips.
    EXPECT_EQ(gm_->playerData.AchievementInfo.TotalTimeOnAir, 2);
    EXPECT_EQ(gm_->playerData.AchievementInfo.NumberOfFlip, 2);
}

TEST_F(FlightTest, FallBelowMinusHundredEndsTheRunAtOnce) {
    Steps(1);
    tally().AirTimeScore = 1000;
    flight_->transform().SetPosition(Vec3(0, -100.5f, 0));
    Steps(1);  // inside the start delay
    EXPECT_EQ(GameManager::gameState, GameState::GameOver);
    // The tally held 1000 points of air time, which a run ended by rest would have counted as 2.
    EXPECT_EQ(gm_->playerData.AchievementInfo.TotalTimeOnAir, 0);
}

TEST_F(FlightTest, NothingRunsBeforeLaunch) {
    GameManager::gameState = GameState::Menu;
    PlayerController::IsFalling = true;
    Steps(400);
    EXPECT_EQ(tally().AirTimeScore, 0);
    // Eight seconds of steps leave the start delay at its full 3 s, so it too waits for the
    // launch.
    EXPECT_EQ(flight_->DelayStartTime, 3);
}

TEST_F(FlightTest, ContactsByLayerDragZoomAndSlowDown) {
    struct Case {
        int layer;
        float speed;
        float drag;
        bool zoom;
        bool slow;
    };
    UIMainMenu::isSlowmotion = true;
    GameObject::Create("Slowmotion")->AddComponent<Slowmotion>();
    // Layer 11 always drags and zooms here but slows time only at speed 20, layer 12 never slows
    // it, and layer 14 zooms and slows at 20 without drag.
    const Case cases[] = {{11, 3, 1, true, false}, {11, 20, 1, true, true}, {12, 20, 1, true, false},
                          {14, 3, 0, false, false}, {14, 20, 0, true, true}};
    for (Case c : cases) {
        SCOPED_TRACE(testing::Message() << "layer " << c.layer << " speed " << c.speed);
        // A new camera for each row starts without zoom, so a result cannot carry over from the
        // row before.
        GameObject* cam = GameObject::Create("FollowCamera");
        auto* zoom = cam->AddComponent<CameraZoom>();
        flight_->myCamera = zoom;
        body_->SetVelocity(Vec3(0, 0, 8));  // fast enough that the slow-camera check stays out
        flight_->OnCollisionEnter(Contact(c.speed, c.layer));
        EXPECT_EQ(body_->drag(), c.drag);
        EXPECT_EQ(zoom->isZoom, c.zoom);
        Frames(2);
        EXPECT_FLOAT_EQ(Time::timeScale(), c.slow ? 0.3f : 1.0f);
        // At a time scale of 0.3 these frames add only about 0.35 s of game time, so the slowdown
        // has to be timed by the real clock.
        Frames(70);  // a little over one second of real time
        EXPECT_EQ(body_->drag(), 0);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        Destroy(cam);
        Frames(1);
    }
}

TEST_F(FlightTest, BracesWhileFallingTowardsSomethingThenRelaxes) {
    // A leg on the main body with its own limits, and a wall 5 m ahead of the body.
    World::BeginConstruction();
    GameObject* leg = Body("mixamorig:LeftUpLeg", Vec3(0, 49.5f, 0), 9);
    leg->GetComponent<Rigidbody>()->SetUseGravity(false);
    auto* joint = leg->AddComponent<CharacterJoint>();
    joint->SetConnectedBody(body_);
    joint->SetLowTwistLimit(SoftJointLimit{-90});
    joint->SetHighTwistLimit(SoftJointLimit{30});
    auto* anim = GameObject::Create("Character")->AddComponent<AnimController>();
    anim->LeftUpLeg = joint;
    World::EndConstruction();
    flight_->animController = anim;
    GameObject* wall = Ground(Vec3(0, 50, 5), Vec3(4, 4, 0.5f), 14);
    EXPECT_EQ(joint->twistLimitSpring().spring, 60000);

    PlayerController::IsFalling = true;
    Steps(1);
    EXPECT_EQ(joint->lowTwistLimit().limit, -90) << "thigh tucked forwards";
    EXPECT_EQ(joint->highTwistLimit().limit, -85);
    // With the wall gone nothing renews the brace, so the steps that follow measure the hold
    // alone.
    Destroy(wall);
    Steps(10);  // 0.2 s of hold
    EXPECT_EQ(joint->highTwistLimit().limit, -85);
    Steps(2);
    EXPECT_EQ(joint->lowTwistLimit().limit, -90);
    // The low limit is -90 both braced and relaxed, so only the high one, going from -85 back to
    // 30, shows that the leg's own limits returned.
    EXPECT_EQ(joint->highTwistLimit().limit, 30);
}

} // namespace

} // namespace td::test
