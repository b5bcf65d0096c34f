#pragma once
// BuffSpeed: the speed pad and the fan. The pad accelerates what stands on it along its
// direction (its own back when the content gives none); a vehicle on it flattens that direction
// for good. The fan lifts straight up.
#include "engine/core/MathTypes.h"
#include "game/traps/Trap.h"

namespace td {

class BuffSpeed : public Trap {
public:
    /// Acceleration (m/s²) per unit of direction (content).
    int power = 0;
    /// Push direction (content); zero: the pad's own back, fixed at the first contact.
    Vec3 direction{0};

    void OnTriggerStay(Collider& other) override;
};

} // namespace td
