/*
 * Builds the four projectiles the turrets launch and registers a builder for each under its
 * template name. A builder makes a root, hangs the visible parts on it, then gives the root a
 * collider, a body from ShotBody and the behaviour that drives the shot. Arrow and rocket are
 * modelled along local +z, the way of flight. Nothing is launched here: speeds, forces and the
 * blast effect are only stored for the behaviours to use.
 */
#include "content/traps/ShotTemplates.h"

#include "content/traps/TrapKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticlePresets.h"
#include "game/traps/Arrow.h"
#include "game/traps/Bullet.h"
#include "game/traps/BulletExplode.h"
#include "game/traps/RotateTransform.h"
#include "game/traps/Rocket.h"

namespace td {

namespace tk = trapkit;

namespace {

constexpr tk::Rgb kShaft{230, 220, 200}, kSteel{190, 196, 206}, kRed{214, 48, 40}, kDark{58, 60, 68},
    kFeather{240, 240, 240};

// Shots fly at about 30-40 m/s: the launch impulse per unit of direction over the shot's mass.
constexpr float kArrowMass = 0.1f;   // kg
// Tied to kArrowMass, since launch speed is impulse over mass: 4 / 0.1 = 40 m/s. Doubling the mass
// alone would halve the speed.
constexpr int kArrowSpeed = 4;       // N·s: 40 m/s
constexpr float kShotMass = 0.2f;
constexpr int kShotSpeed = 7;        // 35 m/s
constexpr float kBladeMass = 0.3f;
constexpr int kBladeSpeed = 9;       // 30 m/s
constexpr float kBladeBurst = 60.0f; // N·s
constexpr int kBladeSpin = 30;       // degrees per physics step, the look only
constexpr float kRocketMass = 2.0f;

// A shot's body: dynamic, fast enough to need continuous collision.
Rigidbody* ShotBody(GameObject* ob, float mass, bool gravity) {
    auto* rb = ob->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    rb->SetUseGravity(gravity);
    // At 40 m/s a step of 0.02 s would carry a shot 0.8 m, enough to skip a thin collider between
    // two positions.
    rb->SetContinuousCollision(true);
    return rb;
}

GameObject* ArrowShot() {
    GameObject* root = tk::Root("Arrow");
    // Along +z, the way it flies.
    tk::Visual(root, "Shaft", Mesh::Cylinder(0.025f, 0.9f), kShaft, {0, 0, 0}, {90, 0, 0});
    tk::Visual(root, "Tip", Mesh::Cone(0.06f, 0.16f), kSteel, {0, 0, 0.53f}, {90, 0, 0});
    for (float a : {0.0f, 90.0f}) tk::Visual(root, "Feather", Mesh::Box({0.01f, 0.12f, 0.2f}), kFeather, {0, 0, -0.38f}, {0, 0, a});
    // One box serves for shaft, tip and feathers; it runs from z = -0.5 to 0.5 on the root.
    root->AddComponent<BoxCollider>()->SetSize({0.08f, 0.08f, 1.0f});
    ShotBody(root, kArrowMass, true);
    root->AddComponent<Arrow>()->speed = kArrowSpeed;
    return root;
}

GameObject* PlainShot() {
    GameObject* root = tk::Root("Shot");
    tk::Visual(root, "Ball", Mesh::Sphere(0.1f), kDark, {0, 0, 0});
    auto* sphere = root->AddComponent<SphereCollider>();
    sphere->SetRadius(0.1f);
    // Unlike the other shots, this one is a trigger: it reports overlaps without bouncing off or
    // pushing what it meets, so the effect of a hit has to come from code.
    sphere->SetTrigger(true);
    ShotBody(root, kShotMass, true);
    root->AddComponent<Bullet>()->speed = kShotSpeed;
    return root;
}

GameObject* BladeShot() {
    GameObject* root = tk::Root("Blade");
    GameObject* disc = tk::Visual(root, "Disc", Mesh::Cylinder(0.3f, 0.03f), kSteel, {0, 0, 0});
    tk::Visual(disc, "Teeth", Mesh::Cylinder(0.34f, 0.015f, 10), kRed, {0, 0, 0});
    // The spin sits on the disc, not the root, so collider and body keep their heading while disc
    // and teeth turn. At 30 degrees a step a full turn takes 12 steps.
    auto* spin = disc->AddComponent<RotateTransform>();
    spin->speed = kBladeSpin;
    spin->IsTurnY = true;
    root->AddComponent<SphereCollider>()->SetRadius(0.3f);
    ShotBody(root, kBladeMass, false);
    auto* blade = root->AddComponent<BulletExplode>();
    blade->speed = kBladeSpeed;
    blade->force = kBladeBurst;
    GameObject* burst = tk::Node(root, "Fx", {0, 0, 0}, {-90, 0, 0});
    // Kept for BulletExplode and not started here, unlike the rocket's exhaust, which is set
    // playing as it is built.
    blade->fx = ParticlePresets::Explosion(*burst, 0.7f);
    return root;
}

GameObject* RocketShot() {
    GameObject* root = tk::Root("Rocket");
    tk::Visual(root, "Body", Mesh::Cylinder(0.12f, 0.8f), kFeather, {0, 0, 0}, {90, 0, 0});
    tk::Visual(root, "Nose", Mesh::Cone(0.12f, 0.25f), kRed, {0, 0, 0.52f}, {90, 0, 0});
    GameObject* tail = tk::Node(root, "Exhaust", {0, 0, -0.45f}, {180, 0, 0});
    ParticlePresets::ExhaustSmoke(*tail)->Play();
    root->AddComponent<SphereCollider>()->SetRadius(0.2f);
    ShotBody(root, kRocketMass, false);
    root->AddComponent<Rocket>();
    return root;
}

} // namespace

void RegisterShotTemplates() {
    Resources::RegisterPrefab(kShotTemplate, PlainShot);
    Resources::RegisterPrefab(kArrowTemplate, ArrowShot);
    Resources::RegisterPrefab(kBladeTemplate, BladeShot);
    Resources::RegisterPrefab(kRocketTemplate, RocketShot);
}

} // namespace td
