#include "content/courses/CourseBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace td {

namespace {

constexpr int kCylinderSegments = 20;

std::shared_ptr<Material> MaterialFor(const Vec3& rgb) {
    // One material per colour, shared by every piece of that colour.
    static std::map<std::tuple<float, float, float>, std::shared_ptr<Material>> cache;
    auto key = std::make_tuple(rgb.r, rgb.g, rgb.b);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    // Matte: the faint, broad glint of a rough surface never showed on the course, and the
    // course is most of the screen, where a glint costs every pixel its own lighting sums.
    auto m = std::make_shared<Material>(Color(rgb.r, rgb.g, rgb.b));
    cache[key] = m;
    return m;
}

GameObject* Solid(const CoursePiece& p, const std::string& name, Transform* parent, const Vec3& color) {
    GameObject* ob = GameObject::Create(name.empty() ? "Piece" : name, parent);
    ob->SetLayer(p.layer);
    ob->AddComponent<MeshRenderer>()->SetSharedMaterial(MaterialFor(color));
    return ob;
}

void SetSurface(Collider* c, const CoursePiece& p) { c->SetMaterial(PhysicMaterial{p.bounce, p.friction}); }

void AddBox(const CoursePiece& p, const std::string& name, Transform* parent, const Vec3& center, const Quat& rot,
            const Vec3& size, const Vec3& color) {
    GameObject* ob = Solid(p, name, parent, color);
    ob->transform().SetPositionAndRotation(center, rot);
    ob->GetComponent<MeshRenderer>()->SetMesh(Mesh::Box(size));
    auto* box = ob->AddComponent<BoxCollider>();
    box->SetSize(size);
    SetSurface(box, p);
}

void BuildStairs(const CoursePiece& p, Transform* parent) {
    Vec3 alt = p.colorAlt.x < 0 ? p.color : p.colorAlt;
    // Each block reaches one rise below its neighbour's top, so no gap shows under the steps.
    const float height = 2.0f * p.rise;
    for (int i = 0; i < p.steps; ++i) {
        float top = p.position.y - float(i + 1) * p.rise;
        Vec3 center(p.position.x, top - height * 0.5f, p.position.z + (float(i) + 0.5f) * p.run);
        AddBox(p, p.name + "Step" + std::to_string(i), parent, center, Quat(1, 0, 0, 0),
               Vec3(p.width, height, p.run), i % 2 ? alt : p.color);
    }
}

void BuildSlab(const CoursePiece& p, Transform* parent) {
    Vec3 dir = glm::normalize(p.to - p.from);
    Quat rot = LookRotation(dir, Vec3(0, 1, 0));
    Vec3 up = rot * Vec3(0, 1, 0);
    // from..to runs along the middle of the top face.
    Vec3 center = (p.from + p.to) * 0.5f - up * (p.thickness * 0.5f);
    AddBox(p, p.name, parent, center, rot, Vec3(p.width, p.thickness, glm::length(p.to - p.from)), p.color);
}

void BuildWedge(const CoursePiece& p, Transform* parent) {
    GameObject* ob = Solid(p, p.name, parent, p.color);
    ob->transform().SetPositionAndRotation(p.position, EulerDegrees(p.rotation));
    ob->GetComponent<MeshRenderer>()->SetMesh(Mesh::Wedge(p.size));
    Vec3 h = p.size * 0.5f;
    auto* hull = ob->AddComponent<ConvexCollider>();
    // The slope rises from the -Z bottom edge to the top of the +Z face.
    hull->SetPoints({{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {-h.x, h.y, h.z},
                     {h.x, h.y, h.z}});
    SetSurface(hull, p);
}

void BuildCylinder(const CoursePiece& p, Transform* parent) {
    GameObject* ob = Solid(p, p.name, parent, p.color);
    ob->transform().SetPositionAndRotation(p.position, EulerDegrees(p.rotation));
    float radius = p.size.x, height = p.size.y;
    ob->GetComponent<MeshRenderer>()->SetMesh(Mesh::Cylinder(radius, height, kCylinderSegments));
    std::vector<Vec3> points;
    for (int i = 0; i < kCylinderSegments; ++i) {
        float a = 2.0f * kPi * float(i) / float(kCylinderSegments);
        for (float y : {-height * 0.5f, height * 0.5f}) points.emplace_back(radius * std::cos(a), y, radius * std::sin(a));
    }
    auto* hull = ob->AddComponent<ConvexCollider>();
    hull->SetPoints(std::move(points));
    SetSurface(hull, p);
}

// A registered piece with its own behaviour (glass, chests), as it was authored.
void PlaceTemplate(const CoursePiece& p, Transform* parent) {
    GameObject* ob = Instantiate(p.templateName, parent);
    if (!ob) {
        Log::Warn("courses", "piece '" + p.name + "': no template '" + p.templateName + "'");
        return;
    }
    if (!p.name.empty()) ob->SetName(p.name);
    ob->transform().SetPositionAndRotation(p.position, EulerDegrees(p.rotation));
}

} // namespace

GameObject* BuildCourse(const CourseDef& def) {
    GameObject* root = GameObject::Create(def.name);
    GameObject* solids = GameObject::Create("Course", &root->transform());
    for (const CoursePiece& p : def.pieces) {
        switch (p.kind) {
            case PieceKind::Box:
                AddBox(p, p.name, &solids->transform(), p.position, EulerDegrees(p.rotation), p.size, p.color);
                break;
            case PieceKind::Slab: BuildSlab(p, &solids->transform()); break;
            case PieceKind::Stairs: BuildStairs(p, &solids->transform()); break;
            case PieceKind::Wedge: BuildWedge(p, &solids->transform()); break;
            case PieceKind::Cylinder: BuildCylinder(p, &solids->transform()); break;
            case PieceKind::Template: PlaceTemplate(p, &solids->transform()); break;
        }
    }
    GameObject* sun = GameObject::Create("Sun", &root->transform());
    sun->transform().SetEulerAngles(def.sunEuler);
    auto* light = sun->AddComponent<Light>();
    light->shadowDistance = 90.0f;
    light->intensity = 1.25f;
    return root;
}

} // namespace td
