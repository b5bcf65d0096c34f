#pragma once
// Piston: pumps a kinematic block up along its own up axis by its own height and back, without
// end, and shakes the character that runs into it.
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "game/character/ITrap.h"
#include "game/traps/Trap.h"

namespace td {

class Rigidbody;

class Piston : public Trap, public ITrap {
public:
    /// Seconds of one stroke, up or down.
    static constexpr float kStroke = 0.38f;
    /// Start delay (s) of a piston with isDelayPush.
    static constexpr float kDelayPush = 0.1f;
    /// Largest random start delay (s) of a piston with isRandomPush.
    static constexpr float kMaxRandomDelay = 2.0f;
    /// The camera pull-in on contact: smooth time (s) and nearest zoom.
    static constexpr float kZoomSmooth = 0.8f;
    static constexpr float kZoomMin = 4.0f;
    /// The drag on the ragdoll after a contact, and its real seconds.
    static constexpr float kDrag = 5.0f;
    static constexpr float kDragSeconds = 1.0f;

    /// Start after a fixed 0.1 s (content).
    bool isDelayPush = false;
    /// Start after a random delay of up to 2 s (content).
    bool isRandomPush = false;
    float duration = kStroke;
    /// Start delay in seconds (drawn when first active).
    float timeDelayStart = 0;
    Ref<Rigidbody> rb;
    SequencePtr sequence;

    void Start() override;
    void OnDestroy() override;
    void Effect(CharacterCollie* characterCollie) override;
};

} // namespace td
