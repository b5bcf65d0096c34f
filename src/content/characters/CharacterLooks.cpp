/*
 * Turns a ragdoll skeleton into a visible character built from simple meshes: one visual per body
 * part, then a face, then the accessories its look lists. DressSkeleton drives the work and owns
 * the meshes and materials for the length of one call; the helpers reach the meshes through a
 * file-level pointer, so they work only inside that call. Measurements come mostly from
 * ResolvePartShape, so the visuals follow the same build multipliers as the colliders. Visuals are
 * hung as children of the part objects and move with them.
 */
#include "content/characters/CharacterContent.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/character/DollPart.h"

#include <algorithm>
#include <map>
#include <memory>

namespace td {

namespace {

// Makes a new material on each call. Visuals share one only when the same pointer is passed on, as
// the palette does.
std::shared_ptr<Material> Paint(Color c, float smooth = 0.25f, Color emission = Color::Black()) {
    auto m = std::make_shared<Material>(c);
    m->smoothness = smooth;
    m->emission = emission;
    return m;
}

// Segments around (and rings along) the round parts: the body fills a good part of the screen
// when the camera closes in; the small features (eyes, nose) are a few pixels across.
constexpr int kSphereSegments = 16, kSphereRings = 12;
constexpr int kBeadSegments = 10, kBeadRings = 7;
constexpr int kRoundSegments = 16;  // cylinders, cones and capsules
// Their shadows: a few centimetres a texel, where 8 segments are as round as 16.
constexpr int kShadowSegments = 8, kShadowRings = 6;

// Unit meshes shared by the parts of one character; parts are sized by their object's scale.
struct Shapes {
    // The round meshes have diameter 1, so an object's scale reads directly as its full width,
    // height and depth. The table of shadow meshes is initialised from these pointers, so it must
    // stay declared after them.
    std::shared_ptr<Mesh> sphere = Mesh::Sphere(0.5f, kSphereSegments, kSphereRings);
    std::shared_ptr<Mesh> bead = Mesh::Sphere(0.5f, kBeadSegments, kBeadRings);
    std::shared_ptr<Mesh> box = Mesh::Box(Vec3(1));
    std::shared_ptr<Mesh> cylinder = Mesh::Cylinder(0.5f, 1.0f, kRoundSegments);
    std::shared_ptr<Mesh> cone = Mesh::Cone(0.5f, 1.0f, kRoundSegments);
    // Keyed by radius and height in whole thousandths.
    std::map<std::pair<int, int>, std::shared_ptr<Mesh>> capsules;
    // Coarse stand-ins for the round meshes in the shadow map, by the mesh they stand for.
    std::map<const Mesh*, std::shared_ptr<Mesh>> shadows = {
        {sphere.get(), Mesh::Sphere(0.5f, kShadowSegments, kShadowRings)},
        {bead.get(), Mesh::Sphere(0.5f, kShadowSegments, kShadowRings)},
        {cylinder.get(), Mesh::Cylinder(0.5f, 1.0f, kShadowSegments)},
        {cone.get(), Mesh::Cone(0.5f, 1.0f, kShadowSegments)},
    };

