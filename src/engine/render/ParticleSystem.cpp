/*
 * Runs particles on the CPU and lists the enabled systems. Play resets the clock and calls
 * Simulate with a zero step; Update then feeds it game time. Simulate first ages, moves and drops
 * live particles, then spawns new ones through Emit and SpawnOne, so a newborn is not moved until
 * the next step. Stop ends emission, yet Simulate keeps ageing what is left.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace td {

namespace {
std::vector<ParticleSystem*>& Systems() {
    static std::vector<ParticleSystem*> v;
    return v;
}

// Particles draw from their own stream so effects never shift the game's seeded randomness.
uint32_t gParticleRng = 0x9e3779b9u;
// Xorshift step; the state must be nonzero or it would stay zero. The top 24 bits fit a float
// exactly, so the result is at least 0 and below 1.
float Rand01() {
    gParticleRng ^= gParticleRng << 13;
    gParticleRng ^= gParticleRng >> 17;
    gParticleRng ^= gParticleRng << 5;
    return float(gParticleRng >> 8) / float(1u << 24);
}
float RandRange(Vec2 r) { return r.x + (r.y - r.x) * Rand01(); }

// A uniform height z with a uniform angle covers the sphere evenly; two uniform angles would crowd
// the poles.
Vec3 RandomUnit() {
    float z = Rand01() * 2 - 1, a = Rand01() * 2 * kPi;
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return Vec3(r * std::cos(a), r * std::sin(a), z);
}
} // namespace

const std::vector<ParticleSystem*>& ParticleSystem::All() { return Systems(); }

void ParticleSystem::Awake() {
    if (settings.playOnAwake) Play(false);
}
void ParticleSystem::OnEnable() { Systems().push_back(this); }
void ParticleSystem::OnDisable() { std::erase(Systems(), this); }
void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

std::vector<ParticleSystem*> ParticleSystem::WithChildren(bool withChildren) {
    if (!withChildren) return {this};
    return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

namespace {
std::function<void(const ParticleSystem&)>& PlayObserver() {
    static std::function<void(const ParticleSystem&)> observer;
    return observer;
}
} // namespace

void ParticleSystem::SetPlayObserver(std::function<void(const ParticleSystem&)> observer) {
    PlayObserver() = std::move(observer);
}

// Restarting leaves live particles in place; only the clock, burst index and fractional debt start
// over.
void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* s : WithChildren(withChildren)) {
        if (PlayObserver()) PlayObserver()(*s);
        s->playing_ = true;
        s->emitting_ = true;
        s->time_ = 0;
        s->emitDebt_ = 0;
        s->nextBurst_ = 0;
        // A burst at time 0 goes off at once, so an effect is visible in the frame it is played.
        s->Simulate(0);
    }
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    for (ParticleSystem* s : WithChildren(withChildren)) {
        s->playing_ = false;
        s->emitting_ = false;
        if (clear) s->particles_.clear();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* s : WithChildren(withChildren)) s->particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) SpawnOne();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (playing_ || !particles_.empty()) return true;
    if (!withChildren) return false;
    for (ParticleSystem* s : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (s != this && (s->playing_ || !s->particles_.empty())) return true;
    return false;
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return settings.worldSpace ? p.position : transform().TransformPoint(p.position);
}

void ParticleSystem::SpawnOne() {
    const ParticleSettings& s = settings;
    // At the cap the spawn is dropped, not postponed.
    if (int(particles_.size()) >= s.maxParticles) return;
    Particle p;
    Vec3 dir(0, 0, 1), offset(0);
    switch (s.shape) {
    case EmitShape::Cone: {
        // Uniform over the spherical cap around +Z.
        float cosMax = std::cos(std::clamp(s.angle, 0.0f, 180.0f) * kDeg2Rad);
        // A half angle of 60 degrees makes cosMax 0.5, so z falls between 0.5 and 1.
        float z = 1 - Rand01() * (1 - cosMax), a = Rand01() * 2 * kPi;
        float r = std::sqrt(std::max(0.0f, 1 - z * z));
        dir = Vec3(r * std::cos(a), r * std::sin(a), z);
        // The square root spreads starts evenly over the disc. Sharing angle a makes particles
        // leave outward from the axis instead of crossing it.
        float rr = s.radius * std::sqrt(Rand01());
        offset = Vec3(rr * std::cos(a), rr * std::sin(a), 0);
        break;
    }
    case EmitShape::Sphere:
        dir = RandomUnit();
        // The cube root fills the ball evenly; a plain random radius would crowd the centre.
        offset = dir * (s.radius * std::cbrt(Rand01()));
        break;
    case EmitShape::Box:
        dir = Vec3(0, 0, 1);
        offset = (Vec3(Rand01(), Rand01(), Rand01()) - 0.5f) * s.boxSize;
        break;
    }
    Vec3 velocity = dir * RandRange(s.speed);
    if (s.worldSpace) {
        const Transform& t = transform();
        p.position = t.TransformPoint(offset);
        // Only rotation is applied here, so the object's scale does not change the speed.
        p.velocity = t.rotation() * velocity;
    } else {
        p.position = offset;
        p.velocity = velocity;
    }
    p.lifetime = std::max(RandRange(s.lifetime), 1e-3f);
    p.size = RandRange(s.size);
    p.rotation = RandRange(s.rotation);
    p.angularVelocity = RandRange(s.angularVelocity);
    p.color = Color::Lerp(s.startColor, s.startColorAlt, Rand01());
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    const ParticleSettings& s = settings;
    // Age and move what is alive.
    Vec3 g(0, -9.81f * s.gravity, 0);
    // Local particles live in the object's frame, so world-down gravity is turned into it.
    if (!s.worldSpace) g = glm::inverse(transform().rotation()) * g;
    // The clamp stops particles on long steps instead of reversing them: drag 3 with dt 0.5 would
    // give -0.5.
    float keep = std::max(0.0f, 1 - s.drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + g * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!emitting_) {
        // A finished one-shot counts as playing until its last particle dies, which is noticed
        // here on a later step.
        if (playing_ && particles_.empty()) playing_ = false;
        return;
    }
    // Bursts go off in list order, so they must be listed by rising time; a late one holds back
    // those after it.
    time_ += dt;
    while (nextBurst_ < s.bursts.size() && s.bursts[nextBurst_].time <= time_) Emit(s.bursts[nextBurst_++].count);
    // At 30 per second and dt 0.02, 0.6 is owed and nothing spawns; the next step owes 1.2, spawns
    // one and keeps 0.2.
    emitDebt_ += s.rateOverTime * dt;
    int n = int(emitDebt_);
    emitDebt_ -= float(n);
    Emit(n);

    if (time_ >= s.duration) {
        if (s.looping) {
            time_ = std::fmod(time_, std::max(s.duration, 1e-3f));
            nextBurst_ = 0;
            while (nextBurst_ < s.bursts.size() && s.bursts[nextBurst_].time < time_) ++nextBurst_;
        } else {
            emitting_ = false;
            if (particles_.empty()) playing_ = false;
        }
    }
}

} // namespace td
