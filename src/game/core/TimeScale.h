#pragma once
// TimeScale: a button handler that sets the game's time scale.
#include "engine/core/Component.h"

namespace td {

class TimeScale : public Component {
public:
    float timeScale = 1;  ///< the scale the button sets

    void TimeScaleBTN();
};

} // namespace td
