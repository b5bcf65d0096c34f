// The VEHICLE button of the course screen, clicked with the pointer: its chooser lists every
// vehicle type, and a row puts that vehicle under the character, or takes it away.
#include "BootedGame.h"

#include "engine/physics/FixedJoint.h"
#include "engine/ui/ModalPanel.h"
#include "game/character/CharacterController.h"
#include "game/character/PlayerController.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehicleController.h"

namespace td::test {
namespace {

class VehicleChooserTest : public BootedGameTest {
protected:
    void SetUp() override {
        BootedGameTest::SetUp();
        VehicleController::VehicleType = VehicleType::None;
        ui = StartCourse();
        ASSERT_NE(ui, nullptr);
    }
    void TearDown() override {
        VehicleController::VehicleType = VehicleType::None;
        BootedGameTest::TearDown();
    }
    /// The seating joints that tie the character to something now.
    static int SeatingJoints() {
        PlayerController* pc = CharacterController::Instance()->currentCharacter.Get();
        int n = 0;
        for (FixedJoint* j : pc->gameObject()->GetComponentsInChildren<FixedJoint>(true))
            if (j->connectedBody()) ++n;
        return n;
    }

    UIGamePlay* ui = nullptr;
};

TEST_F(VehicleChooserTest, EachRowPutsItsVehicleUnderTheCharacterAndNoneTakesItAway) {
    GameObject* chooser = ui->uiSelectVehicleOb.Get();
    ASSERT_NE(chooser, nullptr);
    for (int t = int(VehicleType::None); t <= int(VehicleType::Wheelchair); ++t)
        EXPECT_NE(chooser->transform().Find(VehicleTypeName(VehicleType(t))), nullptr) << VehicleTypeName(VehicleType(t));

    // Changing, changing again, and back on foot.
    for (VehicleType type : {VehicleType::Motorbike, VehicleType::Trolley, VehicleType::None}) {
        const std::string name(VehicleTypeName(type));
        SCOPED_TRACE(name);
        Click(ui->vehicleBtn.Get());
        Frames(60);  // the chooser and its rows move in
        ASSERT_TRUE(chooser->activeInHierarchy());
        EXPECT_EQ(ModalPanel::Top(), chooser);
        Click(chooser->transform().Find(name)->gameObject());
        Frames(60);  // it shrinks away; the seating joints come half a second after the pose
        EXPECT_FALSE(chooser->activeSelf());
        EXPECT_EQ(VehicleController::VehicleType, type);
        Vehicle* vehicle = VehicleController::Instance()->currentVehicle.Get();
        if (type == VehicleType::None) {
            EXPECT_EQ(vehicle, nullptr);
            EXPECT_EQ(SeatingJoints(), 0);
            continue;
        }
        ASSERT_NE(vehicle, nullptr);
        EXPECT_EQ(vehicle->vehicleType, type);
        EXPECT_GT(SeatingJoints(), 0);
        // Exactly one vehicle: the one before is gone.
        EXPECT_EQ(VehicleController::Instance()->transform().childCount(), 10);
    }
}

TEST_F(VehicleChooserTest, BackClosesTheChooserAndKeepsTheVehicle) {
    Click(ui->vehicleBtn.Get());
    Frames(60);
    GameObject* chooser = ui->uiSelectVehicleOb.Get();
    ASSERT_TRUE(chooser->activeInHierarchy());
    Click(chooser->transform().Find("BackBtn")->gameObject());
    Frames(60);
    EXPECT_FALSE(chooser->activeSelf());
    EXPECT_EQ(VehicleController::VehicleType, VehicleType::None);
    EXPECT_EQ(VehicleController::Instance()->currentVehicle.Get(), nullptr);
}

} // namespace
} // namespace td::test
