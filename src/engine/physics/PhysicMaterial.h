#pragma once
// PhysicMaterial: how a surface bounces and grips. Two touching surfaces average their values.
namespace td {

struct PhysicMaterial {
    /// Restitution, 0 (no bounce) to 1 (keeps all speed).
    float bounciness = 0.0f;
    /// Coulomb friction coefficient, 0 (ice) and up.
    float friction = 0.6f;
};

} // namespace td
