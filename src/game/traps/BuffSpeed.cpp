/*
 * Accelerates a body for as long as it stays in the trigger, with trapType choosing between pad
 * and fan.
 */
#include "game/traps/BuffSpeed.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/traps/TrapLayers.h"

namespace td {

void BuffSpeed::OnTriggerStay(Collider& other) {
    GameObject* ob = other.gameObject();
    Rigidbody* body = ob->GetComponentInChildren<Rigidbody>();
    if (!body) return;
    if (trapType == TrapType::BuffSpeed) {
        // With forward (0, 0, 1) and power 20, power becomes -20 and the push (0, 0, -20). The
        // stored direction keeps later contacts from negating power again.
        if (direction == Vec3(0)) {
            // Forward with the power negated: the pad pushes along its own back.
            direction = transform().forward();
            power = -power;
        }
        if (ob->layer() == traplayers::kVehicle) direction.y = 0;
        body->AddForce(direction * float(power), ForceMode::Acceleration);
        return;
    }
    if (trapType == TrapType::Fan) {
        direction = Vec3(0, 1, 0);
        body->AddForce(direction * float(power), ForceMode::Acceleration);
    }
}

} // namespace td
