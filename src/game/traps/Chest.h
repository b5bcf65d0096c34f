#pragma once
// Chest: a treasure chest on the course that opens when a body part reaches it.
#include "engine/core/Object.h"
#include "game/traps/Trap.h"

namespace td {

class Chest : public Trap {
public:
    /// The opening animation (content), off until a body part arrives.
    Ref<Component> animator;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};

} // namespace td
