#pragma once
// ParticleSystem: billboard particles simulated on the CPU, played and stopped by code.
// [X] bursts at set times and continuous emission per second, looping or one-shot
// [X] lifetime, speed, size, colour and rotation ranges; spread in a cone, sphere or box
// [X] gravity, drag, size and colour over life (start -> end), world or local simulation
// [X] camera-facing or velocity-stretched billboards, alpha or additive blending, soft round,
//     hard square or spark shapes
// [X] Play / Stop / Clear / Emit act on child systems too (an explosion is several systems)
// [ ] no collisions, no sub-emitters, no mesh particles
// Simulation follows game time, so slow motion slows the sparks as well.
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace td {

enum class EmitShape {
    Cone,    // within `angle` degrees of the system's forward (+Z)
    Sphere,  // all directions, from within `radius`
    Box,     // from within `boxSize`, moving along forward
};

enum class ParticleShape {
    SoftRound,  // smoke, dust, blood mist
    Square,     // chunks: screws, bolts, debris
    Spark,      // a bright core with a falloff (fire, sparkles)
};

enum class ParticleRenderMode { Billboard, Stretched };

struct ParticleBurst {
    float time = 0;  // seconds after Play
    int count = 10;
};

/// Everything that shapes a system; content tunes these.
struct ParticleSettings {
    float duration = 1.0f;  // seconds of one cycle
    bool looping = false;
    bool playOnAwake = false;
    int maxParticles = 500;

    Vec2 lifetime{1.0f, 1.0f};  // seconds, a random value between x and y
    Vec2 speed{3.0f, 5.0f};     // m / s
    Vec2 size{0.2f, 0.3f};      // metres
    Vec2 rotation{0, 360};      // degrees
    Vec2 angularVelocity{0, 0};  // degrees / s
    Color startColor = Color::White();
    Color startColorAlt = Color::White();  // each particle picks a colour between the two
    float gravity = 0.0f;  // multiples of 9.81 m/s² downwards
    float drag = 0.0f;     // fraction of velocity lost per second
    bool worldSpace = true;

    float rateOverTime = 0.0f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;

    EmitShape shape = EmitShape::Cone;
    float angle = 25.0f;     // cone half angle, degrees
    float radius = 0.1f;     // cone / sphere emission radius
    Vec3 boxSize{1, 1, 1};

    float sizeOverLifeEnd = 1.0f;  // size multiplier reached at the end of life (from 1)
    Color colorOverLifeEnd = Color(1, 1, 1, 0);  // colour multiplier at the end of life (from white)

    ParticleShape particleShape = ParticleShape::SoftRound;
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    float lengthScale = 0.05f;  // stretched: extra length per m / s
    BlendMode blend = BlendMode::Alpha;
    bool lit = false;  // take the sun and ambient light (smoke, dust) or glow as is
};

struct Particle {
    Vec3 position{0};
    Vec3 velocity{0};
    Color color;
    float size = 0.2f;
    float rotation = 0;  // degrees
    float angularVelocity = 0;
    float age = 0;
    float lifetime = 1;
};

class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSettings s) : settings(std::move(s)) {}

    ParticleSettings settings;

    /// Starts (or restarts) emitting, with its children.
    void Play(bool withChildren = true);
    /// Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    /// Removes every live particle.
    void Clear(bool withChildren = true);
    /// Emits `count` particles now, playing or not.
    void Emit(int count);

    /// Emitting: from Play until Stop, or until a one-shot system's cycle is over and its last
    /// particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    /// Still has live particles (or is playing), this system or a child.
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Seconds since Play.
    float time() const { return time_; }

    /// Advances the simulation by `dt` game seconds (the frame loop calls it from Update).
    void Simulate(float dt);

    /// Particle positions in world space (converted for local simulation).
    Vec3 WorldPosition(const Particle& p) const;

    static const std::vector<ParticleSystem*>& All();
    /// Called for every system that starts playing (each child of a Play(true) on its own), so
    /// a recorder can note effects as they start. Null to remove; one observer at a time.
    static void SetPlayObserver(std::function<void(const ParticleSystem&)> observer);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SpawnOne();
    std::vector<ParticleSystem*> WithChildren(bool withChildren);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float emitDebt_ = 0;     // fractional particles owed by the rate
    size_t nextBurst_ = 0;
};

} // namespace td
