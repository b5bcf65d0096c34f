#pragma once
// Glass: a pane that shatters when anything moving but a glass-proof surface comes into it:
// its pieces fall, and two seconds later they are gone.
#include "engine/core/Object.h"
#include "game/traps/Trap.h"

#include <vector>

namespace td {

class Rigidbody;

class Glass : public Trap {
public:
    /// Real seconds from the shattering until the pieces vanish.
    static constexpr float kPiecesSeconds = 2.0f;

    /// The pane's solid collider (content; else the first solid one on this object).
    Ref<Collider> paneCollider;
    /// The pane's pieces (content; else every rigid body on this object and its children).
    std::vector<Ref<Rigidbody>> pieces;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    /// Set once the pane has shattered.
    bool broken() const { return broken_; }

private:
    Routine HidePieces();
    bool broken_ = false;
};

} // namespace td
