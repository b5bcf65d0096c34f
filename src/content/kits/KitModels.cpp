/*
 * Builds the wearable kits from primitive meshes, colliders and game components, and hangs them
 * together under one mount. Each builder makes a root, adds painted parts, then hands the game
 * component pointers to the collider, effects or spinner it works with. The character's two bodies
 * are only stored in those components and not dereferenced here, so KitPicture can pass null for
 * both to build the models for a picture.
 */
#include "content/kits/KitModels.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticlePresets.h"
#include "game/kits/C4.h"
#include "game/kits/KitController.h"
#include "game/kits/Missile.h"
#include "game/kits/PinWheel.h"
#include "game/kits/Thruster.h"
#include "game/traps/RotateTransform.h"

#include <map>
#include <memory>
#include <tuple>

namespace td {

namespace {

// Sizes in metres, on a character about 1.8 m tall; the mount's -z points out of the back.
constexpr float kMissileLength = 0.9f, kMissileRadius = 0.09f;
// What the kits' own physics does to the wearer while they work (m/s²).
constexpr Vec3 kMissileThrust{0, 7.0f, 16.0f};
// Mostly along y, about 79 degrees above z (15 against 3), where the missile's push lies about 24
// degrees above it (7 against 16).
constexpr Vec3 kPinWheelLift{0, 15.0f, 3.0f};
// 360 / 40 makes a full turn in 9 steps. A multiple of 90 would put one blade where another had
// been at every step.
constexpr int kPropellerSpin = 40;  // degrees per physics step

// Equal colours share one material, kept by the static map until the program ends, so changing a
// returned material recolours every part painted with it. Channels must be 0 to 255: the casts
// wrap, and 256 would become 0.
std::shared_ptr<Material> Paint(int r, int g, int b) {
    static std::map<std::tuple<int, int, int>, std::shared_ptr<Material>> cache;
    auto& m = cache[{r, g, b}];
    if (!m) m = std::make_shared<Material>(Color::Bytes(uint8_t(r), uint8_t(g), uint8_t(b)));
    return m;
}

// Position and angles are relative to `parent`, so a turned holder carries its part round with it.
GameObject* Part(GameObject* parent, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> paint,
                 Vec3 at, Vec3 euler = Vec3(0)) {
    GameObject* ob = GameObject::Create(name, &parent->transform());
    ob->transform().SetLocalPosition(at);
    ob->transform().SetLocalEulerAngles(euler);
    ob->AddComponent<MeshRenderer>(std::move(mesh), std::move(paint));
    return ob;
}

// KitPicture finds a kit by comparing the names of the mount's direct children with KitTypeName,
// so `name` must match that text and the root must stay directly under the mount.
GameObject* KitRoot(GameObject& mount, const char* name) {
    GameObject* ob = GameObject::Create(name, &mount.transform());
    ob->SetLayer(mount.layer());
    return ob;
}

void BuildC4(GameObject& mount) {
    GameObject* root = KitRoot(mount, "C4");
    // Three sticks strapped together, a timer on top.
    for (int i = 0; i < 3; ++i)
        Part(root, "Stick", Mesh::Cylinder(0.045f, 0.32f), Paint(200, 60, 40), {-0.09f + 0.09f * float(i), 0, -0.05f});
    // Sticks of radius 0.045 spaced 0.09 apart just touch and span 0.27, so the strap overhangs
    // them by 0.015 at each end.
    Part(root, "Strap", Mesh::Box({0.3f, 0.05f, 0.11f}), Paint(40, 40, 44), {0, 0.06f, -0.05f});
    // Spans z -0.13 to -0.09 and the strap ends at -0.105, so the timer is sunk 0.015 into it and
    // faces away from the wearer.
    Part(root, "Timer", Mesh::Box({0.14f, 0.08f, 0.04f}), Paint(30, 200, 80), {0, 0.06f, -0.11f});
    auto* sphere = root->AddComponent<SphereCollider>();
    sphere->SetRadius(0.2f);
    auto* c4 = root->AddComponent<C4>();
    c4->kitType = KitType::C4;
    c4->sphereCollider = sphere;
    GameObject* blast = GameObject::Create("BoomFx", &root->transform());
    // The opposite turn to the missile's exhaust, which points down, so the blast goes up.
    blast->transform().SetLocalEulerAngles({-90, 0, 0});
    c4->BoomFx = ParticlePresets::Explosion(*blast, 1.4f);
}

void BuildMissile(GameObject& mount, Rigidbody* hip, Rigidbody* head) {
    GameObject* root = KitRoot(mount, "Missile");
    root->transform().SetLocalPosition({0, 0, -0.08f});
    Part(root, "Body", Mesh::Cylinder(kMissileRadius, kMissileLength), Paint(230, 230, 235), {0, 0, 0});
    // Half the body (0.45) plus half the cone (0.11) puts the cone's base exactly on the body's
    // top.
    Part(root, "Nose", Mesh::Cone(kMissileRadius, 0.22f), Paint(210, 40, 40), {0, kMissileLength * 0.5f + 0.11f, 0});
    for (float a : {0.0f, 90.0f, 180.0f, 270.0f}) {
        GameObject* fin = GameObject::Create("FinHolder", &root->transform());
        fin->transform().SetLocalEulerAngles({0, a, 0});
        // Spans 0.05 to 0.19 from the axis; the body's radius is 0.09, so the inner 0.04 is buried
        // and no gap shows.
        Part(fin, "Fin", Mesh::Box({0.02f, 0.2f, 0.14f}), Paint(210, 40, 40), {0, -kMissileLength * 0.4f, 0.12f});
    }
    auto* capsule = root->AddComponent<CapsuleCollider>();
    capsule->SetRadius(kMissileRadius);
    capsule->SetHeight(kMissileLength);
    auto* missile = root->AddComponent<Missile>();
    missile->kitType = KitType::Missile;
    missile->myCollider = capsule;
    missile->Hip = hip;
    missile->Head = head;
    // The exhaust leaves the tail, downwards.
    GameObject* exhaust = GameObject::Create("Fx", &root->transform());
    exhaust->transform().SetLocalPosition({0, -kMissileLength * 0.5f, 0});
    exhaust->transform().SetLocalEulerAngles({90, 0, 0});
    missile->Fx = ParticlePresets::ExhaustSmoke(*exhaust);
    GameObject* blast = GameObject::Create("BoomFx", &root->transform());
    blast->transform().SetLocalEulerAngles({-90, 0, 0});
    missile->BoomFx = ParticlePresets::Explosion(*blast, 1.8f);
    auto* thrust = root->AddComponent<Thruster>();
    thrust->body = hip;
    // The same collider that Missile holds as myCollider, so its enabled state governs the push
    // too.
    thrust->whileEnabled = capsule;
    thrust->acceleration = kMissileThrust;
}

void BuildPinWheel(GameObject& mount, Rigidbody* hip, Rigidbody* head) {
    GameObject* root = KitRoot(mount, "PinWheel");
    Part(root, "Mast", Mesh::Cylinder(0.025f, 0.5f), Paint(60, 60, 70), {0, 0.3f, -0.02f});
    GameObject* rotor = GameObject::Create("Rotor", &root->transform());
    // The mast ends at y 0.55, inside the hub's sphere (0.52 to 0.60), which hides the joint.
    rotor->transform().SetLocalPosition({0, 0.56f, -0.02f});
    const std::shared_ptr<Material> colours[] = {Paint(240, 60, 60), Paint(250, 210, 40), Paint(60, 140, 240),
                                                 Paint(70, 200, 90)};
    // The count must match the four entries of `colours` and the 90 degree spacing.
    for (int i = 0; i < 4; ++i) {
        GameObject* holder = GameObject::Create("BladeHolder", &rotor->transform());
        holder->transform().SetLocalEulerAngles({0, 90.0f * float(i), 0});
        // The 15 degree roll is about the blade's own length; the holder does the turn about the
        // mast, so all blades are pitched alike.
        Part(holder, "Blade", Mesh::Box({0.1f, 0.015f, 0.36f}), colours[i], {0, 0, 0.2f}, {0, 0, 15});
    }
    Part(rotor, "Hub", Mesh::Sphere(0.04f), Paint(40, 40, 44), {0, 0, 0});
    auto* spin = rotor->AddComponent<RotateTransform>();
    spin->speed = kPropellerSpin;
    spin->IsTurnY = true;
    // Sits on the root, not the rotor, so the box does not turn with the blades; its centre
    // repeats the rotor's position and must move with it.
    auto* blades = root->AddComponent<BoxCollider>();
    blades->SetSize({0.6f, 0.04f, 0.6f});
    blades->SetCenter({0, 0.56f, -0.02f});
    auto* wheel = root->AddComponent<PinWheel>();
    wheel->kitType = KitType::PinWheel;
    wheel->mycollider = blades;
    wheel->Hip = hip;
    wheel->Head = head;
    wheel->rotate = spin;
    auto* lift = root->AddComponent<Thruster>();
    lift->body = hip;
    // Tied to the spinner rather than the collider: the lift goes with the turning rotor.
    lift->whileEnabled = spin;
    lift->acceleration = kPinWheelLift;
}

} // namespace

// Leaves all three kits active, and a second call on the same mount would add another set.
void MountKits(GameObject& mount, Rigidbody* hip, Rigidbody* head) {
    BuildC4(mount);
    BuildMissile(mount, hip, head);
    BuildPinWheel(mount, hip, head);
    // Added last, when the three kit roots are already children of the mount.
    mount.AddComponent<KitController>();
}

} // namespace td
