#pragma once
// RollingResistance: the drag of a tyre on the ground, as a torque on a wheel's hinge against
// its turning. The spheres the wheels roll on lose nothing to rolling, so without it a vehicle
// whose motors have stopped rocks in a dip or rolls along a flat for ever; with it every run
// on wheels comes to rest.
#include "engine/core/Component.h"

namespace td {

class HingeJoint;
class Rigidbody;

class RollingResistance : public Component {
public:
    /// Rolling resistance coefficient: resisting force per newton of load.
    float coefficient = 0.03f;
    /// Weight the wheel carries (kg); taken at the start as the vehicle's mass over its wheels
    /// when left at 0.
    float load = 0;

    void Start() override;
    void FixedUpdate() override;

private:
    Ref<HingeJoint> hinge_;
    Ref<Rigidbody> body_;
    float radius_ = 0;
};

} // namespace td
