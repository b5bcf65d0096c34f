/*
 * Replaces the global gravity with a purely vertical vector in Start.
 */
#include "game/core/GravityControll.h"

#include "engine/physics/Physics.h"

namespace td {

void GravityControll::Start() { Physics::SetGravity(Vec3(0.0f, gravityValue, 0.0f)); }

} // namespace td
