/*
 * Turns a rigid body by a fixed angle per physics step and reports direction changes to listeners.
 */
#include "game/traps/TurnItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace td {

Vec3 ChosenAxis(bool isTurnX, bool isTurnY, bool isTurnZ) {
    if (isTurnX) return Vec3(1, 0, 0);
    if (isTurnY) return Vec3(0, 1, 0);
    if (isTurnZ) return Vec3(0, 0, 1);
    return Vec3(0);
}

void TurnItem::Start() {
    rb = GetComponent<Rigidbody>();
    if (trapType == TrapType::Spin) speed = kSpinSpeed;
}

void TurnItem::FixedUpdate() {
    Rigidbody* body = rb.Get();
    Vec3 axis = ChosenAxis(IsTurnX, IsTurnY, IsTurnZ);
    if (!body || axis == Vec3(0)) return;
    float rate = IsPrevert ? -speed : speed;
    float angle = rate * Time::fixedUnscaledDeltaTime();
    // Multiplying on the right turns about the body's own axis; at 500 degrees per second, a 0.02
    // s step adds 10 degrees.
    body->MoveRotation(body->rotation() * AngleAxis(angle, axis));
}

void TurnItem::SetPrevert(bool IsTrue) {
    IsPrevert = IsTrue;
    // The field is stored first, so a listener reading it sees the new direction.
    OnChangeDirection.Invoke(IsTrue);
}

void TurnItem::ChangePrevert() { SetPrevert(!IsPrevert); }

} // namespace td
