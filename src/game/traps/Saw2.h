#pragma once
// Saw2: swings a saw blade back and forth about its local x axis, or a pendulum to and fro about
// the world x axis. The angle is a function of game time alone, so slow motion slows it.
#include "engine/core/Object.h"
#include "game/traps/Trap.h"

namespace td {

class Rigidbody;

class Saw2 : public Trap {
public:
    /// Saw swing rate (degrees per second).
    static constexpr int kSawSpeed = 120;
    /// Pendulum: its swing in degrees either side, and its angular frequency (rad/s).
    static constexpr int kPendulumAngle = 25;
    static constexpr int kPendulumSpeed = 5;

    /// The saw's lowest angle (degrees, content).
    int minAngle = 45;
    /// The saw's sweep beyond minAngle (degrees, content); the pendulum's swing either side.
    int distanceAngle = 60;
    int speed = 0;
    Ref<Rigidbody> rb;

    void Start() override;
    void FixedUpdate() override;

    /// The saw blade's local x angle (degrees) at game time `t`.
    float SawAngle(float t) const;
    /// The pendulum's angle about world x (degrees) at game time `t`.
    static float PendulumAngle(float t);
};

/// Rises from 0 to `length` and falls back with period 2 × length.
float PingPong(float x, float length);

} // namespace td
