/*
 * Puts together the objects that the trap, shot and course builders are made of. Node creates a
 * posed child on the trap layer, Visual adds a mesh to it, and the solid helpers add a collider of
 * matching size to that, so parts built through them all end up on the layer. Materials are the
 * one shared state: parts of equal colour hold the same one.
 */
#include "content/traps/TrapKit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace td::trapkit {

namespace {

constexpr int kHullSegments = 16;
constexpr float kSmoothness = 0.3f;

// The cache keeps each material alive for the rest of the program, and a change made to a returned
// material shows on all parts of that colour. Channels are scaled from 0-255 to 0-1, so 51 becomes
// 0.2.
std::shared_ptr<Material> MaterialFor(Rgb c) {
    // One material per colour, shared by every trap part of that colour.
    static std::map<std::tuple<int, int, int>, std::shared_ptr<Material>> cache;
    auto key = std::make_tuple(c.r, c.g, c.b);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto m = std::make_shared<Material>(Color(float(c.r) / 255.0f, float(c.g) / 255.0f, float(c.b) / 255.0f));
    m->smoothness = kSmoothness;
    cache[key] = m;
    return m;
}

} // namespace

GameObject* Root(const std::string& name) {
    GameObject* root = GameObject::Create(name);
    root->SetLayer(kTrapLayer);
    return root;
}

GameObject* Node(GameObject* parent, const std::string& name, Vec3 position, Vec3 euler) {
    GameObject* ob = GameObject::Create(name, &parent->transform());
    ob->SetLayer(kTrapLayer);
    ob->transform().SetLocalPosition(position);
    ob->transform().SetLocalEulerAngles(euler);
    return ob;
}

GameObject* Visual(GameObject* parent, const std::string& name, std::shared_ptr<Mesh> mesh, Rgb color,
                   Vec3 position, Vec3 euler) {
    GameObject* ob = Node(parent, name, position, euler);
    auto* r = ob->AddComponent<MeshRenderer>();
    r->SetMesh(std::move(mesh));
    r->SetSharedMaterial(MaterialFor(color));
    return ob;
}

GameObject* SolidBox(GameObject* parent, const std::string& name, Vec3 size, Rgb color, Vec3 position, Vec3 euler) {
    GameObject* ob = Visual(parent, name, Mesh::Box(size), color, position, euler);
    ob->AddComponent<BoxCollider>()->SetSize(size);
    return ob;
}

GameObject* SolidCylinder(GameObject* parent, const std::string& name, float radius, float height, Rgb color,
                          Vec3 position, Vec3 euler) {
    GameObject* ob = Visual(parent, name, Mesh::Cylinder(radius, height, kHullSegments + 4), color, position, euler);
    std::vector<Vec3> points;
    // Two points, bottom and top, at each of 16 angles: i = 4 is a quarter turn and gives x = 0, z
    // = radius. Between corners the hull's flats lie up to 2% of the radius inside the true
    // circle, about 0.03 m for the fan's 1.5 m cage.
    for (int i = 0; i < kHullSegments; ++i) {
        float a = 2.0f * kPi * float(i) / float(kHullSegments);
        for (float y : {-height * 0.5f, height * 0.5f}) points.emplace_back(radius * std::cos(a), y, radius * std::sin(a));
    }
    ob->AddComponent<ConvexCollider>()->SetPoints(std::move(points));
    return ob;
}

GameObject* SolidSphere(GameObject* parent, const std::string& name, float radius, Rgb color, Vec3 position) {
    GameObject* ob = Visual(parent, name, Mesh::Sphere(radius), color, position);
    ob->AddComponent<SphereCollider>()->SetRadius(radius);
    return ob;
}

GameObject* TriggerBox(GameObject* parent, const std::string& name, Vec3 size, Vec3 position) {
    GameObject* ob = Node(parent, name, position);
    auto* box = ob->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(true);
    return ob;
}

Rigidbody* Kinematic(GameObject* ob) {
    auto* rb = ob->AddComponent<Rigidbody>();
    rb->SetKinematic(true);
    // With gravity off, a piece later set loose falls only if its gravity is turned on, as
    // GlassPane does for its shards.
    rb->SetUseGravity(false);
    return rb;
}

} // namespace td::trapkit
