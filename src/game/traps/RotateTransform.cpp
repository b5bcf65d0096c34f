/*
 * Turns the object by a fixed angle each physics step about the chosen local axis. While enabled
 * it listens to the linked TurnItem, whose direction changes set IsPrevert.
 */
#include "game/traps/RotateTransform.h"

#include "engine/core/GameObject.h"
#include "game/traps/TurnItem.h"

namespace td {

void RotateTransform::OnEnable() {
    TurnItem* link = turnItem.Get();
    if (!link) return;
    Ref<RotateTransform> self(this);
    listener_ = link->OnChangeDirection.AddListener([self](bool value) {
        if (RotateTransform* r = self.Get()) r->IsPrevert = value;
    });
    // The listener reports only later changes, so the current direction is copied here.
    IsPrevert = link->IsPrevert;
}

void RotateTransform::OnDisable() {
    if (TurnItem* link = turnItem.Get(); link && listener_) link->OnChangeDirection.RemoveListener(listener_);
    listener_ = 0;
}

void RotateTransform::FixedUpdate() {
    Vec3 axis = ChosenAxis(IsTurnX, IsTurnY, IsTurnZ);
    if (axis == Vec3(0)) return;
    float angle = float(IsPrevert ? -speed : speed);
    // Multiplying on the right turns about the object's own axis; speed counts per physics step,
    // not per second.
    transform().SetLocalRotation(transform().localRotation() * AngleAxis(angle, axis));
}

} // namespace td
