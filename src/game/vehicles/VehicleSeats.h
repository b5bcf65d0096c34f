#pragma once
// VehicleSeats: how a character rides each vehicle: the poses it cycles through on it, where it
// sits relative to the vehicle, and the seating joints of each pose with their strengths.
#include "engine/core/MathTypes.h"
#include "game/core/GameTypes.h"

#include <string>
#include <vector>

namespace td {

/// One pose on a vehicle.
struct VehicleSeat {
    std::string pose;  ///< the animation state
    Vec3 offSet{0};    ///< the character's root from the vehicle's position, world axes (m)
};

/// One seating joint of a pose: a fixed joint from `part` to the vehicle's main body.
struct SeatJoint {
    BodyType part = BodyType::Pelvis;
    float breakValue = 0;  ///< break force (N) and break torque (N·m) alike
};

/// The poses of `vehicle`, in order, for StickUgly (`stickUgly`) or every other character;
/// empty for None.
std::vector<VehicleSeat> VehicleSeatList(VehicleType vehicle, bool stickUgly);
/// The seating joints of `pose`; empty for a pose that is not a vehicle pose.
std::vector<SeatJoint> SeatJointsOf(const std::string& pose);

} // namespace td
