// Seating: the vehicle pose lists, the seat, the seating joints and their removal, placing the
// vehicle on built-in and custom maps, with the real characters and vehicles.
#include "character/CharacterFixture.h"

#include "content/characters/CharacterContent.h"
#include "content/vehicles/VehicleContent.h"
#include "engine/physics/FixedJoint.h"
#include "game/character/DollPart.h"
#include "game/character/PlayerChangePose.h"
#include "game/character/PoseAnimator.h"
#include "game/editor/BuildMap.h"
#include "game/save/GamePlayInit.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehicleSeats.h"

namespace td::test {
namespace {

// Compares the length, the pose names in order and the first offset of each list. The order
// matters beyond this test, because a course load shows the second entry.
TEST(VehicleSeatsTest, PoseListsPerCharacterGroupWithTheirOffsets) {
    struct Case {
        VehicleType vehicle;
        bool ugly;
        std::vector<std::string> poses;
        Vec3 firstOffset;
    };
    const Case cases[] = {
        {VehicleType::Motorbike, true, {"thinPose1", "motor1"}, {0, 0.96f, -0.49f}},
        {VehicleType::Motorbike, false, {"Motor1"}, {0, 0.45f, -0.51f}},
        {VehicleType::JeepCar, false, {"SittingPose1", "SittingPose2", "CrouchPose"}, {0, 1.25f, 0.84f}},
        {VehicleType::Scoocter, true, {"Scooter1", "scooter"}, {-0.03f, 0.27f, -0.13f}},
        {VehicleType::Baywatch, false, {"SittingPose3", "CrouchPose1", "SittingPose2"}, {0, 1.212f, -1.854f}},
        {VehicleType::Wheelchair, true, {"bigHeadPose1"}, {0, 0.02f, -1.31f}},
        {VehicleType::None, false, {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<VehicleSeat> list = VehicleSeatList(c.vehicle, c.ugly);
        // A wrong length has to end the test here, since the loop below indexes both lists with
        // the same i.
        ASSERT_EQ(list.size(), c.poses.size()) << VehicleTypeName(c.vehicle);
        for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].pose, c.poses[i]);
        if (!list.empty()) {
            EXPECT_EQ(list[0].offSet, c.firstOffset);
        }
    }
    // Every pose on a vehicle has seating joints; the spine, chest and neck never get one.
    for (int v = 1; v <= 9; ++v)
        for (bool ugly : {true, false})
            for (const VehicleSeat& seat : VehicleSeatList(VehicleType(v), ugly)) {
                // The joints are looked up by the pose name alone, so a pose added to a vehicle's
                // list also needs seating joints under exactly that name, capitals included:
                // "Motor1" and "motor1" are two poses.
                std::vector<SeatJoint> joints = SeatJointsOf(seat.pose);
                EXPECT_FALSE(joints.empty()) << seat.pose;
                for (const SeatJoint& j : joints)
                    EXPECT_TRUE(j.part != BodyType::Chest && j.part != BodyType::MidleSpine && j.part != BodyType::Neck);
            }
}

class SeatTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        ASSERT_TRUE(RegisterCharacterContent());
        RegisterVehicleContent();
    }
    /// The course's managers with `character` and `vehicle` selected, as a course load makes them.
    void LoadCourse(CharacterType character, VehicleType vehicle, int map = 0) {
        // The three static selections are set before StartGame, so they are in place when the two
        // controllers are instantiated inside it. The callback uses GameManager::Instance(), which
        // means the manager has to exist before the callback runs. The mission list is filled
        // before the MissionMapController is created, and the controllers come last.
        GameManager::MapNumber = map;
        CharacterController::CharacterType = character;
        VehicleController::VehicleType = vehicle;
        gm_ = StartGame([] {
            GameObject::Create("Catalogue")->AddComponent<GamePlayInit>();
            GameObject::Create("SummaryScore")->AddComponent<SummaryScore>();
            GameObject::Create("UIGamePlay")->AddComponent<UIGamePlay>();
            GameManager::Instance()->playerData.ListMissionMap = MissionMapController::CreateMission();
            GameObject::Create("MissionMapController")->AddComponent<MissionMapController>();
            Instantiate("CharacterController");
            Instantiate("VehicleController");
        });
        Frames(3);  // both set-up routines have run
    }
    // Goes through the current character on each call, so it stays right after
    // SetUpCurrentCharacter. There is no null check: LoadCourse has to run first.
    PlayerChangePose* Pose() {
        return CharacterController::Instance()->currentCharacter->playerChangePose.Get();
    }
    Vehicle* Current() { return VehicleController::Instance()->currentVehicle.Get(); }
    /// The seating joints of the character, by part.
    std::map<BodyType, FixedJoint*> SeatJoints() {
        // Parts without a FixedJoint are left out, so the size of the map is the number of seated
        // parts.
        std::map<BodyType, FixedJoint*> out;
        for (auto& [type, part] : Pose()->dictDollPart)
            if (FixedJoint* j = part ? part->GetComponent<FixedJoint>() : nullptr) out[type] = j;
        return out;
    }
    std::string State() { return CharacterController::Instance()->currentCharacter->GetComponent<PoseAnimator>()->currentState(); }
};

