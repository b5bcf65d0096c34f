#pragma once
// RotateTransform: turns a part without physics (a fan's hub, a decoration) a fixed angle every
// physics step, following the direction of a linked TurnItem.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace td {

class TurnItem;

class RotateTransform : public Component {
public:
    /// Degrees turned per physics step (content).
    int speed = 5;
    /// Axis choice as TurnItem's (content).
    bool IsTurnX = false, IsTurnY = false, IsTurnZ = false;
    bool IsPrevert = false;
    /// The TurnItem whose direction this part follows (content, optional).
    Ref<TurnItem> turnItem;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    int listener_ = 0;
};

} // namespace td
