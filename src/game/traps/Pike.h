#pragma once
// Pike: the rolling spike drum. While the character's main body stays in its spikes it takes
// damage by its own speed every physics step and is driven along the course's axis, down or up
// it as the drum turns.
#include "engine/core/Object.h"
#include "game/character/ITrap.h"
#include "game/traps/Trap.h"

namespace td {

class TurnItem;

class Pike : public Trap, public ITrap {
public:
    /// Acceleration (m/s²) along world z while in the spikes; its sign follows the drum's turn.
    static constexpr int kForce = 70;

    /// The drum's turning (content; else the TurnItem on this object).
    Ref<TurnItem> turnItem;
    int force = kForce;

    void Start() override;
    void OnTriggerStay(Collider& other) override;
    void Effect(CharacterCollie*) override {}
};

} // namespace td
