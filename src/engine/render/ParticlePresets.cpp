#include "engine/render/ParticlePresets.h"

#include "engine/core/GameObject.h"

namespace td::ParticlePresets {

namespace {
ParticleSystem* AddChild(GameObject& host, const char* name, const ParticleSettings& s) {
    GameObject* child = GameObject::Create(name, &host.transform());
    child->SetLayer(host.layer());
    return child->AddComponent<ParticleSystem>(s);
}

// A one-shot effect: `count` particles at Play, emitting for `duration` seconds.
ParticleSettings Burst(float duration, int count) {
    ParticleSettings s;
    s.duration = duration;
    s.bursts = {{0, count}};
    return s;
}

// Solid bits (screws, debris): square, spinning up to `spin` degrees / s either way, opaque to
// the end and in the sun's light.
void Tumble(ParticleSettings& s, float spin) {
    s.angularVelocity = {-spin, spin};
    s.colorOverLifeEnd = Color(1, 1, 1, 1);
    s.particleShape = ParticleShape::Square;
    s.lit = true;
}

// Dust and smoke: turning up to `spin` degrees / s either way, growing to `growth` times their
// size as they fade, in the sun's light.
void Billow(ParticleSettings& s, float spin, float growth) {
    s.angularVelocity = {-spin, spin};
    s.sizeOverLifeEnd = growth;
    s.lit = true;
}

// Fire and sparks: light that adds up where particles overlap, drawn as `shape`.
void Glow(ParticleSettings& s, ParticleShape shape) {
    s.particleShape = shape;
    s.blend = BlendMode::Additive;
}

// Drawn stretched along the velocity, `lengthScale` metres longer per m / s.
void Streak(ParticleSettings& s, float lengthScale) {
    s.renderMode = ParticleRenderMode::Stretched;
    s.lengthScale = lengthScale;
}
} // namespace

ParticleSystem* BloodSpray(GameObject& host) {
    ParticleSettings s = Burst(0.3f, 28);
    s.bursts.push_back({0.08f, 10});
    s.lifetime = {0.5f, 0.9f};
    s.speed = {3.0f, 7.5f};
    s.size = {0.07f, 0.14f};
    s.startColor = Color::Bytes(150, 0, 6);
    s.startColorAlt = Color::Bytes(95, 0, 4);
    s.gravity = 1.0f;
    s.angle = 35;
    s.radius = 0.05f;
    s.sizeOverLifeEnd = 0.7f;
    s.colorOverLifeEnd = Color(1, 1, 1, 0.6f);
    Streak(s, 0.03f);
    s.lit = true;
    ParticleSystem* root = host.AddComponent<ParticleSystem>(s);

    ParticleSettings mist = Burst(0.2f, 10);
    mist.lifetime = {0.35f, 0.6f};
    mist.speed = {0.8f, 2.0f};
    mist.size = {0.15f, 0.3f};
    mist.startColor = Color::Bytes(160, 10, 12, 170);
    mist.startColorAlt = Color::Bytes(120, 0, 8, 140);
    mist.drag = 2.5f;
    mist.angle = 45;
    mist.sizeOverLifeEnd = 2.2f;
    mist.lit = true;
    AddChild(host, "Mist", mist);
    return root;
}

ParticleSystem* DustPuff(GameObject& host, Color tint) {
    ParticleSettings s = Burst(0.2f, 14);
    s.lifetime = {0.8f, 1.4f};
    s.speed = {0.6f, 1.8f};
    s.size = {0.35f, 0.6f};
    s.startColor = tint.WithAlpha(0.55f);
    s.startColorAlt = (tint * 0.85f).WithAlpha(0.45f);
    s.gravity = -0.02f;
    s.drag = 1.8f;
    s.shape = EmitShape::Sphere;
    s.radius = 0.3f;
    Billow(s, 40, 2.6f);
    return host.AddComponent<ParticleSystem>(s);
}

ParticleSystem* ScrewsAndBolts(GameObject& host) {
    ParticleSettings s = Burst(0.2f, 22);
    s.lifetime = {1.2f, 1.8f};
    s.speed = {4.0f, 8.0f};
    s.size = {0.09f, 0.16f};
    s.startColor = Color::Bytes(205, 210, 218);
    s.startColorAlt = Color::Bytes(70, 66, 60);
    s.gravity = 1.4f;
    s.angle = 60;
    Tumble(s, 720);
    return host.AddComponent<ParticleSystem>(s);
}

ParticleSystem* Explosion(GameObject& host, float scale) {
    // Speeds and sizes grow with the blast; fire and smoke also start from a wider sphere.
    auto scaled = [scale](ParticleSettings s) {
        s.speed *= scale;
        s.size *= scale;
        return s;
    };

    ParticleSettings fire = Burst(0.3f, 34);
    fire.lifetime = {0.3f, 0.7f};
    fire.speed = {3.0f, 9.0f};
    fire.size = {0.9f, 1.6f};
    // Additive layers add up: keep each one dim so the heart reads orange, not white.
    fire.startColor = Color::Bytes(255, 170, 70, 170);
    fire.startColorAlt = Color::Bytes(255, 90, 20, 140);
    fire.drag = 3.0f;
    fire.shape = EmitShape::Sphere;
    fire.radius = 0.4f * scale;
    fire.sizeOverLifeEnd = 1.8f;
    fire.colorOverLifeEnd = Color(0.8f, 0.3f, 0.2f, 0);
    Glow(fire, ParticleShape::SoftRound);
    fire.maxParticles = 200;
    ParticleSystem* root = host.AddComponent<ParticleSystem>(scaled(fire));

    ParticleSettings smoke;
    smoke.duration = 0.4f;
    smoke.bursts = {{0.05f, 26}};
    smoke.lifetime = {1.4f, 2.4f};
    smoke.speed = {1.0f, 3.5f};
    smoke.size = {1.0f, 1.6f};
    smoke.startColor = Color::Bytes(60, 56, 52, 150);
    smoke.startColorAlt = Color::Bytes(95, 90, 85, 120);
    smoke.gravity = -0.05f;
    smoke.drag = 1.2f;
    smoke.shape = EmitShape::Sphere;
    smoke.radius = 0.6f * scale;
    Billow(smoke, 30, 2.8f);
    AddChild(host, "Smoke", scaled(smoke));

    ParticleSettings sparks = Burst(0.2f, 40);
    sparks.lifetime = {0.4f, 0.9f};
    sparks.speed = {8.0f, 16.0f};
    sparks.size = {0.05f, 0.09f};
    sparks.startColor = Color::Bytes(255, 230, 150);
    sparks.startColorAlt = Color::Bytes(255, 160, 60);
    sparks.gravity = 0.8f;
    sparks.shape = EmitShape::Sphere;
    sparks.colorOverLifeEnd = Color(1, 0.5f, 0.3f, 0);
    Glow(sparks, ParticleShape::Spark);
    Streak(sparks, 0.04f);
    AddChild(host, "Sparks", scaled(sparks));

    ParticleSettings debris = Burst(0.2f, 18);
    debris.lifetime = {1.0f, 1.8f};
    debris.speed = {5.0f, 12.0f};
    debris.size = {0.1f, 0.22f};
    debris.startColor = Color::Bytes(50, 45, 40);
    debris.startColorAlt = Color::Bytes(90, 75, 60);
    debris.gravity = 1.5f;
    debris.shape = EmitShape::Sphere;
    Tumble(debris, 540);
    AddChild(host, "Debris", scaled(debris));
    return root;
}

ParticleSystem* ExhaustSmoke(GameObject& host) {
    ParticleSettings s;
    s.duration = 1.0f;
    s.looping = true;
    s.rateOverTime = 30;
    s.bursts = {{0, 4}};  // smoke at once when the engine starts
    s.lifetime = {0.8f, 1.3f};
    s.speed = {1.0f, 2.2f};
    s.size = {0.18f, 0.28f};
    s.startColor = Color::Bytes(95, 95, 100, 170);
    s.startColorAlt = Color::Bytes(70, 70, 75, 140);
    s.gravity = -0.06f;
    s.drag = 1.0f;
    s.angle = 10;
    s.radius = 0.04f;
    Billow(s, 60, 3.5f);
    return host.AddComponent<ParticleSystem>(s);
}

ParticleSystem* Sparkle(GameObject& host) {
    ParticleSettings s = Burst(2.0f, 30);
    s.rateOverTime = 40;
    s.lifetime = {0.8f, 1.6f};
    s.speed = {0.3f, 1.2f};
    s.size = {0.12f, 0.28f};
    s.startColor = Color::Bytes(255, 215, 90);
    s.startColorAlt = Color::Bytes(255, 255, 235);
    s.gravity = -0.05f;
    s.shape = EmitShape::Sphere;
    s.radius = 1.2f;
    s.sizeOverLifeEnd = 0.2f;
    Glow(s, ParticleShape::Spark);
    return host.AddComponent<ParticleSystem>(s);
}

} // namespace td::ParticlePresets
