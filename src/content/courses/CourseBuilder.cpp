#include "content/courses/CourseBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/traps/Piston.h"
#include "game/traps/Saw2.h"
#include "game/traps/TurnItem.h"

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

// ---- Pipes, spike beds and glass floors -------------------------------------------------------

constexpr float kStripOverlap = 1.06f;     // pipe strips are this much wider than their chord, so no seam opens
constexpr int kSpikeSegments = 6;          // a spike is a low-poly cone
constexpr float kSpikeColliderShare = 0.6f;  // how much of a spike's height stops a body
constexpr float kGlassAlpha = 0.45f;
constexpr float kPaneGap = 0.04f;          // m between two panes
constexpr float kPendulumSag = 0.95f;      // the chain ends inside the ball
constexpr float kChainLink = 0.45f;        // m, one link of a pendulum's chain
constexpr float kChainWidth = 0.22f;       // m
constexpr float kBallSpikeLength = 0.7f;   // m, spikes on a pendulum's ball
constexpr int kBallSegments = 12, kBallRings = 8;
constexpr Vec3 kSteelColor{0.45f, 0.47f, 0.52f};
constexpr Vec3 kHubColor{0.98f, 0.8f, 0.16f};

Rigidbody* KinematicBody(GameObject* ob) {
    auto* rb = ob->AddComponent<Rigidbody>();
    rb->SetKinematic(true);
    rb->SetUseGravity(false);
    return rb;
}

// A half-pipe or pipe: flat strips around the axis that runs one radius above from..to. The
// character rides the inside; each strip is a thick box, so nothing falls through a seam.
// A pipe with a speed turns about its own axis: a tumble drum that rolls whatever is inside.
void BuildPipe(const CoursePiece& p, Transform* parent) {
    Vec3 dir = glm::normalize(p.to - p.from);
    Quat frame = LookRotation(dir, Vec3(0, 1, 0));
    Vec3 up = frame * Vec3(0, 1, 0);
    Vec3 mid = (p.from + p.to) * 0.5f + up * p.radius;
    GameObject* rotor = nullptr;
    if (p.speed != 0) {
        rotor = GameObject::Create(p.name.empty() ? "Drum" : p.name, parent);
        rotor->SetLayer(p.layer);
        rotor->transform().SetPositionAndRotation(mid, frame);
        parent = &rotor->transform();
    }
    float length = glm::length(p.to - p.from);
    float step = p.arc / float(p.segments);
    float chord = 2.0f * p.radius * std::sin(glm::radians(step) * 0.5f) * kStripOverlap;
    for (int i = 0; i < p.segments; ++i) {
        float phi = -p.arc * 0.5f + (float(i) + 0.5f) * step;
        Quat rot = frame * AngleAxis(phi, Vec3(0, 0, 1));
        Vec3 outward = rot * Vec3(0, -1, 0);
        Vec3 center = mid + outward * (p.radius + p.thickness * 0.5f);
        Vec3 color = i % 2 && p.colorAlt.x >= 0 ? p.colorAlt : p.color;
        AddBox(p, p.name + "Strip" + std::to_string(i), parent, center, rot, Vec3(chord, p.thickness, length), color);
    }
    if (!rotor) return;
    KinematicBody(rotor);
    auto* turn = rotor->AddComponent<TurnItem>();
    turn->speed = std::fabs(p.speed);
    turn->IsPrevert = p.speed < 0;
    turn->IsTurnZ = true;
}

