/*
 * Builds the sixteen trap templates from TrapKit parts and registers them together with the course
 * pieces and the shots. A builder makes a root, adds fixed and moving parts, wires the behaviours
 * to the colliders and bodies they work on, and ends in WithTrap, which tags the root with its
 * type. kTemplates pairs each type with its builder; both the registration and the lists of
 * ClickSetTrap are made from it, so the names agree.
 */
#include "content/traps/TrapTemplates.h"

#include "content/editor/EditorTemplates.h"
#include "content/traps/CoursePieces.h"
#include "content/traps/ShotTemplates.h"
#include "content/traps/TrapKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "game/audio/PlaySoundInArea.h"
#include "engine/render/ParticlePresets.h"
#include "game/traps/Balloon.h"
#include "game/traps/Boom.h"
#include "game/traps/Boxing.h"
#include "game/traps/BladeTuret.h"
#include "game/traps/Bow.h"
#include "game/traps/BrickWall.h"
#include "game/traps/BuffSpeed.h"
#include "game/traps/ClickSetTrap.h"
#include "game/traps/Pike.h"
#include "game/traps/RotateTransform.h"
#include "game/traps/Saw2.h"
#include "game/traps/Trap.h"
#include "game/traps/TurnItem.h"
#include "game/traps/Turret.h"

#include <string>

