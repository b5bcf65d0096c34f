#pragma once
// Kit: the base of the tools the character carries on its back, and the blast that C4 and the
// missile share.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "game/core/GameTypes.h"

namespace td {

class Rigidbody;

class Kit : public Component {
public:
    /// Which kit this is (content).
    KitType kitType = KitType::None;

    /// The impulse on the main body is force times this.
    static constexpr float kBlastImpulseFactor = 7.0f;

    /// The blast at `at`: every body within `radius` (m) stops dead, and the character's main
    /// body, if it is among them, is thrown away from `at` by an impulse of force × 7 (N·s).
    static void Blast(const Vec3& at, float force, float radius);
    /// Hides or shows every mesh of the kit.
    void ShowMesh(bool show);
    /// Holds a body upright (rotation about x and z frozen), or lets it go (`upright` false).
    static void LockUpright(Rigidbody* body, bool upright);
    /// From now on the body cannot move along world x.
    static void LockX(Rigidbody* body);
};

} // namespace td