// A bed of cones on a base box. The collider reaches most of the way up the spikes, so a body
// lands on the points rather than between them.
void BuildSpikes(const CoursePiece& p, Transform* parent) {
    GameObject* ob = Solid(p, p.name, parent, p.color);
    ob->transform().SetPositionAndRotation(p.position, EulerDegrees(p.rotation));
    ob->GetComponent<MeshRenderer>()->SetMesh(Mesh::Box(p.size));
    auto* base = ob->AddComponent<BoxCollider>();
    float reach = p.length * kSpikeColliderShare;
    base->SetSize(Vec3(p.size.x, p.size.y + reach, p.size.z));
    base->SetCenter(Vec3(0, reach * 0.5f, 0));
    SetSurface(base, p);
    Vec3 steel = p.colorAlt.x < 0 ? kSteelColor : p.colorAlt;
    auto cone = Mesh::Cone(p.radius, p.length, kSpikeSegments);
    float cellX = p.size.x / float(p.columns), cellZ = p.size.z / float(p.rows);
    for (int r = 0; r < p.rows; ++r)
        for (int c = 0; c < p.columns; ++c) {
            GameObject* spike = GameObject::Create(p.name + "Spike", &ob->transform());
            spike->SetLayer(p.layer);
            spike->transform().SetLocalPosition(Vec3(-p.size.x * 0.5f + (float(c) + 0.5f) * cellX,
                                                      (p.size.y + p.length) * 0.5f,
                                                      -p.size.z * 0.5f + (float(r) + 0.5f) * cellZ));
            auto* mr = spike->AddComponent<MeshRenderer>();
            mr->SetMesh(cone);
            mr->SetSharedMaterial(MaterialFor(steel));
        }
}

std::shared_ptr<Material> GlassMaterial(const Vec3& rgb) {
    static std::map<std::tuple<float, float, float>, std::shared_ptr<Material>> cache;
    auto key = std::make_tuple(rgb.r, rgb.g, rgb.b);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto m = std::make_shared<Material>(Color(rgb.r, rgb.g, rgb.b, kGlassAlpha));
    m->smoothness = 0.9f;
    cache[key] = m;
    return m;
}

// A floor of loose panes, each held in place by a joint that a hard landing tears: the pane
// then drops away with the body on it.
void BuildGlass(const CoursePiece& p, Transform* parent) {
    Quat rot = EulerDegrees(p.rotation);
    float cellX = p.size.x / float(p.columns), cellZ = p.size.z / float(p.rows);
    Vec3 pane(cellX - kPaneGap, p.size.y, cellZ - kPaneGap);
    auto mesh = Mesh::Box(pane);
    for (int r = 0; r < p.rows; ++r)
        for (int c = 0; c < p.columns; ++c) {
            GameObject* ob = GameObject::Create(p.name + "Pane", parent);
            ob->SetLayer(p.layer);
            Vec3 local(-p.size.x * 0.5f + (float(c) + 0.5f) * cellX, 0, -p.size.z * 0.5f + (float(r) + 0.5f) * cellZ);
            ob->transform().SetPositionAndRotation(p.position + rot * local, rot);
            auto* mr = ob->AddComponent<MeshRenderer>();
            mr->SetMesh(mesh);
            mr->SetSharedMaterial(GlassMaterial(p.color));
            auto* box = ob->AddComponent<BoxCollider>();
            box->SetSize(pane);
            SetSurface(box, p);
            auto* body = ob->AddComponent<Rigidbody>();
            body->SetMass(p.mass);
            // A falling pane is thin and fast.
            body->SetContinuousCollision(true);
            auto* hold = ob->AddComponent<FixedJoint>();
            hold->SetBreakForce(p.breakForce);
        }
}

// ---- Moving machinery ---------------------------------------------------------------------------

GameObject* SolidBoxChild(const CoursePiece& p, const std::string& name, GameObject* parent, const Vec3& local,
                          const Quat& rot, const Vec3& size, const Vec3& color) {
    AddBox(p, name, &parent->transform(), Vec3(0), Quat(1, 0, 0, 0), size, color);
    GameObject* ob = parent->transform().GetChild(parent->transform().childCount() - 1)->gameObject();
    ob->transform().SetLocalPosition(local);
    ob->transform().SetLocalRotation(rot);
    return ob;
}

