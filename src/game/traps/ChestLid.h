#pragma once
// ChestLid: the chest's opening: while enabled it swings its lid open about the lid's own x
// axis, then holds it there.
#include "engine/core/Component.h"

namespace td {

class ChestLid : public Component {
public:
    /// How far the lid opens (degrees) and how fast (degrees per second).
    static constexpr float kOpenDegrees = -110.0f;
    static constexpr float kOpenRate = 220.0f;

    /// Degrees opened so far.
    float opened = 0;

    void Update() override;
};

} // namespace td