namespace td {

namespace tk = trapkit;

// The behaviours share their names with the template builders below.
using BrickWallBehaviour = BrickWall;
using BoxingBehaviour = Boxing;
using PikeBehaviour = Pike;
using BalloonBehaviour = Balloon;
using BuffSpeedBehaviour = BuffSpeed;
using BladeTuretBehaviour = BladeTuret;

namespace {

// Every template stands with its origin on the spot's surface, the course running down +z.
// Lanes are about 5 m wide.
constexpr tk::Rgb kSteel{150, 156, 166}, kDark{58, 60, 68}, kRed{214, 48, 40}, kYellow{250, 204, 40},
    kOrange{240, 128, 30}, kWood{176, 120, 64}, kBrick{170, 70, 48}, kBlue{50, 110, 220},
    kGreen{60, 180, 90}, kWhite{240, 240, 240}, kPurple{150, 70, 200};

constexpr float kSpinnerTurn = 500.0f;   // deg/s (the spinner's own rate)
constexpr float kFanTurn = 900.0f;       // deg/s
constexpr float kPikeTurn = 240.0f;      // deg/s
constexpr int kSawBladeSpin = 18;        // deg per physics step, the blade's look only
// Added to the swing's own angle: 45 becomes -30, 75 becomes 0 and 105 becomes 30.
constexpr float kSawPivotTilt = -75.0f;  // deg: centres the 45..105 sweep on hanging straight down
constexpr float kCubeMass = 30.0f;       // kg
constexpr float kTurretReach = 13.0f;    // m
// The part drawn furthest ahead of a head is the arrow's tip in ArrowTuret, centred at 1.25 and
// 0.2 long, so a shot starting at 1.5 begins beyond it. Check this when lengthening a barrel.
constexpr float kMuzzleAhead = 1.5f;     // m in front of a turret's head, clear of its own parts
constexpr int kPadPower = 45;            // m/s² along the pad while on it
// Net lift is 28 - 9.81, about 18 m/s²; a value below 9.81 would only slow a fall.
constexpr int kFanPower = 28;            // m/s² up while in the wind (gravity takes 9.81 of it)

// Called last by each trap builder. The root's tag is separate from the trapType set on parts
// further down: each crate under a TNTs root is itself tagged TNT.
GameObject* WithTrap(GameObject* root, TrapType type) {
    root->AddComponent<Trap>()->trapType = type;
    return root;
}

GameObject* Ramp() {
    GameObject* root = tk::Root("Ramp");
    // The slope rises toward +z, so a body coming down the course runs up it and takes off.
    GameObject* ramp = tk::Visual(root, "Slope", Mesh::Wedge(Vec3(4.0f, 1.6f, 3.2f)), kYellow, {0, 0.8f, 0});
    // Half the size given to Mesh::Wedge, and to be changed with it, or bodies would run on a
    // slope other than the one drawn.
    Vec3 h(2.0f, 0.8f, 1.6f);
    // Six corners make the wedge: the near end (-z) has only bottom points, the far end has bottom
    // and top. The slope climbs 1.6 m over 3.2 m, about 27 degrees.
    ramp->AddComponent<ConvexCollider>()->SetPoints({{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {-h.x, -h.y, h.z},
                                                     {h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}});
    for (float x : {-2.1f, 2.1f}) tk::SolidBox(root, "Rail", {0.2f, 1.7f, 0.3f}, kDark, {x, 0.85f, 1.5f});
    tk::Visual(root, "Stripe", Mesh::Box({4.02f, 0.12f, 0.3f}), kDark, {0, 1.45f, 1.45f});
    return WithTrap(root, TrapType::Ramp);
}

GameObject* BrickWall() {
    GameObject* root = tk::Root("BrickWall");
    constexpr int kRows = 6, kColumns = 6;
    constexpr float kBrickW = 0.8f, kBrickH = 0.4f, kDepth = 0.5f;
    constexpr float kBrickMass = 4.0f;  // kg
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) {
            // Odd rows move half a brick, 0.4 m, so their joints fall over the middle of the
            // bricks below: row 0 starts at x = -2.2, row 1 at -1.8.
            float shift = row % 2 ? kBrickW * 0.5f : 0.0f;
            float x = -2.2f + shift + float(col) * kBrickW;
            // Keeps the bricks within the lane. The sixth brick of an odd row comes out at about
            // 2.2, right on the limit, so a small change to the start or the brick width decides
            // whether it stays.
            if (x > 2.2f) continue;
            // Loose bricks stacked in a bond: once the wall gives way a body knocks them about.
            GameObject* brick = tk::SolidBox(root, "Brick", {kBrickW - 0.05f, kBrickH - 0.01f, kDepth},
                                             (row + col) % 3 ? kBrick : kOrange, {x, kBrickH * (float(row) + 0.5f), 0});
            brick->AddComponent<Rigidbody>()->SetMass(kBrickMass);
        }
    // The wall's own collider stands just up the course from the bricks, where the character
    // comes from, so the loose bricks never start inside it.
    constexpr float kFace = 0.1f;
    // Covers the full 6 * 0.4 = 2.4 m of height. With its centre at z = -0.3 - 0.01 = -0.31 it
    // spans -0.36 to -0.26, 0.01 clear of the brick faces at -0.25.
    root->AddComponent<BoxCollider>()->SetSize({5.0f, kBrickH * kRows, kFace});
    root->GetComponent<BoxCollider>()->SetCenter({0, kBrickH * kRows * 0.5f, -(kDepth + kFace) * 0.5f - 0.01f});
    // Reaches to z = -0.7, 0.34 m up the course from the wall collider's face, so an approaching
    // body enters the zone before the collider can stop it.
    GameObject* zone = tk::TriggerBox(root, "BreakZone", {5.2f, kBrickH * kRows + 0.2f, 1.4f}, {0, kBrickH * kRows * 0.5f, 0});
    auto* wall = zone->AddComponent<BrickWallBehaviour>();
    wall->trapType = TrapType::BrickWall;
    wall->wallCollider = root->GetComponent<BoxCollider>();
    return WithTrap(root, TrapType::BrickWall);
}

GameObject* Boxing() {
    GameObject* root = tk::Root("Boxing");
    // A post at the lane's side; the glove jabs across the lane toward its middle.
    tk::SolidBox(root, "Base", {1.0f, 0.3f, 1.0f}, kDark, {2.4f, 0.15f, 0});
    tk::SolidBox(root, "Post", {0.3f, 1.4f, 0.3f}, kSteel, {2.4f, 1.0f, 0});
    tk::Visual(root, "Spring", Mesh::Cylinder(0.12f, 1.2f), kYellow, {1.7f, 1.5f, 0}, {0, 0, 90});
    GameObject* glove = tk::SolidSphere(root, "Glove", 0.45f, kRed, {0.9f, 1.5f, 0});
    tk::Visual(glove, "Cuff", Mesh::Cylinder(0.3f, 0.3f), kWhite, {0.45f, 0, 0}, {0, 0, 90});
    tk::Visual(glove, "Thumb", Mesh::Sphere(0.16f), kRed, {-0.05f, 0.3f, 0.25f});
    // Cuff and thumb are children of the glove and follow it, while post and spring stay put. The
    // reach trigger hangs on the root, so the sensed area does not move with a jab.
    Rigidbody* gloveBody = tk::Kinematic(glove);
    GameObject* reach = tk::TriggerBox(root, "Reach", {4.4f, 2.4f, 1.6f}, {0, 1.2f, 0});
    auto* boxing = reach->AddComponent<BoxingBehaviour>();
    boxing->trapType = TrapType::Boxing;
    boxing->rb = gloveBody;
    return WithTrap(root, TrapType::Boxing);
}

// One TNT crate: four kinematic quarters that the explosion sets loose, a sphere to touch.
void Crate(GameObject* parent, const std::string& name, Vec3 at) {
    GameObject* crate = tk::Node(parent, name, at);
    constexpr float kHalf = 0.6f;
    // i % 2 picks the side in x and i / 2 the side in z, so i = 3 gives (0.3, 0.3). The four 0.6 m
    // quarters exactly fill a 1.2 m crate with its base at y = 0.
    for (int i = 0; i < 4; ++i) {
        float x = (i % 2 ? 0.5f : -0.5f) * kHalf, z = (i / 2 ? 0.5f : -0.5f) * kHalf;
        GameObject* piece = tk::SolidBox(crate, "Piece" + std::to_string(i), {kHalf, 2 * kHalf, kHalf}, kRed,
                                         {x, kHalf, z});
        tk::Kinematic(piece);
    }
    tk::Visual(crate, "Band", Mesh::Box({1.24f, 0.3f, 1.24f}), kYellow, {0, kHalf + 0.1f, 0});
    tk::Visual(crate, "Label", Mesh::Box({0.7f, 0.12f, 1.26f}), kDark, {0, kHalf + 0.1f, 0});
    tk::Visual(crate, "Fuse", Mesh::Cylinder(0.04f, 0.4f), kDark, {0.2f, 2 * kHalf + 0.2f, 0});
    auto* sphere = crate->AddComponent<SphereCollider>();
    // Radius 0.63 against a half width of 0.6: the sphere stands 0.03 m proud of the middle of
    // each side, so a push there meets it before the quarters. The crate's corners lie outside it.
    sphere->SetRadius(kHalf * 1.05f);
    sphere->SetCenter({0, kHalf, 0});
    crate->AddComponent<Trap>()->trapType = TrapType::TNT;
    GameObject* blast = tk::Node(crate, "BoomFx", {0, kHalf, 0}, {-90, 0, 0});
    // Boom sits beside the sphere on the crate itself, so each crate of a TNTs stack has its own
    // explosion.
    crate->AddComponent<Boom>()->BoomFx = ParticlePresets::Explosion(*blast, 1.6f);
}

GameObject* TNT() {
    GameObject* root = tk::Root("TNT");
    Crate(root, "Crate", Vec3(0));
    return WithTrap(root, TrapType::TNT);
}

GameObject* TNTs() {
    GameObject* root = tk::Root("TNTs");
    Crate(root, "Crate0", {-0.7f, 0, 0});
    Crate(root, "Crate1", {0.7f, 0, 0});
    // Crates are 1.2 m tall, so the top one starts 0.05 m above the two it straddles.
    Crate(root, "Crate2", {0, 1.25f, 0});
    return WithTrap(root, TrapType::TNTs);
}

GameObject* Fan() {
    GameObject* root = tk::Root("Fan");
    // A floor fan blowing straight up: blades turning in a low round cage.
    tk::SolidCylinder(root, "Cage", 1.5f, 0.3f, kDark, {0, 0.15f, 0});
    tk::Visual(root, "Rim", Mesh::Cylinder(1.6f, 0.1f), kSteel, {0, 0.34f, 0});
    GameObject* blades = tk::Node(root, "Blades", {0, 0.45f, 0});
    // The order matters: each blade is first turned by 0, 120 or 240 degrees about the hub, then
    // moved 0.65 m along its own z, half its length, so its inner end stays on the axis.
    for (int i = 0; i < 3; ++i)
        tk::SolidBox(blades, "Blade", {0.35f, 0.06f, 1.3f}, kWhite, {0, 0, 0}, {0, 120.0f * float(i), 10})
            ->transform()
            .Translate(Vec3(0, 0, 0.65f));
    tk::Visual(blades, "Hub", Mesh::Cylinder(0.25f, 0.2f), kRed, {0, 0, 0});
    tk::Kinematic(blades);
    auto* turn = blades->AddComponent<TurnItem>();
    turn->trapType = TrapType::Fan;
    turn->speed = kFanTurn;
    turn->IsTurnY = true;
    // Spans y = 0.4 to 4.4, starting just over the 0.3 m cage. The same behaviour drives the speed
    // pad; here the type is Fan and the power is the lift.
    GameObject* wind = tk::TriggerBox(root, "Wind", {3.0f, 4.0f, 3.0f}, {0, 2.4f, 0});
    auto* lift = wind->AddComponent<BuffSpeedBehaviour>();
    lift->trapType = TrapType::Fan;
    lift->power = kFanPower;
    return WithTrap(root, TrapType::Fan);
}

GameObject* Pike() {
    GameObject* root = tk::Root("Pike");
    // A spiked drum across the lane, rolling on its axle.
    for (float x : {-2.3f, 2.3f}) tk::SolidBox(root, "Stand", {0.3f, 1.1f, 0.6f}, kDark, {x, 0.55f, 0});
    GameObject* drum = tk::Node(root, "Drum", {0, 0.85f, 0});
    tk::SolidCylinder(drum, "Roller", 0.45f, 4.2f, kSteel, {0, 0, 0}, {0, 0, 90});
    for (int ring = 0; ring < 5; ++ring)
        for (int k = 0; k < 6; ++k) {
            // Six spikes to a ring, 60 degrees apart, with odd rings turned by 30 so that their
            // spikes stand between those of the next ring: ring 1 has 30, 90, 150 and so on. The
            // holder turns about the axle and the cone is set out along the holder's own y.
            float a = 60.0f * float(k) + (ring % 2 ? 30.0f : 0.0f);
            GameObject* holder = tk::Node(drum, "Spike", {-1.6f + 0.8f * float(ring), 0, 0}, {a, 0, 0});
            tk::Visual(holder, "Cone", Mesh::Cone(0.12f, 0.4f), kWhite, {0, 0.62f, 0});
        }
    tk::Kinematic(drum);
    auto* turn = drum->AddComponent<TurnItem>();
    turn->trapType = TrapType::Pike;
    turn->speed = kPikeTurn;
    turn->IsTurnX = true;
    // The cones have no colliders; this box round the drum senses what comes near them. It is a
    // child of the root, so it does not turn with the spikes.
    GameObject* spikes = tk::TriggerBox(root, "Spikes", {4.4f, 1.9f, 1.9f}, {0, 0.85f, 0});
    auto* pike = spikes->AddComponent<PikeBehaviour>();
    pike->trapType = TrapType::Pike;
    pike->turnItem = turn;
    return WithTrap(root, TrapType::Pike);
}

// A turret's base and turning head; the head faces up the course, where the character comes from.
GameObject* TurretHead(GameObject* root, tk::Rgb color) {
    tk::SolidCylinder(root, "Base", 0.7f, 0.4f, kDark, {0, 0.2f, 0});
    tk::SolidCylinder(root, "Column", 0.25f, 0.8f, kSteel, {0, 0.8f, 0});
    // Turned half round, so the head's +z points up the course; parts placed at positive z on it,
    // the muzzle included, face the coming character.
    GameObject* head = tk::Node(root, "Head", {0, 1.35f, 0}, {0, 180, 0});
    tk::SolidBox(head, "Body", {0.9f, 0.6f, 0.9f}, color, {0, 0, 0});
    // The reach: a body part inside wakes the turret.
    auto* reach = head->AddComponent<SphereCollider>();
    reach->SetRadius(kTurretReach);
    reach->SetTrigger(true);
    tk::Node(head, "shotPos", {0, 0.1f, kMuzzleAhead});
    return head;
}

GameObject* ArrowTuret() {
    GameObject* root = tk::Root("ArrowTuret");
    GameObject* head = TurretHead(root, kWood);
    tk::Visual(head, "Bow", Mesh::Box({1.6f, 0.12f, 0.12f}), kDark, {0, 0, 0.5f});
    tk::Visual(head, "Arrow", Mesh::Cylinder(0.04f, 1.0f), kWhite, {0, 0, 0.7f}, {90, 0, 0});
    tk::Visual(head, "Tip", Mesh::Cone(0.09f, 0.2f), kSteel, {0, 0, 1.25f}, {90, 0, 0});
    auto* bow = head->AddComponent<Bow>();
    bow->trapType = TrapType::ArrowTuret;
    bow->bullet = Resources::LoadPrefab(kArrowTemplate);
    // Needs TurretHead to have run first. The result of Find is used at once, so the name must
    // match the node's exactly; BladeTuret relies on the same node.
    bow->shotPos = head->transform().Find("shotPos")->gameObject();
    return WithTrap(root, TrapType::ArrowTuret);
}

GameObject* BladeTuret() {
    GameObject* root = tk::Root("BladeTuret");
    GameObject* head = TurretHead(root, kPurple);
    tk::Visual(head, "Barrel", Mesh::Box({0.7f, 0.2f, 0.8f}), kDark, {0, 0.05f, 0.7f});
    tk::Visual(head, "Blade", Mesh::Cylinder(0.32f, 0.04f), kSteel, {0, 0.05f, 1.05f});
    auto* shooter = head->AddComponent<BladeTuretBehaviour>();
    shooter->trapType = TrapType::BladeTuret;
    shooter->bullet = Resources::LoadPrefab(kBladeTemplate);
    shooter->shotPos = head->transform().Find("shotPos")->gameObject();
    return WithTrap(root, TrapType::BladeTuret);
}

GameObject* RocketTurret() {
    GameObject* root = tk::Root("RocketTurret");
    GameObject* head = TurretHead(root, kGreen);
    for (float x : {-0.6f, 0.6f}) {
        tk::Visual(head, "Pod", Mesh::Cylinder(0.18f, 1.0f), kDark, {x, 0.1f, 0.2f}, {90, 0, 0});
        tk::Visual(head, "Rocket", Mesh::Cone(0.14f, 0.3f), kRed, {x, 0.1f, 0.85f}, {90, 0, 0});
    }
    auto* turret = head->AddComponent<Turret>();
    turret->trapType = TrapType::RocketTurret;
    turret->bullet = Resources::LoadPrefab(kRocketTemplate);
    return WithTrap(root, TrapType::RocketTurret);
}

GameObject* Cube() {
    GameObject* root = tk::Root("Cube");
    // A loose crate: the character knocks it over and it tumbles along.
    GameObject* box = tk::SolidBox(root, "Box", Vec3(1.6f), kWood, {0, 0.8f, 0});
    for (float y : {-0.7f, 0.7f})
        tk::Visual(box, "Edge", Mesh::Box({1.64f, 0.16f, 1.64f}), kOrange, {0, y, 0});
    // The body is on the box, not the root: when the crate tumbles off, the root and its Trap tag
    // stay where the crate was placed.
    box->AddComponent<Rigidbody>()->SetMass(kCubeMass);
    return WithTrap(root, TrapType::Cube);
}

GameObject* Saw() {
    GameObject* root = tk::Root("Saw");
    // A gantry across the lane with a blade swinging down the course under its beam.
    constexpr float kBeam = 3.6f, kArm = 2.4f;
    for (float x : {-2.4f, 2.4f}) tk::SolidBox(root, "Post", {0.3f, kBeam, 0.3f}, kDark, {x, kBeam * 0.5f, 0});
    tk::SolidBox(root, "Beam", {5.1f, 0.3f, 0.3f}, kDark, {0, kBeam, 0});
    // The fixed tilt has a node of its own, so the swing's angle can change without losing it.
    GameObject* pivot = tk::Node(root, "Pivot", {0, kBeam, 0}, {kSawPivotTilt, 0, 0});
    GameObject* swing = tk::Node(pivot, "Swing", {0, 0, 0});
    tk::Visual(swing, "Arm", Mesh::Box({0.12f, kArm, 0.12f}), kSteel, {0, -kArm * 0.5f, 0});
    GameObject* blade = tk::Visual(swing, "Blade", Mesh::Cylinder(0.9f, 0.08f), kSteel, {0, -kArm, 0}, {0, 0, 90});
    tk::Visual(blade, "Teeth", Mesh::Cylinder(1.0f, 0.04f, 12), kRed, {0, 0, 0});
    // The cylinder's axis is its local y, laid across the lane by the 90 degree roll, so turning
    // about y spins the blade in place.
    auto* spin = blade->AddComponent<RotateTransform>();
    spin->speed = kSawBladeSpin;
    spin->IsTurnY = true;
    // On the swing and not the blade, so it follows the arc but not the spin. Its 2 m square
    // matches the teeth's radius of 1.0; hanging straight down it clears the ground by 3.6 - 2.4 -
    // 1.0 = 0.2 m.
    auto* edge = swing->AddComponent<BoxCollider>();
    edge->SetSize({0.25f, 2.0f, 2.0f});
    edge->SetCenter({0, -kArm, 0});
    tk::Kinematic(swing);
    swing->AddComponent<Saw2>()->trapType = TrapType::Saw;
    // The blade's whine, louder the nearer the character comes.
    GameObject* zone = tk::Node(root, "SawSound", {0, kBeam - kArm, 0});
    auto* hearing = zone->AddComponent<SphereCollider>();
    // Taken from the behaviour, so that the trigger's edge and the hearing distance stay equal.
    hearing->SetRadius(PlaySoundInArea::kHearingDistance);
    hearing->SetTrigger(true);
    zone->AddComponent<PlaySoundInArea>()->soundType = soundType::Trap_Saw_Loop;
    return WithTrap(root, TrapType::Saw);
}

GameObject* Spin() {
    GameObject* root = tk::Root("Spin");
    // A turnstile of two long bars sweeping the whole lane.
    tk::SolidCylinder(root, "Post", 0.25f, 1.4f, kDark, {0, 0.7f, 0});
    // One body on the rotor turns both bars, which reach 2.3 m each way. Crossed bars make four
    // arms, so at 500 deg/s an arm passes a given spot about 5.6 times a second.
    GameObject* rotor = tk::Node(root, "Rotor", {0, 0.9f, 0});
    tk::SolidBox(rotor, "Bar", {4.6f, 0.35f, 0.35f}, kRed, {0, 0, 0});
    tk::SolidBox(rotor, "Bar", {0.35f, 0.35f, 4.6f}, kRed, {0, 0, 0});
    tk::Visual(rotor, "Cap", Mesh::Cylinder(0.4f, 0.45f), kYellow, {0, 0, 0});
    tk::Kinematic(rotor);
    auto* turn = rotor->AddComponent<TurnItem>();
    turn->trapType = TrapType::Spin;
    turn->speed = kSpinnerTurn;
    turn->IsTurnY = true;
    return WithTrap(root, TrapType::Spin);
}

GameObject* Pendulum() {
    GameObject* root = tk::Root("Pendulum");
    // A tall gantry with a heavy ball swinging along the course.
    constexpr float kTop = 5.2f, kRope = 4.25f;
    for (float x : {-2.5f, 2.5f}) tk::SolidBox(root, "Post", {0.35f, kTop, 0.35f}, kWood, {x, kTop * 0.5f, 0});
    tk::SolidBox(root, "Beam", {5.35f, 0.35f, 0.35f}, kWood, {0, kTop, 0});
    // Beam height, rope and ball go together: 5.2 - 4.25 - 0.75 leaves 0.2 m under the ball at its
    // lowest, so a rope longer by more than that would drive it into the ground. The arm uses Saw2
    // as the saw does, but without a tilted pivot.
    GameObject* arm = tk::Node(root, "Arm", {0, kTop, 0});
    tk::Visual(arm, "Rope", Mesh::Cylinder(0.06f, kRope), kDark, {0, -kRope * 0.5f, 0});
    tk::SolidSphere(arm, "Ball", 0.75f, kBlue, {0, -kRope, 0});
    tk::Visual(arm, "Band", Mesh::Cylinder(0.78f, 0.18f), kYellow, {0, -kRope, 0});
    tk::Kinematic(arm);
    arm->AddComponent<Saw2>()->trapType = TrapType::Pendulum;
    return WithTrap(root, TrapType::Pendulum);
}

GameObject* Balloon() {
    GameObject* root = tk::Root("Balloon");
    tk::SolidBox(root, "Weight", {0.4f, 0.3f, 0.4f}, kDark, {0, 0.15f, 0});
    tk::Visual(root, "String", Mesh::Cylinder(0.02f, 1.2f), kWhite, {0, 0.9f, 0});
    GameObject* ball = tk::SolidSphere(root, "Ball", 1.0f, kRed, {0, 2.4f, 0});
    // Stretches the ball only: weight, string and knot are its siblings and keep their size. The
    // balloon's bottom comes to 2.4 - 1.15 = 1.25 m, so the string, which ends at 1.5, runs into
    // it.
    ball->transform().SetLocalScale({1.0f, 1.15f, 1.0f});
    ball->AddComponent<BalloonBehaviour>()->trapType = TrapType::Balloon;
    tk::Visual(root, "Knot", Mesh::Cone(0.15f, 0.25f), kRed, {0, 1.3f, 0});
    return WithTrap(root, TrapType::Balloon);
}

GameObject* BuffSpeed() {
    GameObject* root = tk::Root("BuffSpeed");
    // The pad pushes along its own back, so it is turned round to push down the course.
    root->transform().SetLocalEulerAngles({0, 180, 0});
    tk::SolidBox(root, "Pad", {3.2f, 0.16f, 3.2f}, kDark, {0, 0.08f, 0});
    for (int i = 0; i < 3; ++i) {
        GameObject* chevron = tk::Node(root, "Chevron", {0, 0.18f, 0.9f - 0.9f * float(i)});
        tk::Visual(chevron, "Left", Mesh::Box({1.2f, 0.05f, 0.25f}), kYellow, {-0.45f, 0, 0}, {0, -35, 0});
        tk::Visual(chevron, "Right", Mesh::Box({1.2f, 0.05f, 0.25f}), kYellow, {0.45f, 0, 0}, {0, 35, 0});
    }
    // Covers the pad from y = 0.1 to 1.3. As a child of the turned root it is turned too, so its
    // back faces +z, down the course.
    GameObject* boost = tk::TriggerBox(root, "Boost", {3.2f, 1.2f, 3.2f}, {0, 0.7f, 0});
    auto* pad = boost->AddComponent<BuffSpeedBehaviour>();
    pad->trapType = TrapType::BuffSpeed;
    pad->power = kPadPower;
    return WithTrap(root, TrapType::BuffSpeed);
}

struct Template {
    TrapType type;
    GameObject* (*build)();
};

// The order here is the order of both ClickSetTrap lists. A new trap needs its builder above and
// one row here; a type left out gets neither a template nor a list entry.
constexpr Template kTemplates[] = {
    {TrapType::Ramp, Ramp},         {TrapType::BrickWall, BrickWall},   {TrapType::Boxing, Boxing},
    {TrapType::TNT, TNT},           {TrapType::Fan, Fan},               {TrapType::Pike, Pike},
    {TrapType::TNTs, TNTs},         {TrapType::ArrowTuret, ArrowTuret}, {TrapType::BladeTuret, BladeTuret},
    {TrapType::Cube, Cube},         {TrapType::Saw, Saw},               {TrapType::Spin, Spin},
    {TrapType::Pendulum, Pendulum}, {TrapType::Balloon, Balloon},       {TrapType::BuffSpeed, BuffSpeed},
    {TrapType::RocketTurret, RocketTurret},
};

// Fills both lists in one pass, so an index means the same type in each; the entry for Cube is the
// only one that differs. The names must be formed as in RegisterTrapContent, since prefabs are
// found by them.
GameObject* BuildClickSetTrap() {
    GameObject* ob = GameObject::Create("ClickSetTrap");
    auto* manager = ob->AddComponent<ClickSetTrap>();
    for (const Template& t : kTemplates) {
        Prefab p{kTrapFolder + std::string(TrapTypeName(t.type))};
        manager->trapList.push_back(p);
        // Custom maps play the same traps, but build with the editor's block where the courses
        // have a loose crate: a map's cubes are its platforms and walls.
        manager->trapEditorList.push_back(t.type == TrapType::Cube ? Prefab{kBlockPrefab} : p);
    }
    return ob;
}

} // namespace

void RegisterTrapContent() {
    // Passes the builders on without calling them. The shots are registered last although the
    // turret builders ask for them by name, so build turrets only once this function has returned.
    for (const Template& t : kTemplates) Resources::RegisterPrefab(kTrapFolder + std::string(TrapTypeName(t.type)), t.build);
    Resources::RegisterPrefab(kClickSetTrapPrefab, BuildClickSetTrap);
    RegisterCoursePieces();
    RegisterShotTemplates();
}

} // namespace td
