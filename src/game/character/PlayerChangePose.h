#pragma once
// PlayerChangePose: cycles the character through its poses before the launch. On foot a pose
// is an animation state; on a vehicle it is also a seat on the vehicle and a set of seating
// joints, fixed joints from body parts to the vehicle's main body that tear one by one in a
// crash.
#include "engine/core/MathTypes.h"
#include "game/character/PlayerInit.h"
#include "game/core/GameTypes.h"

#include <map>
#include <string>
#include <vector>

namespace td {

class PlayerChangePose : public PlayerInit {
public:
    /// Number of the pose last applied, from 1; 0: the next press starts the list again.
    int poseNum = 0;

    std::string normalPose1 = "normalPose1";
    std::string fatPose4 = "fatPose4";
    std::string normalPose13 = "normalPose13";
    std::string normalPose2 = "normalPose2";
    std::string bigHeadPose1 = "bigHeadPose1";
    std::string normalPose3 = "normalPose3";
    std::string Scooter1 = "Scooter1";
    std::string scooter = "scooter";
    std::string normalPose9 = "normalPose9";
    std::string normalPose7 = "normalPose7";
    std::string motor1 = "motor1";
    std::string vehicle1 = "Vehicle1";
    std::string normalPose23 = "normalPose23";
    std::string normalPose19 = "normalPose19";
    std::string thinPose1 = "thinPose1";
    std::string trolley = "trolley";
    std::string standing = "standing";
    std::string standing1 = "standing1";
    std::string SittingPose1 = "SittingPose1";
    std::string SittingPose2 = "SittingPose2";
    std::string SittingPose3 = "SittingPose3";
    std::string SittingPose4 = "SittingPose4";
    std::string SittingPose5 = "SittingPose5";
    std::string CrouchPose = "CrouchPose";
    std::string CrouchPose1 = "CrouchPose1";
    std::string skate = "skateLie";
    std::string Trolley = "Trolley";
    std::string Motor1 = "Motor1";
    std::string Scooter = "Scooter";

    /// BodyType -> the part's object (the first part of each type).
    std::map<BodyType, Ref<GameObject>> dictDollPart;
    /// The vehicle type poseNum counts for.
    VehicleType vehicleTypeTemp = VehicleType::None;

    void Awake() override;

    /// The next pose for the selected vehicle type and this character.
    void ChangePose();
    /// Removes the seating joint of every body part.
    void ClearFixedJoin();
    /// Cross-fades the animation controller to `name` (transition 0.5 of the state's length).
    void SetPoseAnimation(const std::string& name);
    /// The on-foot list of this character.
    std::vector<std::string> FootPoses() const;
    /// The character's type, from its PlayerController.
    CharacterType Character() const;

    void ChangePoseCharacterOnly();
    void ChangePoseOnVehicle();
    void AddDictDollPart();

    /// Seconds of game time between a vehicle pose and its seating joints.
    static constexpr float kSeatJoinDelay = 0.5f;
    /// Poses `pose`, sits at the vehicle's position plus `offSet` and seats the character anew
    /// (a seating that is still waiting is cancelled).
    void SetPositionOnVehicle(const std::string& pose, const Vec3& offSet);
    /// Puts the character's root at the current vehicle's position plus `offSet` (world axes).
    void UpdatePosition(const Vec3& offSet);
    /// Ties `bodyType`'s part to the current vehicle's main body with a fixed joint breaking at
    /// `breakValue` (force and torque); an existing seating joint of the part is reused.
    void AddFixJoinWithPose(BodyType bodyType, float breakValue);

private:
    /// The seating: old joints off, a wait, then the joints of `pose`.
    Routine SetFixedJoin(std::string pose);
};

} // namespace td
