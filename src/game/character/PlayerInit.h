#pragma once
// PlayerInit: the operations on the whole ragdoll that the character's control components
// share: kinematic switch, the animation controller, ignored colliders, stopping every body.
#include "engine/core/Component.h"

namespace td {

class Collider;
class PoseAnimator;
class Rigidbody;

class PlayerInit : public Component {
public:
    /// The main body (the one carrying CharacterCollie).
    Ref<Rigidbody> rb;
    Ref<PoseAnimator> animator;

    Rigidbody* Rb() const { return rb.Get(); }
    void SetRb(Rigidbody* body);

    /// Finds the main body and the animation controller when content left them empty.
    void Awake() override;

    void SetActiveAnimator(bool isActive);
    /// Every body of the character; switching to dynamic also turns on continuous collision.
    void SetRigibodyIsKinematic(bool isKinematic);
    /// Every collider of the character ignores `c` from now on.
    void IngnoreCollider(Collider* c);
    /// Zero velocity on every body of the character.
    void NoVelocity();

protected:
    void FindParts();
};

} // namespace td
