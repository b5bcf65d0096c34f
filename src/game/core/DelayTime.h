#pragma once
// DelayTime: a countdown that runs down one physics step at a time.
#include "engine/core/Time.h"

namespace td {

struct DelayTime {
    float delayInTime = 0;  ///< seconds left

    void Delay() { delayInTime -= Time::fixedDeltaTime(); }
};

} // namespace td
