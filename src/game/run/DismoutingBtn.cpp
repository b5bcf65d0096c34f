#include "game/run/DismoutingBtn.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace td {

float DismoutingBtn::CaculatorScaleForce() { return Step(Time::deltaTime()); }

float DismoutingBtn::Step(float dt) {
    // Turn at the ends first, so a value past an end by one step comes back next time.
    if (scaleForce >= 1) {
        scaleForce = 1;
        isUpValue = false;
    } else if (scaleForce <= 0) {
        scaleForce = 0;
        isUpValue = true;
    }
    scaleForce += isUpValue ? dt * speed : -dt * speed;
    return scaleForce;
}

void DismoutingBtn::PresetFor(float target, int readings, float dt) {
    target = std::clamp(target, 0.0f, 1.0f);
    float travel = float(readings) * dt * speed;
    // Rising from below when there is room, else falling from above; either way no turn
    // happens on the way, so the last reading lands on the target.
    if (target - travel > 0) {
        scaleForce = target - travel;
        isUpValue = true;
    } else {
        scaleForce = std::min(target + travel, 0.999999f);
        isUpValue = false;
    }
}

} // namespace td
