#pragma once
// VehiclePart: a breakable piece of a vehicle, held on by a joint whose break force the
// content sets. When the piece comes off it crashes, stops every wheel of the vehicle for good
// and scores; scraping scenery raises dust.
#include "engine/core/Component.h"

#include <vector>

namespace td {

class VehicleWheel;

class VehiclePart : public Component {
public:
    /// Points a piece that comes off scores.
    static constexpr int kBreakScore = 500;
    /// Scenery that raises dust.
    static constexpr int kDustLayer = 14;

    /// Every wheel under this piece's parent (normally the whole vehicle).
    std::vector<Ref<VehicleWheel>> vehicleWheels;

    void Start() override;
    void OnJointBreak(float breakForce) override;
    void OnCollisionEnter(const Collision& collision) override;
};

} // namespace td
