#pragma once
// TrapNumber: on a trap spot, the slot (0 to 2) whose trap the spot holds. Two spots with the
// same number share the slot.
#include "engine/core/Component.h"

namespace td {

class TrapNumber : public Component {
public:
    /// Slot index into ClickSetTrap::obstacleSpawn, 0 to 2 (content).
    int trapNum = 0;
};

} // namespace td
