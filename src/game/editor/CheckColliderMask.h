#pragma once
// CheckColliderMask: an editable object's footprint. It flags an overlap (its sprite red, the
// editor's isCollideMask set) while another object's mask stays inside it where it must not: any
// mask on the ragdoll layer (the character), and trap masks unless this one allows them. Speed
// pads never take part. While the flag is up the editor refuses to save or play.
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "game/core/GameTypes.h"

namespace td {

class MeshRenderer;

class CheckColliderMask : public Component {
public:
    static constexpr Color Green{0, 1, 0, 0.3f};
    static constexpr Color Red{1, 0, 0, 0.3f};

    /// The trap type of the object this mask belongs to (None for the character).
    td::TrapType TrapType = td::TrapType::None;
    /// Overlaps with trap masks (layer 20) are allowed (content).
    bool canCollide = false;

    void Start() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    bool isCollide() const { return isCollide_; }

private:
    void Paint(const Color& color, bool shown);

    bool isCollide_ = false;
};

} // namespace td