    // Capsules are built at their final size instead of being scaled, since an uneven scale would
    // squash the round ends. The key drops fractions of a thousandth: radii 0.0504 and 0.0507 both
    // give 50, and with equal heights the second request gets the first one's mesh.
    std::shared_ptr<Mesh> Capsule(float radius, float height) {
        auto key = std::make_pair(int(radius * 1000), int(height * 1000));
        // Indexing inserts an empty pointer for a new key, so a null here means the mesh has yet
        // to be built.
        auto& m = capsules[key];
        if (!m) {
            m = Mesh::Capsule(radius, height, kRoundSegments);
            shadows[m.get()] = Mesh::Capsule(radius, height, kShadowSegments);
        }
        return m;
    }
    /// The coarse stand-in of one of these meshes (null for a box: it is coarse already).
    std::shared_ptr<Mesh> ShadowOf(const Mesh* mesh) const {
        // The lookup goes by address, so a mesh made outside this Shapes gives null as well.
        auto it = shadows.find(mesh);
        return it == shadows.end() ? nullptr : it->second;
    }
};

// The shapes of the character being dressed (meshes are render resources: no static copies).
Shapes* gShapes = nullptr;
// Dereferences without a check: gShapes is null except while DressSkeleton runs.
Shapes& SharedShapes() { return *gShapes; }

GameObject* AddMesh(GameObject& parent, const char* name, const std::shared_ptr<Mesh>& mesh,
                    const std::shared_ptr<Material>& material, Vec3 position, Vec3 scale = Vec3(1),
                    Vec3 euler = Vec3(0)) {
    GameObject* go = GameObject::Create(name, &parent.transform());
    // The layer is copied from the parent explicitly, which keeps a visual on the same layer as
    // the part it dresses.
    go->SetLayer(parent.layer());
    go->transform().SetLocalPosition(position);
    go->transform().SetLocalEulerAngles(euler);
    go->transform().SetLocalScale(scale);
    go->AddComponent<MeshRenderer>(mesh, material)->shadowMesh = SharedShapes().ShadowOf(mesh.get());
    return go;
}

// The first four materials depend on the character and stay null until DressSkeleton fills them;
// the others have fixed colours.
struct Palette {
    std::shared_ptr<Material> skin, shirt, pants, shoes;
    std::shared_ptr<Material> black = Paint(Color::Bytes(20, 20, 24), 0.5f);
    std::shared_ptr<Material> white = Paint(Color::Bytes(250, 250, 250), 0.3f);
    std::shared_ptr<Material> gold = Paint(Color::Bytes(230, 180, 50), 0.8f);
};

// Names must match exactly, including case. A listed name that no branch asks for simply adds
// nothing.
bool Has(const CharacterDef& look, const char* accessory) {
    return std::find(look.accessories.begin(), look.accessories.end(), accessory) != look.accessories.end();
}

// Tests the hips object itself before searching beneath it. Returns null when the skeleton has no
// such node, so callers check before adding to it.
GameObject* Part(GameObject& hips, const char* name) {
    if (hips.name() == name) return &hips;
    Transform* t = hips.transform().FindDeep(name);
    return t ? t->gameObject() : nullptr;
}

// The part's own visual: its collider's shape, rounded where a box stands for flesh.
GameObject* BodyVisual(GameObject& part, BodyType t, const PartShapeSize& shape,
                       const std::shared_ptr<Material>& material) {
    Shapes& s = SharedShapes();
    switch (shape.shape) {
    case PartShape::Box: {
        bool foot = t == BodyType::LeftFoot || t == BodyType::RightFoot;
        bool hand = t == BodyType::LeftHand || t == BodyType::RightHand;
        // Feet keep the box's exact size and flat sole.
        if (foot) return AddMesh(part, "Mesh", s.box, material, shape.center, shape.size);
        if (hand) return AddMesh(part, "Mesh", s.sphere, material, shape.center, shape.size * 1.1f);
        // An ellipsoid leaves a box's corners empty, so it is drawn larger than the collider. A
        // box of 0.3 x 0.2 x 0.2 becomes 0.324 x 0.3 x 0.224, reaching 0.05 past the box at top
        // and bottom.
        return AddMesh(part, "Mesh", s.sphere, material, shape.center, shape.size * Vec3(1.08f, 1.5f, 1.12f));
    }
    case PartShape::Capsule:
        return AddMesh(part, "Mesh", s.Capsule(shape.radius, shape.height), material, shape.center);
    case PartShape::Sphere:
        // The sphere mesh has diameter 1, so a radius of 0.1 needs a scale of 0.2.
        return AddMesh(part, "Mesh", s.sphere, material, shape.center, Vec3(shape.radius * 2));
    }
    // Reached only by a value outside the three shapes; the caller then leaves the part's BodyPart
    // as it was.
    return nullptr;
}

// A feature on the face: its shadow would fall within the head's own, so it casts none.
void OnFace(GameObject* feature) { feature->GetComponent<MeshRenderer>()->castShadows = false; }

// Places every feature as a multiple of the head radius r from the collider centre c, with +Z as
// the front, so the face grows with the head.
void Face(GameObject& head, float r, Vec3 c, const CharacterDef& look, Palette& p) {
    Shapes& s = SharedShapes();
    for (float side : {-1.0f, 1.0f}) {
        // This point lies about 0.95 r from the centre, just under the skin. With r = 0.1 the eye
        // sits at z 0.086 and is 0.02 deep, so its front reaches 0.096 and bulges out of the head.
        Vec3 eye = c + Vec3(side * r * 0.36f, r * 0.18f, r * 0.86f);
        OnFace(AddMesh(head, "Eye", s.bead, p.white, eye, Vec3(r * 0.32f, r * 0.36f, r * 0.2f)));
        // Pushed forward from the eye: the pupil's front ends at 1.025 r against the eye's 0.96 r,
        // otherwise the white would swallow it.
        OnFace(AddMesh(head, "Pupil", s.bead, p.black, eye + Vec3(0, -r * 0.02f, r * 0.09f), Vec3(r * 0.15f)));
        // The sign of side mirrors the 8 degree tilt, so the two brows slope symmetrically.
        OnFace(AddMesh(head, "Brow", s.box, p.black, eye + Vec3(0, r * 0.26f, 0.0f),
                       Vec3(r * 0.3f, r * 0.06f, r * 0.06f), Vec3(0, 0, side * -8.0f)));
    }
    auto mouth = Paint(Color::Bytes(120, 30, 30));
    OnFace(AddMesh(head, "Mouth", s.box, mouth, c + Vec3(0, -r * 0.42f, r * 0.86f),
                   Vec3(r * 0.5f, r * 0.1f, r * 0.12f)));
    if (Has(look, "bigNose"))
        OnFace(AddMesh(head, "Nose", s.bead, Paint(look.skin * 0.85f), c + Vec3(0, -r * 0.08f, r * 1.0f),
                       Vec3(r * 0.42f)));
}

// A type missing from the table yields the default sizes (radius 0.05, box 0.1), so the accessory
// arithmetic still has non-zero values to work with.
PartShapeSize ShapeOf(const RagdollDef& ragdoll, const CharacterDef& look, BodyType type) {
    const PartDef* def = ragdoll.Find(type);
    return def ? ResolvePartShape(ragdoll, *def, look.build) : PartShapeSize{};
}

// Each accessory is tested on its own, so several can be worn at once. Nodes are found by name but
// measurements by body type, and a missing node skips only what hangs on it. The head is measured
// by its radius, the chest and pelvis by their box size; a table that changes those shapes needs
// these formulas changed too.
void Accessories(GameObject& hips, const RagdollDef& ragdoll, const CharacterDef& look, Palette& p) {
    Shapes& s = SharedShapes();
    GameObject* head = Part(hips, "mixamorig:Head");
    GameObject* chest = Part(hips, "mixamorig:Spine2");
    GameObject* spine = Part(hips, "mixamorig:Spine");
    PartShapeSize headShape = ShapeOf(ragdoll, look, BodyType::Head);
    float r = headShape.radius;
    Vec3 hc = headShape.center;
    PartShapeSize chestShape = ShapeOf(ragdoll, look, BodyType::Chest);
    Vec3 cs = chestShape.size;
    Vec3 cc = chestShape.center;
    Vec3 ps = ShapeOf(ragdoll, look, BodyType::Pelvis).size;
    float chestFront = cc.z + cs.z * 0.55f;

    if (head && Has(look, "stubble"))
        AddMesh(*head, "Stubble", s.sphere, Paint(look.skin * 0.7f), hc + Vec3(0, -r * 0.5f, r * 0.45f),
                Vec3(r * 1.3f, r * 0.6f, r * 1.0f));
    if (Has(look, "boxingGloves"))
        for (const char* hand : {"mixamorig:LeftHand", "mixamorig:RightHand"})
            if (GameObject* h = Part(hips, hand)) {
                auto red = Paint(Color::Bytes(210, 20, 25), 0.7f);
                // Glove and cuff sizes are fixed numbers, not derived from the hand's shape, and
                // the hand's own visual stays in place beneath them.
                AddMesh(*h, "Glove", s.sphere, red, Vec3(0, -0.06f, 0.01f), Vec3(0.17f, 0.19f, 0.18f));
                AddMesh(*h, "Cuff", s.cylinder, p.white, Vec3(0, 0.02f, 0), Vec3(0.12f, 0.06f, 0.12f));
            }
    // Slightly wider than the head: at r = 0.1 the band measures 0.206 across against the head's
    // 0.2. It takes the colour of the pants.
    if (head && Has(look, "headband"))
        AddMesh(*head, "Headband", s.cylinder, p.pants, hc + Vec3(0, r * 0.45f, 0), Vec3(r * 2.06f, r * 0.28f, r * 2.06f));
    if (head && Has(look, "policeCap")) {
        auto navy = Paint(Color::Bytes(20, 35, 80), 0.4f);
        AddMesh(*head, "Cap", s.cylinder, navy, hc + Vec3(0, r * 0.72f, 0), Vec3(r * 2.1f, r * 0.55f, r * 2.1f));
        AddMesh(*head, "Brim", s.cylinder, p.black, hc + Vec3(0, r * 0.5f, r * 0.55f), Vec3(r * 1.6f, r * 0.08f, r * 1.3f));
        AddMesh(*head, "CapBadge", s.box, p.gold, hc + Vec3(0, r * 0.8f, r * 1.02f), Vec3(r * 0.35f, r * 0.3f, r * 0.05f));
    }
    if (chest && Has(look, "badge"))
        AddMesh(*chest, "Badge", s.box, p.gold, cc + Vec3(-cs.x * 0.22f, cs.y * 0.15f, chestFront),
                Vec3(0.05f, 0.06f, 0.02f), Vec3(0, 0, 15));
    if (Has(look, "belt")) {
        // Hung on the hips object directly, so no lookup or null check is needed. With a pelvis
        // 0.2 deep the belt's front is at 0.13 and the buckle's centre at 0.132, which keeps the
        // buckle proud of the belt.
        AddMesh(hips, "Belt", s.cylinder, p.black, Vec3(0, ps.y * 0.38f, 0), Vec3(ps.x * 1.15f, 0.05f, ps.z * 1.3f));
        AddMesh(hips, "Buckle", s.box, p.gold, Vec3(0, ps.y * 0.38f, ps.z * 0.66f), Vec3(0.07f, 0.05f, 0.02f));
    }
    if (head && Has(look, "sunglasses")) {
        AddMesh(*head, "Glasses", s.box, p.black, hc + Vec3(0, r * 0.2f, r * 0.93f), Vec3(r * 1.6f, r * 0.34f, r * 0.12f));
        // One bar through the whole head serves as both arms: at 2.04 r wide, only its ends show
        // at the sides.
        AddMesh(*head, "GlassesArm", s.box, p.black, hc + Vec3(0, r * 0.2f, 0.0f), Vec3(r * 2.04f, r * 0.08f, r * 1.6f));
    }
    if (chest && Has(look, "tie")) {
        AddMesh(*chest, "Shirt", s.box, p.white, cc + Vec3(0, cs.y * 0.1f, chestFront - 0.01f), Vec3(0.09f, cs.y * 0.8f, 0.02f));
        // Its front stands 0.015 ahead of the white strip's front, so the two surfaces do not
        // flicker against each other.
        AddMesh(*chest, "Tie", s.box, Paint(Color::Bytes(170, 20, 30)), cc + Vec3(0, cs.y * 0.02f, chestFront + 0.005f),
                Vec3(0.035f, cs.y * 0.75f, 0.02f));
    }
    if (head && Has(look, "pirateHat")) {
        AddMesh(*head, "HatBrim", s.cylinder, p.black, hc + Vec3(0, r * 0.65f, 0), Vec3(r * 3.0f, r * 0.12f, r * 2.4f));
        AddMesh(*head, "HatCrown", s.cylinder, p.black, hc + Vec3(0, r * 0.95f, 0), Vec3(r * 1.8f, r * 0.6f, r * 1.8f));
        // The crown's radius is 0.9 r, so the skull is centred on its surface and half of it
        // sticks out.
        AddMesh(*head, "Skull", s.bead, p.white, hc + Vec3(0, r * 0.95f, r * 0.9f), Vec3(r * 0.35f));
    }
    if (head && Has(look, "eyePatch")) {
        // Uses the same sideways and upward offsets as the eye on the negative X side in Face;
        // move both together. The 90 degree turn points the cylinder's flat end forward.
        AddMesh(*head, "Patch", s.cylinder, p.black, hc + Vec3(-r * 0.36f, r * 0.18f, r * 0.97f),
                Vec3(r * 0.45f, r * 0.08f, r * 0.45f), Vec3(90, 0, 0));
        AddMesh(*head, "Strap", s.cylinder, p.black, hc + Vec3(0, r * 0.25f, 0), Vec3(r * 2.04f, r * 0.06f, r * 2.04f),
                Vec3(0, 0, -20));
    }
    if (head && Has(look, "beard"))
        AddMesh(*head, "Beard", s.sphere, Paint(Color::Bytes(90, 50, 25)), hc + Vec3(0, -r * 0.7f, r * 0.5f),
                Vec3(r * 1.3f, r * 1.0f, r * 0.9f));
    // Attached to the spine but sized from the chest, so its width follows the chest's.
    if (spine && Has(look, "sash"))
        AddMesh(*spine, "Sash", s.cylinder, Paint(Color::Bytes(190, 20, 30)), Vec3(0, 0.03f, 0),
                Vec3(cs.x * 1.05f, 0.06f, cs.z * 1.25f));
    if (head && Has(look, "santaHat")) {
        auto red = Paint(Color::Bytes(205, 30, 40));
        AddMesh(*head, "HatBrim", s.cylinder, p.white, hc + Vec3(0, r * 0.62f, 0), Vec3(r * 2.15f, r * 0.3f, r * 2.15f));
        GameObject* cone = AddMesh(*head, "Hat", s.cone, red, hc + Vec3(0, r * 1.25f, -r * 0.2f),
                                   Vec3(r * 1.9f, r * 1.4f, r * 1.9f), Vec3(-25, 0, 0));
        // A child of the cone, so it leans with the hat and its numbers are in the cone's
        // stretched space. The offset 0.55 becomes 0.77 r along the axis, and the scale 0.28
        // becomes about 0.53 r wide and 0.39 r high.
        AddMesh(*cone, "Pompom", s.bead, p.white, Vec3(0, 0.55f, 0), Vec3(0.28f));
    }
    if (head && Has(look, "santaBeard")) {
        AddMesh(*head, "Beard", s.sphere, p.white, hc + Vec3(0, -r * 0.75f, r * 0.45f), Vec3(r * 1.6f, r * 1.5f, r * 1.1f));
        AddMesh(*head, "Moustache", s.sphere, p.white, hc + Vec3(0, -r * 0.22f, r * 0.92f), Vec3(r * 0.9f, r * 0.3f, r * 0.3f));
    }
    if (Has(look, "cuffs"))
        for (const char* part : {"mixamorig:LeftHand", "mixamorig:RightHand", "mixamorig:LeftFoot", "mixamorig:RightFoot"})
            if (GameObject* h = Part(hips, part))
                AddMesh(*h, "Cuff", s.cylinder, p.white, Vec3(0, 0.03f, 0), Vec3(0.13f, 0.05f, 0.13f));
    if (chest && Has(look, "number")) {
        AddMesh(*chest, "Bib", s.box, p.white, cc + Vec3(0, 0, chestFront), Vec3(cs.x * 0.5f, cs.y * 0.45f, 0.02f));
        // Its front ends 0.007 ahead of the bib's, enough to keep the digit visible.
        AddMesh(*chest, "Digit", s.box, p.black, cc + Vec3(0, 0, chestFront + 0.012f), Vec3(0.025f, cs.y * 0.3f, 0.01f));
    }
    if (Has(look, "armour")) {
        for (const char* arm : {"mixamorig:LeftArm", "mixamorig:RightArm"})
            if (GameObject* a = Part(hips, arm)) AddMesh(*a, "Shoulder", s.sphere, p.gold, Vec3(0, -0.02f, 0), Vec3(0.15f));
        // Shins and forearms share one plate size and offset.
        for (const char* shin : {"mixamorig:LeftLeg", "mixamorig:RightLeg", "mixamorig:LeftForeArm", "mixamorig:RightForeArm"})
            if (GameObject* a = Part(hips, shin))
                AddMesh(*a, "Plate", s.box, p.gold, Vec3(0, -0.16f, 0.05f), Vec3(0.09f, 0.16f, 0.04f));
        if (chest) AddMesh(*chest, "Abs", s.box, p.gold, cc + Vec3(0, -cs.y * 0.3f, chestFront - 0.02f),
                           Vec3(cs.x * 0.5f, cs.y * 0.3f, 0.03f));
    }
    // The emission colour lets the disc glow; the turn about X points its round face forward.
    if (chest && Has(look, "arcReactor"))
        AddMesh(*chest, "Reactor", s.cylinder, Paint(Color::Bytes(170, 240, 255), 0.9f, Color::Bytes(120, 220, 255)),
                cc + Vec3(0, cs.y * 0.15f, chestFront), Vec3(0.08f, 0.02f, 0.08f), Vec3(90, 0, 0));
    if (head && Has(look, "helmet")) {
        // The helmet takes the character's skin colour, only glossier, and at 1.06 r it encloses
        // the head sphere.
        AddMesh(*head, "Helmet", s.sphere, Paint(look.skin, 0.8f), hc, Vec3(r * 2.12f));
        AddMesh(*head, "FacePlate", s.sphere, p.gold, hc + Vec3(0, -r * 0.05f, r * 0.5f), Vec3(r * 1.5f, r * 1.6f, r * 1.2f));
        auto glow = Paint(Color::Bytes(220, 250, 255), 0.9f, Color::Bytes(190, 240, 255));
        for (float side : {-1.0f, 1.0f})
            AddMesh(*head, "EyeSlit", s.box, glow, hc + Vec3(side * r * 0.33f, r * 0.2f, r * 1.08f),
                    Vec3(r * 0.38f, r * 0.1f, r * 0.05f), Vec3(0, 0, side * 8.0f));
    }
    // The belly is an extra ellipsoid in the shirt's material, so it blends with the torso. Its
    // scale against the spine box runs from just above 0.9, 1.4 and 1.1 for a tiny belly to 1.05,
    // 2.0 and 1.7 at belly 1; at exactly 0 nothing is added.
    if (spine && look.build.belly > 0) {
        Vec3 ss = ShapeOf(ragdoll, look, BodyType::MidleSpine).size;
        float b = look.build.belly;
        AddMesh(*spine, "Belly", s.sphere, p.shirt, Vec3(0, 0.04f, ss.z * 0.35f),
                Vec3(ss.x * (0.9f + 0.15f * b), ss.y * (1.4f + 0.6f * b), ss.z * (1.1f + 0.6f * b)));
    }
}

} // namespace

// Expects the skeleton's DollPart components to be in place with their body types set. It adds
// objects without looking for earlier ones, so call it once per skeleton.
void DressSkeleton(GameObject& hips, const RagdollDef& ragdoll, const CharacterDef& look) {
    Shapes shapes;
    // Must be set before the first visual is added. A single plain pointer serves the whole file,
    // so two characters cannot be dressed at the same time on different threads.
    gShapes = &shapes;
    Palette p;
    p.skin = Paint(look.skin, 0.3f);
    p.shirt = Paint(look.shirt, 0.25f);
    p.pants = Paint(look.pants, 0.2f);
    p.shoes = Paint(look.shoes, 0.45f);
    for (DollPart* part : hips.GetComponentsInChildren<DollPart>(true)) {
        std::shared_ptr<Material> m;
        switch (part->bodyType) {
        case BodyType::Head:
        case BodyType::Neck:
        case BodyType::LeftHand:
        case BodyType::RightHand: m = p.skin; break;
        case BodyType::LeftElbow:
        // The elbow parts stand for the forearms, the only parts whose material depends on the
        // sleeves; the upper arms are in the shirt's colour either way.
        case BodyType::RightElbow: m = look.longSleeves ? p.shirt : p.skin; break;
        case BodyType::Chest:
        case BodyType::MidleSpine:
        case BodyType::LeftArm:
        case BodyType::RightArm: m = p.shirt; break;
        case BodyType::LeftFoot:
        case BodyType::RightFoot: m = p.shoes; break;
        // Whatever is not named above, the pelvis for one, is dressed in the pants' material.
        default: m = p.pants; break;
        }
        const PartDef* def = ragdoll.Find(part->bodyType);
        // A part without a table entry has no shape to draw, so it gets no visual and its BodyPart
        // is untouched.
        if (!def) continue;
        PartShapeSize shape = ResolvePartShape(ragdoll, *def, look.build);
        // BodyPart is given the main visual only; face features and accessories are separate
        // children of the part.
        if (GameObject* visual = BodyVisual(*part->gameObject(), part->bodyType, shape, m)) part->BodyPart.Reset(visual);
    }
    if (GameObject* head = Part(hips, "mixamorig:Head")) {
        PartShapeSize shape = ShapeOf(ragdoll, look, BodyType::Head);
        Face(*head, shape.radius, shape.center, look, p);
    }
    Accessories(hips, ragdoll, look, p);
    // Cleared before the local Shapes is destroyed, so the pointer does not dangle after the
    // return.
    gShapes = nullptr;
}

} // namespace td
