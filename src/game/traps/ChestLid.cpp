/*
 * Steps opened towards -110 degrees at 220 per second, so a full swing takes half a second.
 */
#include "game/traps/ChestLid.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace td {

void ChestLid::Update() {
    float next = MoveTowards(opened, kOpenDegrees, kOpenRate * Time::deltaTime());
    if (next == opened) return;
    opened = next;
    transform().SetLocalEulerAngles(Vec3(opened, 0, 0));
}

} // namespace td
