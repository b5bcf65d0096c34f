/*
 * Answers two questions from fixed tables: which poses a character may take on a vehicle, and
 * which body parts a pose ties to it and how firmly. The pose name links the two, so a pose added
 * to the seat table needs a row of the same spelling in the joint table, or it gets no joints.
 * Both functions build a new list at each call and change nothing shared.
 */
#include "game/vehicles/VehicleSeats.h"

#include <array>

namespace td {

namespace {

// One row pairs the n-th pose of StickUgly with the n-th pose of everyone else. The two need not
// be alike and the lists may differ in length: the motorbike has two poses for StickUgly and one
// for the others.
struct SeatRow {
    VehicleType vehicle;
    const char* uglyPose;  // StickUgly's pose, or null past the end of its list
    // Belongs to this pose on this vehicle, not to the pose alone: normalPose23 sits at height
    // 1.33 on the JeepCar and at 1.99 on the Baywatch.
    Vec3 uglyOffset;
    const char* otherPose;  // every other character's pose, or null
    Vec3 otherOffset;
};

// In list order per vehicle.
const SeatRow kSeats[] = {
    {VehicleType::Motorbike, "thinPose1", {0, 0.96f, -0.49f}, "Motor1", {0, 0.45f, -0.51f}},
    {VehicleType::Motorbike, "motor1", {0, 1.46f, -0.68f}, nullptr, {}},
    {VehicleType::JeepCar, "normalPose9", {0, 1.25f, 0.84f}, "SittingPose1", {0, 1.25f, 0.84f}},
    {VehicleType::JeepCar, "normalPose3", {0, 0.93f, -0.46f}, "SittingPose2", {0, 0.93f, -0.46f}},
    {VehicleType::JeepCar, "normalPose23", {0, 1.33f, 1.48f}, "CrouchPose", {0.362f, 1.18f, 0.97f}},
    {VehicleType::BikeOld, "normalPose7", {0, 0.74f, -0.32f}, "SittingPose5", {0, 0.74f, -0.44f}},
    {VehicleType::Scoocter, "Scooter1", {-0.03f, 0.27f, -0.13f}, "Scooter", {-0.03f, 0.27f, -0.29f}},
    {VehicleType::Scoocter, "scooter", {-0.03f, 0.27f, -0.13f}, nullptr, {}},
    {VehicleType::Skateboard, "Vehicle1", {0, 0.3f, -0.06f}, "skateLie", {0, 0.3f, -0.06f}},
    {VehicleType::Baywatch, "normalPose19", {0, 1.3f, 1.55f}, "SittingPose3", {0, 1.212f, -1.854f}},
    {VehicleType::Baywatch, "normalPose2", {0, 1, -1.56f}, "CrouchPose1", {0, 1.865f, 0.186f}},
    {VehicleType::Baywatch, "normalPose23", {0, 1.99f, 0.34f}, "SittingPose2", {0, 0.81f, 2.43f}},
    {VehicleType::Forklift, "normalPose13", {0, 0.9f, -0.3f}, "SittingPose1", {0, 1.37f, -0.21f}},
    {VehicleType::Trolley, "trolley", {0, 0.9f, -0.12f}, "Trolley", {0, 0.9f, -0.3f}},
    {VehicleType::Wheelchair, "bigHeadPose1", {0, 0.02f, -1.31f}, "SittingPose4", {0, 0.4f, 0.04f}},
};

// The parts a pose may tie to the vehicle, in the columns of kJoints. The spine, chest and neck
// never get a seating joint.
constexpr BodyType kSeatParts[] = {
    BodyType::Pelvis,    BodyType::Head,     BodyType::LeftHips,  BodyType::LeftKnee,   BodyType::LeftFoot,
    BodyType::RightHips, BodyType::RightKnee, BodyType::RightFoot, BodyType::LeftArm,   BodyType::LeftElbow,
    BodyType::LeftHand,  BodyType::RightArm, BodyType::RightElbow, BodyType::RightHand,
};

// Rows are keyed by pose only, so a pose used on two vehicles, such as SittingPose1 on the JeepCar
// and the Forklift, has the same joints on both.
struct JointRow {
    const char* pose;
    // Column i belongs to kSeatParts[i]. Reordering or resizing one without the other would put
    // strengths on the wrong parts.
    std::array<float, 14> breakValues;  // 0: no joint on that part
};

// Names that differ only in case are separate poses with separate strengths: motor1 and Motor1,
// scooter and Scooter, trolley and Trolley.
const JointRow kJoints[] = {
    {"thinPose1", {1000, 500, 1000, 500, 300, 1000, 500, 300, 800, 600, 400, 800, 600, 400}},
    {"motor1", {1500, 0, 1000, 800, 500, 1000, 800, 500, 1200, 1000, 800, 1200, 1000, 800}},
    {"normalPose9", {1000, 300, 800, 500, 1000, 800, 500, 1000, 800, 500, 300, 800, 500, 300}},
    {"normalPose3", {1000, 500, 1000, 800, 500, 1000, 800, 500, 1000, 800, 500, 1000, 800, 500}},
    {"normalPose23", {1000, 0, 500, 0, 0, 500, 0, 0, 700, 800, 1000, 700, 800, 1000}},
    {"normalPose7", {2000, 0, 2000, 800, 0, 2000, 800, 0, 1000, 1000, 700, 1000, 800, 700}},
    {"Scooter1", {3000, 500, 1500, 1200, 1000, 1500, 1200, 1000, 500, 500, 500, 500, 500, 500}},
    {"scooter", {1000, 500, 1500, 1200, 1000, 1500, 1200, 1000, 500, 500, 500, 500, 500, 500}},
    {"Vehicle1", {2000, 1000, 1500, 1000, 0, 1500, 1000, 0, 1500, 1000, 0, 1500, 1000, 0}},
    {"normalPose19", {1000, 500, 1000, 500, 1000, 1000, 500, 1000, 800, 500, 500, 800, 500, 500}},
    {"normalPose2", {1000, 500, 800, 700, 1000, 800, 700, 1000, 700, 500, 300, 700, 500, 300}},
    {"normalPose13", {2000, 1000, 1000, 800, 500, 1000, 800, 500, 2000, 1000, 800, 2000, 1000, 800}},
    {"trolley", {800, 200, 1000, 800, 0, 1000, 800, 0, 500, 500, 0, 500, 500, 0}},
    {"bigHeadPose1", {1000, 500, 1000, 0, 0, 1000, 0, 0, 1000, 1000, 1000, 1000, 1000, 1000}},
    {"Motor1", {1000, 100, 800, 600, 200, 800, 600, 200, 500, 400, 800, 500, 400, 800}},
    {"SittingPose1", {1000, 200, 1000, 500, 300, 1000, 500, 300, 600, 400, 200, 200, 400, 600}},
    {"SittingPose2", {500, 50, 500, 400, 50, 500, 400, 50, 400, 300, 50, 400, 300, 50}},
    {"CrouchPose", {1000, 500, 1000, 500, 300, 1000, 500, 300, 800, 600, 400, 800, 600, 400}},
    {"SittingPose5", {1000, 50, 800, 400, 200, 800, 400, 200, 400, 500, 500, 400, 500, 500}},
    {"Scooter", {800, 200, 500, 500, 500, 500, 500, 500, 300, 500, 800, 300, 500, 800}},
    {"skateLie", {1000, 200, 1000, 400, 300, 1000, 400, 300, 500, 400, 200, 500, 400, 200}},
    {"SittingPose3", {1000, 50, 500, 400, 50, 500, 400, 50, 400, 500, 1000, 400, 500, 1000}},
    {"CrouchPose1", {500, 300, 500, 500, 800, 500, 500, 800, 600, 400, 200, 600, 400, 200}},
    {"Trolley", {800, 200, 200, 200, 500, 200, 200, 500, 500, 200, 200, 500, 200, 200}},
    {"SittingPose4", {1000, 50, 800, 400, 200, 800, 400, 200, 400, 500, 500, 400, 500, 500}},
};

} // namespace

// The result keeps the table's row order, so moving rows changes a pose's place in the list. A
// vehicle without rows, such as None, gives an empty list.
std::vector<VehicleSeat> VehicleSeatList(VehicleType vehicle, bool stickUgly) {
    std::vector<VehicleSeat> list;
    for (const SeatRow& row : kSeats) {
        if (row.vehicle != vehicle) continue;
        const char* pose = stickUgly ? row.uglyPose : row.otherPose;
        // A null pose is dropped rather than added as a blank, so the Scoocter gives two seats for
        // StickUgly and one for the others.
        if (pose) list.push_back({pose, stickUgly ? row.uglyOffset : row.otherOffset});
    }
    return list;
}

// Zeros are left out: normalPose23 has 14 columns but yields 9 joints, with none on the head,
// knees or feet. An unknown pose yields an empty list.
std::vector<SeatJoint> SeatJointsOf(const std::string& pose) {
    std::vector<SeatJoint> joints;
    for (const JointRow& row : kJoints) {
        // The comparison is by exact text, including case.
        if (pose != row.pose) continue;
        for (size_t i = 0; i < row.breakValues.size(); ++i)
            if (row.breakValues[i] > 0) joints.push_back({kSeatParts[i], row.breakValues[i]});
        // The first matching row decides; a second row of the same name would never be read.
        break;
    }
    return joints;
}

} // namespace td
