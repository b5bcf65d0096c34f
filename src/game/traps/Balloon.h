#pragma once
// Balloon: a body part that bumps into it bounces off, the camera pulls in and time slows.
#include "game/traps/Trap.h"

namespace td {

class Balloon : public Trap {
public:
    static constexpr float kForce = 150.0f;  // N·s of the bounce
    static constexpr float kZoomSmooth = 0.5f, kZoomMin = 2.0f;
    static constexpr float kSlowScale = 0.3f, kSlowSeconds = 1.5f;

    float force = kForce;

    void Start() override { force = kForce; }
    void OnCollisionEnter(const Collision& collision) override;
};

} // namespace td