// A bar (or a cross of two) turning steadily about its own axis, sweeping whatever passes.
void BuildSpinner(const CoursePiece& p, Transform* parent) {
    GameObject* rotor = GameObject::Create(p.name.empty() ? "Spinner" : p.name, parent);
    rotor->SetLayer(p.layer);
    rotor->transform().SetPositionAndRotation(p.position, EulerDegrees(p.rotation));
    SolidBoxChild(p, "Bar", rotor, Vec3(0), Quat(1, 0, 0, 0), p.size, p.color);
    if (p.cross) {
        Vec3 turnAxis = p.axis == SpinAxis::X ? Vec3(1, 0, 0) : p.axis == SpinAxis::Y ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
        SolidBoxChild(p, "Bar", rotor, Vec3(0), AngleAxis(90, turnAxis), p.size, p.color);
    }
    GameObject* hub = GameObject::Create("Hub", &rotor->transform());
    hub->SetLayer(p.layer);
    float hubRadius = std::min({p.size.x, p.size.y, p.size.z}) * 0.9f;
    auto* mr = hub->AddComponent<MeshRenderer>();
    mr->SetMesh(Mesh::Cylinder(hubRadius, hubRadius * 1.4f, kSpikeSegments + 4));
    mr->SetSharedMaterial(MaterialFor(kHubColor));
    if (p.axis == SpinAxis::X) hub->transform().SetLocalRotation(AngleAxis(90, Vec3(0, 0, 1)));
    if (p.axis == SpinAxis::Z) hub->transform().SetLocalRotation(AngleAxis(90, Vec3(1, 0, 0)));
    KinematicBody(rotor);
    auto* turn = rotor->AddComponent<TurnItem>();
    turn->speed = std::fabs(p.speed);
    turn->IsPrevert = p.speed < 0;
    turn->IsTurnX = p.axis == SpinAxis::X;
    turn->IsTurnY = p.axis == SpinAxis::Y;
    turn->IsTurnZ = p.axis == SpinAxis::Z;
}