// The expected names are second entries: the StickUgly motorbike list is thinPose1, motor1 and
// gives motor1, and the scooter list is Scooter1, scooter and gives scooter.
TEST_F(SeatTest, ACourseLoadShowsTheSecondEntryOfTheList) {
    struct Case {
        CharacterType character;
        VehicleType vehicle;
        const char* pose;
    };
    // A new player owns StickUgly only, so that is who a course load brings.
    const Case cases[] = {{CharacterType::StickUgly, VehicleType::None, "normalPose1"},
                          {CharacterType::StickUgly, VehicleType::JeepCar, "normalPose3"},
                          {CharacterType::StickUgly, VehicleType::Motorbike, "motor1"},
                          {CharacterType::StickUgly, VehicleType::Scoocter, "scooter"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(CharacterTypeName(c.character)) + " " + std::string(VehicleTypeName(c.vehicle)));
        // SetUp ran once for the whole test, so each case resets the world and registers the
        // content again before its own course load.
        Reset();
        ResetCharacter();
        ASSERT_TRUE(RegisterCharacterContent());
        RegisterVehicleContent();
        LoadCourse(c.character, c.vehicle);
        EXPECT_EQ(State(), c.pose);
    }
}

TEST_F(SeatTest, SeatingJointsComeHalfASecondAfterThePoseWithItsBreakValuesAndARePoseRestartsTheWait) {
    LoadCourse(CharacterType::StickPolice, VehicleType::Motorbike);
    // The course load brings StickUgly whatever was selected, as a new player owns no one else, so
    // StickPolice has to be put in explicitly.
    CharacterController::Instance()->SetUpCurrentCharacter(CharacterType::StickPolice);
    Frames(3);  // its first pose: the one motorbike pose of the group
    ASSERT_EQ(State(), "Motor1");
    Vehicle* bike = Current();
    ASSERT_TRUE(bike && bike->rbBody);
    // Three frames are 0.05 s, well inside the half second wait, so the character is posed but not
    // yet jointed.
    EXPECT_EQ(SeatJoints().size(), 0u);
    // This is the Motor1 offset from the list, added to the vehicle's position along the world
    // axes.
    const Vec3 seat = bike->transform().position() + Vec3(0, 0.45f, -0.51f);
    EXPECT_NEAR(glm::length(Pose()->transform().position() - seat), 0, 1e-4f);
    Frames(36);  // 0.6 s after the pose
    std::map<BodyType, FixedJoint*> joints = SeatJoints();
    std::vector<SeatJoint> expected = SeatJointsOf("Motor1");
    ASSERT_EQ(joints.size(), expected.size());
    for (const SeatJoint& e : expected) {
        // The index operator adds a null entry for a part that has no joint, and the ASSERT below
        // then reports it by name.
        FixedJoint* j = joints[e.part];
        ASSERT_TRUE(j) << BodyTypeName(e.part);
        EXPECT_EQ(j->breakForce(), e.breakValue);
        EXPECT_EQ(j->breakTorque(), e.breakValue);
        EXPECT_EQ(j->connectedBody(), bike->rbBody.Get());
        EXPECT_FALSE(j->enablePreprocessing());
    }
    // A re-pose takes the joints off and seats anew half a second later; one within that half
    // second cancels the first wait.
    Pose()->ChangePose();
    // 18 frames are 0.3 s. Had the first wait survived the second re-pose, its joints would be
    // back 0.5 s after the first one, which is 12 frames into the next 24, and the zero count
    // would fail.
    Frames(18);
    Pose()->ChangePose();
    Frames(24);  // 0.7 s after the first re-pose, 0.4 s after the second
    EXPECT_EQ(SeatJoints().size(), 0u);
    // 24 + 9 = 33 frames, or 0.55 s after the second re-pose, just past its half second.
    Frames(9);
    EXPECT_EQ(SeatJoints().size(), expected.size());
}

