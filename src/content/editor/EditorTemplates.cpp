#include "content/editor/EditorTemplates.h"

#include "content/characters/CharacterContent.h"
#include "content/traps/TrapKit.h"
#include "content/traps/TrapTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/editor/CheckColliderMask.h"
#include "game/editor/EditorLayers.h"
#include "game/editor/EditorManager.h"
#include "game/editor/MoveOb.h"
#include "game/editor/ObjectInfo.h"
#include "game/editor/RotateOb.h"
#include "game/editor/ScaleDirection.h"
#include "game/editor/ScaleOb.h"
#include "game/traps/RotateTransform.h"
#include "game/traps/Trap.h"
#include "game/traps/TurnItem.h"

#include <memory>
#include <string>

namespace td {

namespace tk = trapkit;

namespace {

// What the editor needs to know of a trap's body, in the root's space (the course runs along z,
// y is up; bodies are 5 m wide in x, the camera looks along x).
struct Footprint {
    TrapType type;
    float height, length;  ///< m, along y and z
    float centreY, centreZ;
    bool canCollide;       ///< other traps may overlap it (surfaces to build on)
    bool oneSide;          ///< stretches one side at a time
    float maxScale;        ///< 0: 5 x its scale
    float front;           ///< m in x from the body's middle to its face toward the camera
};

constexpr float kLaneFront = 2.8f;
constexpr Footprint kFootprints[] = {
    {TrapType::Cube, 1.0f, 1.0f, 0.0f, 0.0f, true, true, 30.0f, 0.6f},
    {TrapType::Ramp, 1.7f, 3.2f, 0.85f, 0.0f, true, false, 0, kLaneFront},
    {TrapType::TNT, 1.4f, 1.3f, 0.7f, 0.0f, false, false, 0, kLaneFront},
    {TrapType::TNTs, 2.6f, 1.3f, 1.3f, 0.0f, false, false, 0, kLaneFront},
    {TrapType::Boxing, 2.0f, 1.2f, 1.0f, 0.0f, false, false, 0, kLaneFront},
    {TrapType::Fan, 0.6f, 3.2f, 0.3f, 0.0f, false, false, 0, kLaneFront},
    {TrapType::Pike, 1.8f, 1.9f, 0.9f, 0.0f, false, false, 0, kLaneFront},
    {TrapType::ArrowTuret, 1.7f, 2.3f, 0.85f, -0.45f, false, false, 0, kLaneFront},
    {TrapType::BladeTuret, 1.7f, 2.3f, 0.85f, -0.45f, false, false, 0, kLaneFront},
    {TrapType::Saw, 3.8f, 4.0f, 1.9f, 0.0f, false, false, 0, kLaneFront},
    {TrapType::Spin, 1.4f, 4.6f, 0.7f, 0.0f, false, false, 0, kLaneFront},
    {TrapType::Pendulum, 5.4f, 3.0f, 2.7f, 0.0f, false, false, 0, kLaneFront},
    {TrapType::Balloon, 3.6f, 2.1f, 1.8f, 0.0f, false, false, 0, kLaneFront},
    {TrapType::BuffSpeed, 0.3f, 3.2f, 0.15f, 0.0f, false, false, 0, kLaneFront},
    {TrapType::RocketTurret, 1.7f, 2.3f, 0.85f, -0.45f, false, false, 0, kLaneFront},
};

// The mask is a little smaller than the body, so objects that only touch (a trap standing on a
// block) are not an overlap.
constexpr float kMaskInset = 0.15f;  // m off each side
constexpr float kMaskDepth = 1.0f;   // m along x: every mask straddles the plane x = 0
constexpr float kHandlesAhead = 0.4f;  // m in front of the mask's face
constexpr float kPickDepth = 1.0f;     // m along x

// Handle shapes, in the handle's own units (the handle is scaled to one size on screen).
constexpr float kShaftFrom = 0.5f, kShaftTo = 2.0f, kShaftRadius = 0.25f;
constexpr float kHeadLength = 1.2f, kHeadRadius = 0.7f;
constexpr float kHandleBoxWidth = 1.8f, kHandleBoxLength = 3.2f;
constexpr float kRotateOut = 1.6f, kRotateRadius = 1.1f;

std::shared_ptr<Material> Unlit(Color c) {
    auto m = std::make_shared<Material>(c, ShaderKind::Unlit);
    m->castShadows = false;
    m->receiveShadows = false;
    return m;
}

GameObject* Child(GameObject* parent, const std::string& name, Vec3 position, Vec3 euler = Vec3(0)) {
    GameObject* ob = GameObject::Create(name, &parent->transform());
    ob->SetLayer(parent->layer());
    ob->transform().SetLocalPosition(position);
    ob->transform().SetLocalEulerAngles(euler);
    return ob;
}

void AddMesh(GameObject* parent, const char* name, std::shared_ptr<Mesh> mesh, const std::shared_ptr<Material>& paint,
             Vec3 position, Vec3 euler = Vec3(0)) {
    Child(parent, name, position, euler)->AddComponent<MeshRenderer>(std::move(mesh), paint);
}

// The body stands still in the editor: no collider of its own, no behaviour but its turning
// parts (which show the way they turn) and its looks.
void StandStill(GameObject& body) {
    std::vector<Component*> all = body.GetComponentsInChildren<Component>(true);
    for (Component* c : all) {
        if (auto* rb = dynamic_cast<Rigidbody*>(c)) {
            rb->SetKinematic(true);
            continue;
        }
        if (dynamic_cast<MeshRenderer*>(c) || dynamic_cast<TurnItem*>(c) || dynamic_cast<RotateTransform*>(c) ||
            dynamic_cast<ParticleSystem*>(c))
            continue;
        c->SetEnabled(false);
    }
}

// The translucent footprint, green while shown and red on an overlap.
void AddMask(GameObject* body, int layer, Vec3 centre, Vec2 size, float front, bool canCollide) {
    GameObject* mask = Child(body, "Mask", Vec3(front, centre.y, centre.z));
    mask->SetLayer(layer);
    auto* box = mask->AddComponent<BoxCollider>();
    box->SetSize(Vec3(kMaskDepth, std::max(size.x - 2 * kMaskInset, 0.05f), std::max(size.y - 2 * kMaskInset, 0.05f)));
    box->SetCenter(Vec3(-front, 0, 0));
    box->SetTrigger(true);
    auto paint = std::make_shared<Material>(CheckColliderMask::Green, ShaderKind::Unlit);
    paint->blend = BlendMode::Alpha;
    paint->castShadows = false;
    mask->AddComponent<MeshRenderer>(Mesh::Box(Vec3(0.02f, size.x, size.y)), paint);
    mask->AddComponent<CheckColliderMask>()->canCollide = canCollide;
}

// An arrow handle at `at` pointing along `axis` (one of ±y, ±z), the arrow reaching outward.
void AddArrow(GameObject* group, const char* name, DirectionE side, Vec3 at, Vec3 axis,
              const std::shared_ptr<Material>& paint) {
    GameObject* handle = Child(group, name, at);
    handle->AddComponent<ScaleDirection>()->direction = side;
    auto* box = handle->AddComponent<BoxCollider>();
    Vec3 across(kHandleBoxWidth);
    box->SetSize(across + glm::abs(axis) * (kHandleBoxLength - kHandleBoxWidth));
    box->SetCenter(axis * (kShaftFrom + kHandleBoxLength * 0.5f));
    // The arrow's meshes are built along +y and turned onto the axis.
    Vec3 euler(0);
    if (axis.y < 0) euler = Vec3(180, 0, 0);
    if (axis.z > 0) euler = Vec3(90, 0, 0);
    if (axis.z < 0) euler = Vec3(-90, 0, 0);
    GameObject* arrow = Child(handle, "Arrow", Vec3(0), euler);
    float shaft = kShaftTo - kShaftFrom;
    AddMesh(arrow, "Shaft", Mesh::Cylinder(kShaftRadius, shaft, 12), paint, Vec3(0, kShaftFrom + shaft * 0.5f, 0));
    AddMesh(arrow, "Head", Mesh::Cone(kHeadRadius, kHeadLength, 16), paint, Vec3(0, kShaftTo, 0));
}

// The rotate handle at the body's top corner down the course, facing along the view.
void AddRotateHandle(GameObject* root, GameObject* group, Vec3 corner, Vec3 pivotAt) {
    GameObject* pivot = Child(root, "Pivot", pivotAt);
    // Its forward is the camera's: -x.
    GameObject* handle = Child(group, "RotateHandle", corner, Vec3(0, -90, 0));
    handle->AddComponent<ScaleDirection>()->direction = DirectionE::Rotate;
    auto* box = handle->AddComponent<BoxCollider>();
    box->SetSize(Vec3(2 * kRotateRadius, 2 * kRotateRadius, 0.4f));
    // Local x is the course's z, local y is up.
    box->SetCenter(Vec3(kRotateOut, kRotateOut, 0));
    auto* turn = handle->AddComponent<RotateOb>();
    turn->obj = root;
    turn->pivot = pivot;
    GameObject* dial = Child(handle, "Dial", Vec3(kRotateOut, kRotateOut, 0), Vec3(90, 0, 0));
    AddMesh(dial, "Ring", Mesh::Cylinder(kRotateRadius, 0.1f, 24), Unlit(Color::Bytes(40, 120, 240)), Vec3(0));
    AddMesh(dial, "Face", Mesh::Cylinder(kRotateRadius * 0.62f, 0.14f, 24), Unlit(Color::Bytes(235, 245, 255)), Vec3(0));
    AddMesh(dial, "Tip", Mesh::Cone(0.35f, 0.6f, 12), Unlit(Color::Bytes(40, 120, 240)),
            Vec3(kRotateRadius * 0.62f, 0.1f, 0), Vec3(0, 0, 0));
}

GameObject* BuildBlock() {
    GameObject* root = tk::Root("Block");
    // A stone block with a lighter top, read as ground to run on when stretched into a platform.
    tk::SolidBox(root, "Stone", Vec3(1.0f), {118, 124, 138}, Vec3(0));
    tk::Visual(root, "Top", Mesh::Box({1.002f, 0.12f, 1.002f}), {96, 190, 110}, {0, 0.45f, 0});
    tk::Visual(root, "Edge", Mesh::Box({1.004f, 0.04f, 1.004f}), {70, 74, 86}, {0, 0.38f, 0});
    root->AddComponent<Trap>()->trapType = TrapType::Cube;
    return root;
}

GameObject* BuildEditorTrap(const Footprint& f) {
    const std::string name(TrapTypeName(f.type));
    GameObject* root = GameObject::Create(name);
    root->SetLayer(editorlayers::kPick);
    root->AddComponent<ObjectInfo>()->TrapType = f.type;
    root->AddComponent<MoveOb>();
    GameObject* body = f.type == TrapType::Cube ? Instantiate(kBlockPrefab, &root->transform())
                                                : Instantiate(kTrapFolder + name, &root->transform());
    if (!body) return root;
    body->SetName("Body");
    // The root stands as the played trap's root does, so the pose stored is the pose it plays.
    root->transform().SetLocalRotation(body->transform().localRotation());
    body->transform().SetLocalRotation(Quat(1, 0, 0, 0));
    StandStill(*body);

    const Vec3 centre(0, f.centreY, f.centreZ);
    auto* pick = root->AddComponent<BoxCollider>();
    pick->SetSize(Vec3(kPickDepth, f.height, f.length));
    pick->SetCenter(centre);
    AddMask(body, editorlayers::kTrapMask, centre, Vec2(f.height, f.length), f.front, f.canCollide);

    GameObject* group = Child(body, "ScaleDirection", Vec3(f.front + kHandlesAhead, 0, 0));
    group->SetLayer(editorlayers::kPick);
    auto arrows = Unlit(Color::Bytes(255, 196, 30));
    const float top = f.centreY + f.height * 0.5f, bottom = f.centreY - f.height * 0.5f;
    const float right = f.centreZ + f.length * 0.5f, left = f.centreZ - f.length * 0.5f;
    AddArrow(group, "ScaleUp", DirectionE::Up, Vec3(0, top, f.centreZ), Vec3(0, 1, 0), arrows);
    AddArrow(group, "ScaleDown", DirectionE::Down, Vec3(0, bottom, f.centreZ), Vec3(0, -1, 0), arrows);
    AddArrow(group, "ScaleRight", DirectionE::Right, Vec3(0, f.centreY, right), Vec3(0, 0, 1), arrows);
    AddArrow(group, "ScaleLeft", DirectionE::Left, Vec3(0, f.centreY, left), Vec3(0, 0, -1), arrows);
    AddRotateHandle(root, group, Vec3(0, top, right), centre);

    auto* handles = root->AddComponent<ScaleOb>();
    handles->Obj = body;
    if (!f.oneSide) {
        // The pick box stays where the body's middle is.
        handles->colliderPos = Child(root, "ColliderPos", centre);
    }
    handles->isScaleOneDirect = f.oneSide;
    if (f.maxScale > 0) {
        handles->maxScaleValue = f.maxScale;
        handles->minScaleValue = 0.5f;
    }
    handles->ScaleDirection = group;
    return root;
}

} // namespace

GameObject* BuildEditorCharacter(CharacterType type) {
    GameObject* root = GameObject::Create(std::string(CharacterTypeName(type)));
    root->SetLayer(editorlayers::kPick);
    root->AddComponent<ObjectInfo>()->characterType = type;
    root->AddComponent<MoveOb>();
    constexpr float kHeight = 1.9f, kDepth = 0.7f, kFront = 0.6f;
    constexpr float kFigureTurn = 40.0f;  // degrees about y
    const Vec3 centre(0, kHeight * 0.5f, 0);
    auto* pick = root->AddComponent<BoxCollider>();
    pick->SetSize(Vec3(kPickDepth, kHeight, kDepth));
    pick->SetCenter(centre);
    const RagdollDef* ragdoll = LoadedRagdollDef();
    const std::vector<CharacterDef>* looks = LoadedCharacterDefs();
    if (ragdoll && looks) {
        for (const CharacterDef& look : *looks) {
            if (look.type != type) continue;
            // Turned a little toward the camera, so the side view shows more than a profile;
            // the root, whose pose is stored, still faces down the course.
            GameObject* body = Child(root, "Body", Vec3(0), Vec3(0, kFigureTurn, 0));
            if (GameObject* hips = BuildSkeleton(*body, *ragdoll, look.build)) DressSkeleton(*hips, *ragdoll, look);
            StandStill(*body);
        }
    }
    GameObject* holder = Child(root, "Footprint", Vec3(0));
    AddMask(holder, editorlayers::kCharacterMask, centre, Vec2(kHeight, kDepth), kFront, false);
    // No handles: a character keeps its size; the mask shows while it is selected.
    root->AddComponent<ScaleOb>();
    return root;
}

void RegisterEditorTemplates() {
    Resources::RegisterPrefab(kBlockPrefab, BuildBlock);
    for (const Footprint& f : kFootprints)
        Resources::RegisterPrefab(kEditorTrapFolder + std::string(TrapTypeName(f.type)), [f] { return BuildEditorTrap(f); });
}

} // namespace td