// A heavy ball on a chain, swinging to and fro along the course from its pivot.
void BuildPendulum(const CoursePiece& p, Transform* parent) {
    GameObject* arm = GameObject::Create(p.name.empty() ? "Pendulum" : p.name, parent);
    arm->SetLayer(p.layer);
    arm->transform().SetPosition(p.position);
    float chain = p.length - p.radius * kPendulumSag;
    int links = std::max(1, int(chain / kChainLink));
    auto linkMesh = Mesh::Box(Vec3(kChainWidth, kChainLink * 1.1f, kChainWidth * 0.35f));
    for (int i = 0; i < links; ++i) {
        GameObject* link = GameObject::Create("Link", &arm->transform());
        link->SetLayer(p.layer);
        link->transform().SetLocalPosition(Vec3(0, -(float(i) + 0.5f) * chain / float(links), 0));
        // Links alternate a quarter turn, as a chain's do.
        link->transform().SetLocalRotation(AngleAxis(i % 2 ? 90.0f : 0.0f, Vec3(0, 1, 0)));
        auto* mr = link->AddComponent<MeshRenderer>();
        mr->SetMesh(linkMesh);
        mr->SetSharedMaterial(MaterialFor(kSteelColor));
    }
    auto* chainHit = arm->AddComponent<BoxCollider>();
    chainHit->SetSize(Vec3(kChainWidth, chain, kChainWidth));
    chainHit->SetCenter(Vec3(0, -chain * 0.5f, 0));
    GameObject* ball = GameObject::Create("Ball", &arm->transform());
    ball->SetLayer(p.layer);
    ball->transform().SetLocalPosition(Vec3(0, -p.length, 0));
    auto* mr = ball->AddComponent<MeshRenderer>();
    mr->SetMesh(Mesh::Sphere(p.radius, kBallSegments, kBallRings));
    mr->SetSharedMaterial(MaterialFor(p.color));
    auto* hit = ball->AddComponent<SphereCollider>();
    hit->SetRadius(p.radius);
    SetSurface(hit, p);
    if (p.spiked) {
        auto cone = Mesh::Cone(p.radius * 0.3f, kBallSpikeLength, kSpikeSegments);
        const Vec3 dirs[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        for (const Vec3& d : dirs) {
            GameObject* spike = GameObject::Create("Spike", &ball->transform());
            spike->SetLayer(p.layer);
            spike->transform().SetLocalPosition(d * (p.radius + kBallSpikeLength * 0.4f));
            spike->transform().SetLocalRotation(glm::rotation(Vec3(0, 1, 0), d));
            auto* sr = spike->AddComponent<MeshRenderer>();
            sr->SetMesh(cone);
            sr->SetSharedMaterial(MaterialFor(kSteelColor));
        }
    }
    KinematicBody(arm);
    arm->AddComponent<Saw2>()->trapType = TrapType::Pendulum;
}

// A block pumping out along its own up axis by its own height and back, without end: punches
// from the side, presses from below.
void BuildPiston(const CoursePiece& p, Transform* parent) {
    GameObject* ram = Solid(p, p.name.empty() ? "Piston" : p.name, parent, p.color);
    // The stroke is the block's scaled height, so the block is a unit box scaled to size.
    ram->transform().SetPositionAndRotation(p.position, EulerDegrees(p.rotation));
    ram->transform().SetLocalScale(p.size);
    ram->GetComponent<MeshRenderer>()->SetMesh(Mesh::Box(Vec3(1)));
    auto* box = ram->AddComponent<BoxCollider>();
    box->SetSize(Vec3(1));
    SetSurface(box, p);
    Rigidbody* body = KinematicBody(ram);
    // Its stroke is quick; a fast body meeting it must not pass through.
    body->SetContinuousCollision(true);
    ram->AddComponent<Piston>()->isRandomPush = p.stagger;
}

// A floor panel hinged along its uphill edge that drops open and swings shut again.
void BuildTrapDoor(const CoursePiece& p, Transform* parent) {
    GameObject* frame = GameObject::Create(p.name.empty() ? "TrapDoor" : p.name, parent);
    frame->transform().SetPositionAndRotation(p.position, EulerDegrees(p.rotation));
    GameObject* hinge = GameObject::Create("Hinge", &frame->transform());
    hinge->SetLayer(p.layer);
    SolidBoxChild(p, "Panel", hinge, Vec3(0, -p.size.y * 0.5f, p.size.z * 0.5f), Quat(1, 0, 0, 0), p.size, p.color);
    KinematicBody(hinge);
    auto* swing = hinge->AddComponent<Saw2>();
    swing->minAngle = p.minAngle;
    swing->distanceAngle = p.swing;
}

} // namespace

GameObject* BuildCourse(const CourseDef& def) {
    GameObject* root = GameObject::Create(def.name);
    GameObject* solids = GameObject::Create("Course", &root->transform());
    // What moves or breaks loose lives apart from the still pieces.
    GameObject* machines = GameObject::Create("Machines", &root->transform());
    for (const CoursePiece& p : def.pieces) {
        switch (p.kind) {
            case PieceKind::Box:
                AddBox(p, p.name, &solids->transform(), p.position, EulerDegrees(p.rotation), p.size, p.color);
                break;
            case PieceKind::Slab: BuildSlab(p, &solids->transform()); break;
            case PieceKind::Stairs: BuildStairs(p, &solids->transform()); break;
            case PieceKind::Wedge: BuildWedge(p, &solids->transform()); break;
            case PieceKind::Cylinder: BuildCylinder(p, &solids->transform()); break;
            case PieceKind::Template: PlaceTemplate(p, &machines->transform()); break;
            case PieceKind::Pipe: BuildPipe(p, p.speed != 0 ? &machines->transform() : &solids->transform()); break;
            case PieceKind::Spikes: BuildSpikes(p, &solids->transform()); break;
            case PieceKind::Glass: BuildGlass(p, &machines->transform()); break;
            case PieceKind::Spinner: BuildSpinner(p, &machines->transform()); break;
            case PieceKind::Pendulum: BuildPendulum(p, &machines->transform()); break;
            case PieceKind::Piston: BuildPiston(p, &machines->transform()); break;
            case PieceKind::TrapDoor: BuildTrapDoor(p, &machines->transform()); break;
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
