#include "engine/render/ParticlePresets.h"

#include "engine/core/GameObject.h"

namespace td::ParticlePresets {

namespace {
ParticleSystem* AddChild(GameObject& host, const char* name, const ParticleSettings& s) {
    GameObject* child = GameObject::Create(name, &host.transform());
    child->SetLayer(host.layer());
    return child->AddComponent<ParticleSystem>(s);
}
} // namespace

ParticleSystem* BloodSpray(GameObject& host) {
    ParticleSettings s;
    s.duration = 0.3f;
    s.lifetime = {0.5f, 0.9f};
    s.speed = {3.0f, 7.5f};
    s.size = {0.07f, 0.14f};
    s.startColor = Color::Bytes(150, 0, 6);
    s.startColorAlt = Color::Bytes(95, 0, 4);
    s.gravity = 1.0f;
    s.bursts = {{0, 28}, {0.08f, 10}};
    s.angle = 35;
    s.radius = 0.05f;
    s.sizeOverLifeEnd = 0.7f;
    s.colorOverLifeEnd = Color(1, 1, 1, 0.6f);
    s.renderMode = ParticleRenderMode::Stretched;
    s.lengthScale = 0.03f;
    s.lit = true;
    ParticleSystem* root = host.AddComponent<ParticleSystem>(s);

    ParticleSettings mist;
    mist.duration = 0.2f;
    mist.lifetime = {0.35f, 0.6f};
    mist.speed = {0.8f, 2.0f};
    mist.size = {0.15f, 0.3f};
    mist.startColor = Color::Bytes(160, 10, 12, 170);
    mist.startColorAlt = Color::Bytes(120, 0, 8, 140);
    mist.drag = 2.5f;
    mist.bursts = {{0, 10}};
    mist.angle = 45;
    mist.sizeOverLifeEnd = 2.2f;
    mist.lit = true;
    AddChild(host, "Mist", mist);
    return root;
}

ParticleSystem* DustPuff(GameObject& host, Color tint) {
    ParticleSettings s;
    s.duration = 0.2f;
    s.lifetime = {0.8f, 1.4f};
    s.speed = {0.6f, 1.8f};
    s.size = {0.35f, 0.6f};
    s.startColor = tint.WithAlpha(0.55f);
    s.startColorAlt = (tint * 0.85f).WithAlpha(0.45f);
    s.gravity = -0.02f;
    s.drag = 1.8f;
    s.bursts = {{0, 14}};
    s.shape = EmitShape::Sphere;
    s.radius = 0.3f;
    s.angularVelocity = {-40, 40};
    s.sizeOverLifeEnd = 2.6f;
    s.lit = true;
    return host.AddComponent<ParticleSystem>(s);
}

ParticleSystem* ScrewsAndBolts(GameObject& host) {
    ParticleSettings s;
    s.duration = 0.2f;
    s.lifetime = {1.2f, 1.8f};
    s.speed = {4.0f, 8.0f};
    s.size = {0.09f, 0.16f};
    s.startColor = Color::Bytes(205, 210, 218);
    s.startColorAlt = Color::Bytes(70, 66, 60);
    s.gravity = 1.4f;
    s.bursts = {{0, 22}};
    s.angle = 60;
    s.angularVelocity = {-720, 720};
    s.colorOverLifeEnd = Color(1, 1, 1, 1);
    s.particleShape = ParticleShape::Square;
    s.lit = true;
    return host.AddComponent<ParticleSystem>(s);
}

ParticleSystem* Explosion(GameObject& host, float scale) {
    ParticleSettings fire;
    fire.duration = 0.3f;
    fire.lifetime = {0.3f, 0.7f};
    fire.speed = {3.0f * scale, 9.0f * scale};
    fire.size = {0.9f * scale, 1.6f * scale};
    // Additive layers add up: keep each one dim so the heart reads orange, not white.
    fire.startColor = Color::Bytes(255, 170, 70, 170);
    fire.startColorAlt = Color::Bytes(255, 90, 20, 140);
    fire.drag = 3.0f;
    fire.bursts = {{0, 34}};
    fire.shape = EmitShape::Sphere;
    fire.radius = 0.4f * scale;
    fire.sizeOverLifeEnd = 1.8f;
    fire.colorOverLifeEnd = Color(0.8f, 0.3f, 0.2f, 0);
    fire.particleShape = ParticleShape::SoftRound;
    fire.blend = BlendMode::Additive;
    fire.maxParticles = 200;
    ParticleSystem* root = host.AddComponent<ParticleSystem>(fire);

    ParticleSettings smoke;
    smoke.duration = 0.4f;
    smoke.lifetime = {1.4f, 2.4f};
    smoke.speed = {1.0f * scale, 3.5f * scale};
    smoke.size = {1.0f * scale, 1.6f * scale};
    smoke.startColor = Color::Bytes(60, 56, 52, 150);
    smoke.startColorAlt = Color::Bytes(95, 90, 85, 120);
    smoke.gravity = -0.05f;
    smoke.drag = 1.2f;
    smoke.bursts = {{0.05f, 26}};
    smoke.shape = EmitShape::Sphere;
    smoke.radius = 0.6f * scale;
    smoke.angularVelocity = {-30, 30};
    smoke.sizeOverLifeEnd = 2.8f;
    smoke.lit = true;
    AddChild(host, "Smoke", smoke);

    ParticleSettings sparks;
    sparks.duration = 0.2f;
    sparks.lifetime = {0.4f, 0.9f};
    sparks.speed = {8.0f * scale, 16.0f * scale};
    sparks.size = {0.05f * scale, 0.09f * scale};
    sparks.startColor = Color::Bytes(255, 230, 150);
    sparks.startColorAlt = Color::Bytes(255, 160, 60);
    sparks.gravity = 0.8f;
    sparks.bursts = {{0, 40}};
    sparks.shape = EmitShape::Sphere;
    sparks.colorOverLifeEnd = Color(1, 0.5f, 0.3f, 0);
    sparks.particleShape = ParticleShape::Spark;
    sparks.renderMode = ParticleRenderMode::Stretched;
    sparks.lengthScale = 0.04f;
    sparks.blend = BlendMode::Additive;
    AddChild(host, "Sparks", sparks);

    ParticleSettings debris;
    debris.duration = 0.2f;
    debris.lifetime = {1.0f, 1.8f};
    debris.speed = {5.0f * scale, 12.0f * scale};
    debris.size = {0.1f * scale, 0.22f * scale};
    debris.startColor = Color::Bytes(50, 45, 40);
    debris.startColorAlt = Color::Bytes(90, 75, 60);
    debris.gravity = 1.5f;
    debris.bursts = {{0, 18}};
    debris.shape = EmitShape::Sphere;
    debris.angularVelocity = {-540, 540};
    debris.colorOverLifeEnd = Color(1, 1, 1, 1);
    debris.particleShape = ParticleShape::Square;
    debris.lit = true;
    AddChild(host, "Debris", debris);
    return root;
}

ParticleSystem* ExhaustSmoke(GameObject& host) {
    ParticleSettings s;
    s.duration = 1.0f;
    s.looping = true;
    s.lifetime = {0.8f, 1.3f};
    s.speed = {1.0f, 2.2f};
    s.size = {0.18f, 0.28f};
    s.startColor = Color::Bytes(95, 95, 100, 170);
    s.startColorAlt = Color::Bytes(70, 70, 75, 140);
    s.gravity = -0.06f;
    s.drag = 1.0f;
    s.rateOverTime = 30;
    s.bursts = {{0, 4}};  // smoke at once when the engine starts
    s.angle = 10;
    s.radius = 0.04f;
    s.angularVelocity = {-60, 60};
    s.sizeOverLifeEnd = 3.5f;
    s.lit = true;
    return host.AddComponent<ParticleSystem>(s);
}

ParticleSystem* Sparkle(GameObject& host) {
    ParticleSettings s;
    s.duration = 2.0f;
    s.lifetime = {0.8f, 1.6f};
    s.speed = {0.3f, 1.2f};
    s.size = {0.12f, 0.28f};
    s.startColor = Color::Bytes(255, 215, 90);
    s.startColorAlt = Color::Bytes(255, 255, 235);
    s.gravity = -0.05f;
    s.rateOverTime = 40;
    s.bursts = {{0, 30}};
    s.shape = EmitShape::Sphere;
    s.radius = 1.2f;
    s.sizeOverLifeEnd = 0.2f;
    s.colorOverLifeEnd = Color(1, 1, 1, 0);
    s.particleShape = ParticleShape::Spark;
    s.blend = BlendMode::Additive;
    return host.AddComponent<ParticleSystem>(s);
}

} // namespace td::ParticlePresets
