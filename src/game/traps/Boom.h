#pragma once
// Boom: a TNT crate. Its blast throws every body part within reach away from it and breaks
// open the crates there (itself included): their pieces fall loose, the crate's touch sphere
// goes after half a second and the pieces vanish two seconds later. A neighbouring crate that
// is broken open this way does not explode itself.
#include "engine/core/Object.h"
#include "game/traps/Explode.h"

#include <vector>

namespace td {

class Rigidbody;
class SphereCollider;

class Boom : public Explode {
public:
    /// Velocity change (m/s) used when the content left `force` at 0.
    static constexpr float kFallbackForce = 3.0f;
    /// Real seconds from the release until the touch sphere goes.
    static constexpr float kColliderSeconds = 0.5f;
    /// Further real seconds until the pieces vanish.
    static constexpr float kPiecesSeconds = 2.0f;

    Ref<SphereCollider> sphereCollider;
    /// Every rigid body on the crate and its children: the pieces.
    std::vector<Ref<Rigidbody>> listRb;

    void Start() override;
    void Exploding() override;

    /// Breaks the crate open (content may bind it).
    void ExplosionSpread();

private:
    void Gather();
    Routine Release();
    bool gathered_ = false;
};

} // namespace td
