// Flight: air time and gravity, flips, the rest test and the fall out of the course, contacts.
#include "CharacterFixture.h"

#include "game/camera/CameraZoom.h"
#include "game/character/CharacterCollie.h"

namespace td::test {

namespace {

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
    Steps(70);
    EXPECT_EQ(tally().AirTimeScore, 500);
}

TEST_F(FlightTest, FlipsFromAngularSpeedEvenOnTheGround) {
    // 18 rad/s summed over 50 steps a second passes 360 on the 21st step.
    body_->SetAngularDrag(0);
    body_->SetAngularVelocity(Vec3(18, 0, 0));
    Steps(20);
    EXPECT_EQ(tally().FlipScore, 0);
    Steps(1);
    EXPECT_EQ(tally().FlipScore, 300);
    EXPECT_EQ(flight_->rotationFlip, 0);
}

TEST_F(FlightTest, StillBodyEndsTheRunThreeSecondsAfterTheStartDelay) {
    Frames(149, 0.02f);  // 2.98 s
    EXPECT_EQ(GameManager::gameState, GameState::Playing);
    Frames(150, 0.02f);  // 5.98 s
    EXPECT_EQ(GameManager::gameState, GameState::Playing);
    Frames(5, 0.02f);
    EXPECT_EQ(GameManager::gameState, GameState::GameOver);
    EXPECT_TRUE(body_->isKinematic());
}

TEST_F(FlightTest, MovingRestartsTheCountdownFromSix) {
    Steps(250);  // 5 s: 2 s into the visible count
    body_->SetVelocity(Vec3(0, 0, 2));
    Steps(1);
    body_->SetVelocity(Vec3(0));
    EXPECT_FLOAT_EQ(flight_->TimeCountDown, 6);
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
    EXPECT_EQ(gm_->playerData.AchievementInfo.TotalTimeOnAir, 2);
    EXPECT_EQ(gm_->playerData.AchievementInfo.NumberOfFlip, 2);
}

TEST_F(FlightTest, FallBelowMinusHundredEndsTheRunAtOnce) {
    Steps(1);
    tally().AirTimeScore = 1000;
    flight_->transform().SetPosition(Vec3(0, -100.5f, 0));
    Steps(1);  // inside the start delay
    EXPECT_EQ(GameManager::gameState, GameState::GameOver);
    EXPECT_EQ(gm_->playerData.AchievementInfo.TotalTimeOnAir, 0);
}

TEST_F(FlightTest, NothingRunsBeforeLaunch) {
    GameManager::gameState = GameState::Menu;
    PlayerController::IsFalling = true;
    Steps(400);
    EXPECT_EQ(tally().AirTimeScore, 0);
    EXPECT_EQ(flight_->DelayStartTime, 3);
}

TEST_F(FlightTest, DragLayersSlowEveryBodyForAMomentOfRealTime) {
    struct Case {
        int layer;
        float speed;
        float drag;
        bool zoom;
    };
    for (Case c : {Case{11, 3, 1, true}, {12, 20, 1, true}, {14, 3, 0, false}, {14, 20, 0, true}}) {
        GameObject* cam = GameObject::Create("FollowCamera");
        auto* zoom = cam->AddComponent<CameraZoom>();
        flight_->myCamera = zoom;
        body_->SetVelocity(Vec3(0, 0, 8));  // fast enough that the slow-camera check stays out
        flight_->OnCollisionEnter(Contact(c.speed, c.layer));
        EXPECT_EQ(body_->drag(), c.drag) << "layer " << c.layer;
        EXPECT_EQ(zoom->isZoom, c.zoom) << "layer " << c.layer;
        Frames(70);  // a little over one second of real time
        EXPECT_EQ(body_->drag(), 0) << "layer " << c.layer;
        Destroy(cam);
        Frames(1);
    }
}

} // namespace

} // namespace td::test
