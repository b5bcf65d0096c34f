/*
 * Pushes one body each physics step while a chosen component is enabled; ForceMode::Acceleration
 * makes the body's mass irrelevant.
 */
#include "game/kits/Thruster.h"

#include "engine/physics/Rigidbody.h"

namespace td {

void Thruster::FixedUpdate() {
    Component* driver = whileEnabled.Get();
    Rigidbody* rb = body.Get();
    if (!driver || !driver->enabled() || !rb || rb->isKinematic()) return;
    rb->AddForce(acceleration, ForceMode::Acceleration);
}

} // namespace td
