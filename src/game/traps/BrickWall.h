#pragma once
// BrickWall: a body part that reaches the wall breaks through it.
#include "engine/core/Object.h"
#include "game/traps/Trap.h"

namespace td {

class BrickWall : public Trap {
public:
    /// The wall's solid collider (content; else the one on this object).
    Ref<Collider> wallCollider;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};

} // namespace td