// Takes the two ways of leaving a vehicle in turn, each from a freshly loaded and fully seated
// course.
TEST_F(SeatTest, EjectAndSwitchingToNoVehicleTakeEverySeatingJointOff) {
    for (bool eject : {true, false}) {
        SCOPED_TRACE(eject ? "eject" : "no vehicle");
        Reset();
        ResetCharacter();
        ASSERT_TRUE(RegisterCharacterContent());
        RegisterVehicleContent();
        LoadCourse(CharacterType::StickUgly, VehicleType::JeepCar);
        // 0.6 s, so the seating wait is over and there are joints to remove.
        Frames(36);
        ASSERT_FALSE(SeatJoints().empty());
        if (eject) {
            UIGamePlay::Instance()->EjectBtn();
        } else {
            VehicleController::Instance()->SetUpCurrentVehicle(VehicleType::None);
            EXPECT_EQ(VehicleController::VehicleType, VehicleType::None);
            // Read without running a frame, so the new pose has to be set within the call itself.
            // It differs from normalPose1, which a course load without a vehicle shows.
            EXPECT_EQ(State(), "fatPose4");
        }
        Frames(1);
        EXPECT_TRUE(SeatJoints().empty());
        // One second is twice the seating wait, long enough for a wait that was not cancelled to
        // show itself.
        Frames(60);
        EXPECT_TRUE(SeatJoints().empty()) << "no seating still waiting comes back";
    }
}

TEST_F(SeatTest, TheVehicleStandsAtTheMapsStartOrOneUnitBelowACustomMapsCharacterAndMapFourCountsIt) {
    // The map number goes in with the load, so this first placement uses map 4's own start
    // position.
    LoadCourse(CharacterType::StickPolice, VehicleType::Forklift, 4);
    ASSERT_TRUE(Current());
    EXPECT_NEAR(glm::length(Current()->transform().position() - Vec3(0.38f, 42.07f, -19.5f)), 0, 1e-4f);
    for (const MissionMap& m : gm_->playerData.ListMissionMap) EXPECT_EQ(m.current, m.mapNum == 4 ? 1 : 0) << m.mapNum;

    // On the custom map the vehicle is expected one unit under this point, at (3, 6, -2).
    const Vec3 stored(3, 7, -2);
    gm_->playerData.ListMapEditor = {{7, "Drop", 0, {MapEditor::ObjectPos(CharacterType::StickPolice, stored, {}, Vec3(1))}}};
    auto* builder = GameObject::Create("BuildMap")->AddComponent<BuildMap>();
    // The same 7 as the stored map's number. Both this and the MapNumber below have to be set
    // before the vehicle is set up, because placing it depends on them.
    builder->sttMap = 7;
    GameManager::MapNumber = BuildMap::numMapEditor;
    VehicleController::Instance()->SetUpCurrentVehicle(VehicleType::Trolley);
    Frames(1);
    EXPECT_NEAR(glm::length(Current()->transform().position() - (stored - Vec3(0, 1, 0))), 0, 1e-4f);
    // The load on map 4 already counted 1. A vehicle set up on the custom map must leave that at 1
    // and the other maps at 0.
    for (const MissionMap& m : gm_->playerData.ListMissionMap) EXPECT_EQ(m.current, m.mapNum == 4 ? 1 : 0) << "only map 4 counts";
}

} // namespace
} // namespace td::test
