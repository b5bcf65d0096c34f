#pragma once
// Thruster: what moves a kit's wearer while the kit works: a steady acceleration of one body
// for as long as the kit's working part (a collider switched on when fired) is enabled.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace td {

class Rigidbody;

class Thruster : public Component {
public:
    /// The body pushed (content).
    Ref<Rigidbody> body;
    /// Pushes only while this component is enabled (content).
    Ref<Component> whileEnabled;
    /// World acceleration in m/s².
    Vec3 acceleration{0};

    void FixedUpdate() override;
};

} // namespace td
