#pragma once
// GravityControll: sets the global gravity of a scene when it first becomes active.
#include "engine/core/Component.h"

namespace td {

class GravityControll : public Component {
public:
    float gravityValue = -9.81f;  ///< vertical gravity (m/s², up positive)

    void Start() override;
};

} // namespace td
