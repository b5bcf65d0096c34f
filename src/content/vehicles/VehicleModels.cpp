// The nine vehicle models, built from simple shapes. Masses keep every joint within about 1:10
// (wheels and pieces against the main body) so Bullet stays calm at rest and in a crash; two-
// wheelers, and the narrow skateboard and trolley under their tall riders, keep their roll and yaw
// frozen so they ride straight down the course and only pitch.
#include "content/vehicles/VehicleContent.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/ParticleSystem.h"
#include "game/vehicles/RollingResistance.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehiclePart.h"
#include "game/vehicles/VehicleWheel.h"

#include <algorithm>
#include <memory>
#include <string>

namespace td {

namespace {

constexpr int kVehicleLayer = 15;
constexpr float kWheelFriction = 1.0f;
// Soft rubber on the small driven wheels of a light vehicle whose rider stands over the other axle.
constexpr float kGrippyTyreFriction = 2.0f;
constexpr float kBodyFriction = 0.5f;
// Smooth plates under a low chassis: when the front wheels drop off a step the belly slides over
// the edge instead of catching on it.
constexpr float kSkidFriction = 0.05f;
constexpr float kWheelRollDrag = 0.4f;
constexpr float kBodyDrag = 0.3f;
// Resisting force per newton of load on a tyre: a vehicle left to roll slows by about this many
// g and stops.
constexpr float kRollingResistance = 0.03f;
// A piece tears off at this many times its own weight: a gentle roll keeps it, a crash into a
// step or a wall does not.
constexpr float kPieceBreakG = 20.0f;
// Light pieces hold at least this much (N): the solver passes the rider's weight through the
// main body and a few kilograms of trim would otherwise shake off at the launch.
constexpr float kPieceMinBreakForce = 800.0f;
constexpr float kGravity = 9.81f;  // m/s²
// Break torque per newton of break force (m): pieces sit close to their anchor.
constexpr float kPieceTorqueArm = 0.5f;

Color C(int r, int g, int b) { return Color::Bytes(r, g, b); }

/// A motor on a wheel: speed (deg/s) and start strength (N·m).
struct Drive {
    float targetVelocity = 0;
    float force = 0;
};

/// Builds one vehicle: root, body, shapes, wheels, pieces, smoke.
class Kit {
public:
    Kit(VehicleType type, float bodyMass, uint32_t freezes = kFreezeNone) {
        root = GameObject::Create(std::string(VehicleTypeName(type)));
        vehicle = root->AddComponent<Vehicle>();
        vehicle->vehicleType = type;
        body = GameObject::Create(Vehicle::kBodyName, &root->transform());
        body->SetLayer(kVehicleLayer);
        rb = body->AddComponent<Rigidbody>();
        rb->SetMass(bodyMass);
        rb->SetKinematic(true);
        rb->SetConstraints(freezes);
        rb->SetAngularDrag(0.2f);
        // Air and scrub: a vehicle left rocking in a dip, or sliding on a slick course, settles.
        rb->SetDrag(kBodyDrag);
    }

    /// A solid block of the body: collider and look.
    void Solid(const char* name, Vec3 size, Vec3 at, Color color, Vec3 euler = Vec3(0), float friction = kBodyFriction) {
        GameObject* go = Child(body, name, at, euler);
        auto* c = go->AddComponent<BoxCollider>();
        c->SetSize(size);
        c->SetMaterial(PhysicMaterial{0.05f, friction});
        go->AddComponent<MeshRenderer>(Mesh::Box(size), Mat(color));
    }
    /// A shape that only shows, on the body (or `parent`).
    void Look(std::shared_ptr<Mesh> mesh, Vec3 at, Color color, Vec3 euler = Vec3(0), GameObject* parent = nullptr) {
        GameObject* go = Child(parent ? parent : body, "Look", at, euler);
        go->AddComponent<MeshRenderer>(std::move(mesh), Mat(color));
    }
    /// A bar between two points of the body (frames, forks, handles).
    void Bar(Vec3 from, Vec3 to, float radius, Color color, GameObject* parent = nullptr) {
        Vec3 d = to - from;
        float length = glm::length(d);
        GameObject* go = Child(parent ? parent : body, "Bar", (from + to) * 0.5f, Vec3(0));
        go->transform().SetLocalRotation(FromToRotation(Vec3(0, 1, 0), d / length));
        go->AddComponent<MeshRenderer>(Mesh::Cylinder(radius, length, 10), Mat(color));
    }

    /// A wheel on a hinge about X; with `drive` it carries a motor (VehicleWheel).
    GameObject* Wheel(const char* name, Vec3 at, float radius, float width, float mass, const Drive* drive,
                      Color tyre = C(30, 30, 32), Color hub = C(190, 190, 196)) {
        GameObject* go = Child(root, name, at, Vec3(0));
        go->SetLayer(kVehicleLayer);
        auto* wrb = go->AddComponent<Rigidbody>();
        wrb->SetMass(mass);
        wrb->SetKinematic(true);
        // Sphere wheels have no rolling resistance of their own: the drag stands in for it.
        wrb->SetAngularDrag(kWheelRollDrag);
        auto* c = go->AddComponent<SphereCollider>();
        c->SetRadius(radius);
        c->SetMaterial(PhysicMaterial{0.05f, drive ? drivenTyreFriction : kWheelFriction});
        Look(Mesh::Cylinder(radius, width, 18), Vec3(0), tyre, Vec3(0, 0, 90), go);
        Look(Mesh::Cylinder(radius * 0.55f, width * 1.1f, 12), Vec3(0), hub, Vec3(0, 0, 90), go);
        // A spoke so the turning shows.
        Look(Mesh::Box(Vec3(width * 1.2f, radius * 1.6f, radius * 0.18f)), Vec3(0), hub, Vec3(0), go);
        auto* hinge = go->AddComponent<HingeJoint>();
        hinge->SetAxis(Vec3(1, 0, 0));
        hinge->SetConnectedBody(rb);
        go->AddComponent<RollingResistance>()->coefficient = kRollingResistance;
        if (drive) {
            auto* w = go->AddComponent<VehicleWheel>();
            w->targetVelocity = drive->targetVelocity;
            w->force = drive->force;
        }
        return go;
    }

    /// A breakable piece: its own body on a fixed joint that tears at kPieceBreakG.
    GameObject* Piece(const char* name, Vec3 size, Vec3 at, float mass, Color color, Vec3 euler = Vec3(0)) {
        GameObject* go = Child(root, name, at, euler);
        go->SetLayer(kVehicleLayer);
        auto* prb = go->AddComponent<Rigidbody>();
        prb->SetMass(mass);
        prb->SetKinematic(true);
        auto* c = go->AddComponent<BoxCollider>();
        c->SetSize(size);
        c->SetMaterial(PhysicMaterial{0.1f, kBodyFriction});
        go->AddComponent<MeshRenderer>(Mesh::Box(size), Mat(color));
        auto* joint = go->AddComponent<FixedJoint>();
        joint->SetConnectedBody(rb);
        float breakForce = std::max(mass * kGravity * kPieceBreakG, kPieceMinBreakForce);
        joint->SetBreakForce(breakForce);
        joint->SetBreakTorque(breakForce * kPieceTorqueArm);
        go->AddComponent<VehiclePart>();
        return go;
    }

    /// The exhaust smoke, blowing out backwards from `at` on the body.
    void Exhaust(Vec3 at) {
        GameObject* go = Child(body, "KhoiFx", at, Vec3(0, 180, 0));
        vehicle->khoiFx = ParticlePresets::ExhaustSmoke(*go);
    }

    /// Friction of the driven wheels' tyres.
    float drivenTyreFriction = kWheelFriction;
    GameObject* root = nullptr;
    GameObject* body = nullptr;
    Rigidbody* rb = nullptr;
    Vehicle* vehicle = nullptr;

private:
    static GameObject* Child(GameObject* parent, const char* name, Vec3 at, Vec3 euler) {
        GameObject* go = GameObject::Create(name, &parent->transform());
        go->transform().SetLocalPosition(at);
        go->transform().SetLocalEulerAngles(euler);
        return go;
    }
    static std::shared_ptr<Material> Mat(Color c) { return std::make_shared<Material>(c); }
};

// The wheelchair's back step (m, on the chair): under the feet of the rider who stands behind.
constexpr Vec3 kBackStepAt{0, 0.135f, -0.98f};
constexpr float kStepWheelRadius = 0.07f;  // m

const Color kBlack = C(28, 28, 30), kChrome = C(200, 202, 208), kDark = C(60, 60, 66);

// A red sport motorbike: rear-wheel drive.
GameObject* Motorbike() {
    Kit k(VehicleType::Motorbike, 60, kFreezeRotationY | kFreezeRotationZ);
    const Color red = C(214, 40, 36);
    k.Solid("Frame", {0.24f, 0.26f, 0.9f}, {0, 0.62f, 0.02f}, kDark);
    k.Solid("Engine", {0.3f, 0.26f, 0.42f}, {0, 0.44f, 0.04f}, kChrome);
    k.Solid("Tank", {0.34f, 0.22f, 0.44f}, {0, 0.86f, 0.2f}, red);
    k.Solid("Seat", {0.3f, 0.1f, 0.56f}, {0, 0.8f, -0.3f}, kBlack);
    k.Look(Mesh::Box({0.3f, 0.14f, 0.3f}), {0, 0.74f, 0.5f}, red, {-25, 0, 0});
    k.Bar({0, 0.32f, 0.72f}, {0, 1.02f, 0.44f}, 0.03f, kChrome);
    k.Bar({0, 0.32f, -0.62f}, {0, 0.62f, -0.2f}, 0.03f, kChrome);
    const Drive rear{1500, 300};
    k.Wheel("WheelFront", {0, 0.32f, 0.72f}, 0.32f, 0.12f, 8, nullptr);
    k.Piece("Handlebar", {0.72f, 0.05f, 0.05f}, {0, 1.06f, 0.42f}, 5, kBlack);
    k.Piece("Headlight", {0.22f, 0.18f, 0.12f}, {0, 0.98f, 0.6f}, 5, C(250, 240, 170));
    k.Piece("RearFender", {0.2f, 0.07f, 0.36f}, {0, 0.73f, -0.76f}, 5, red);
    k.Piece("Muffler", {0.1f, 0.1f, 0.56f}, {0.4f, 0.42f, -0.36f}, 5, kChrome);
    k.Wheel("WheelRear", {0, 0.32f, -0.62f}, 0.32f, 0.14f, 8, &rear);
    k.Exhaust({0.4f, 0.42f, -0.66f});
    return k.root;
}

// An open green jeep with a roll bar: four-wheel drive.
GameObject* JeepCar() {
    Kit k(VehicleType::JeepCar, 150);
    const Color green = C(86, 120, 60);
    k.Solid("Chassis", {1.6f, 0.36f, 3.3f}, {0, 0.75f, 0}, green);
    k.Solid("Hood", {1.5f, 0.36f, 1.1f}, {0, 1.1f, 1.15f}, green);
    k.Solid("FrontSeat", {1.4f, 0.25f, 0.5f}, {0, 1.06f, 0.72f}, C(70, 50, 40));
    k.Solid("RearSeat", {1.4f, 0.25f, 0.6f}, {0, 1.06f, -0.62f}, C(70, 50, 40));
    k.Look(Mesh::Box({1.4f, 0.5f, 0.12f}), {0, 1.45f, -0.98f}, C(70, 50, 40));
    k.Bar({-0.75f, 0.93f, -1.4f}, {-0.75f, 2.0f, -1.1f}, 0.05f, kDark);
    k.Bar({0.75f, 0.93f, -1.4f}, {0.75f, 2.0f, -1.1f}, 0.05f, kDark);
    k.Bar({-0.75f, 2.0f, -1.1f}, {0.75f, 2.0f, -1.1f}, 0.05f, kDark);
    k.Look(Mesh::Box({0.8f, 0.8f, 0.1f}), {0, 1.05f, -1.68f}, C(50, 50, 50));  // spare wheel
    // The steering wheel stands between the seated rider and the windshield, on a column from
    // the dash, so the rider reads as driving rather than riding behind the glass.
    k.Bar({0, 1.28f, 0.56f}, {0, 1.46f, 0.4f}, 0.03f, kDark);
    k.Look(Mesh::Cylinder(0.2f, 0.035f, 20), {0, 1.46f, 0.4f}, kBlack, {-55, 0, 0});
    k.Look(Mesh::Cylinder(0.05f, 0.05f, 10), {0, 1.46f, 0.4f}, kChrome, {-55, 0, 0});
    const Drive four{1100, 600};
    k.Wheel("WheelFL", {-0.88f, 0.42f, 1.2f}, 0.42f, 0.3f, 20, &four);
    k.Wheel("WheelFR", {0.88f, 0.42f, 1.2f}, 0.42f, 0.3f, 20, &four);
    k.Piece("Windshield", {1.45f, 0.5f, 0.06f}, {0, 1.55f, 0.6f}, 15, C(170, 210, 230), {-15, 0, 0});
    k.Piece("Bumper", {1.7f, 0.16f, 0.16f}, {0, 0.6f, 1.75f}, 15, kDark);
    k.Piece("LampLeft", {0.2f, 0.2f, 0.08f}, {-0.5f, 1.1f, 1.74f}, 15, C(250, 240, 170));
    k.Piece("LampRight", {0.2f, 0.2f, 0.08f}, {0.5f, 1.1f, 1.74f}, 15, C(250, 240, 170));
    k.Wheel("WheelRL", {-0.88f, 0.42f, -1.15f}, 0.42f, 0.3f, 20, &four);
    k.Wheel("WheelRR", {0.88f, 0.42f, -1.15f}, 0.42f, 0.3f, 20, &four);
    k.Exhaust({0.55f, 0.6f, -1.7f});
    return k.root;
}

// An old bicycle with a basket: the rear wheel pedalled.
GameObject* BikeOld() {
    Kit k(VehicleType::BikeOld, 35, kFreezeRotationY | kFreezeRotationZ);
    const Color blue = C(60, 110, 170);
    k.Solid("Frame", {0.1f, 0.1f, 0.62f}, {0, 0.7f, 0.02f}, blue);
    k.Solid("Saddle", {0.2f, 0.08f, 0.26f}, {0, 0.96f, -0.3f}, C(90, 60, 40));
    k.Bar({0, 0.36f, -0.55f}, {0, 0.96f, -0.3f}, 0.025f, blue);
    k.Bar({0, 0.45f, 0}, {0, 0.96f, -0.3f}, 0.025f, blue);
    k.Bar({0, 0.45f, 0}, {0, 0.95f, 0.38f}, 0.025f, blue);
    k.Bar({0, 0.36f, 0.55f}, {0, 1.05f, 0.38f}, 0.025f, kChrome);
    k.Look(Mesh::Cylinder(0.09f, 0.04f, 14), {0, 0.42f, 0}, kChrome, {0, 0, 90});
    const Drive rear{900, 200};
    k.Wheel("WheelFront", {0, 0.36f, 0.55f}, 0.36f, 0.05f, 4, nullptr, kBlack, kChrome);
    k.Piece("Handlebar", {0.6f, 0.04f, 0.04f}, {0, 1.08f, 0.34f}, 2, kChrome);
    k.Piece("Basket", {0.34f, 0.22f, 0.26f}, {0, 0.98f, 0.62f}, 2, C(180, 140, 80));
    k.Piece("Mudguard", {0.1f, 0.04f, 0.36f}, {0, 0.76f, -0.62f}, 2, blue);
    k.Wheel("WheelRear", {0, 0.36f, -0.55f}, 0.36f, 0.05f, 4, &rear, kBlack, kChrome);
    k.Exhaust({0, 0.4f, -0.9f});
    return k.root;
}

// An electric kick scooter: the motor in the front hub, so a hard start never lifts the front
// wheel off the ground and stands the scooter on its tail under the standing rider.
GameObject* Scoocter() {
    Kit k(VehicleType::Scoocter, 12, kFreezeRotationY | kFreezeRotationZ);
    const Color lime = C(150, 210, 40);
    // A long deck with the rear wheel well behind the standing rider, so the front wheel carries
    // enough of the weight to pull.
    k.Solid("Deck", {0.18f, 0.06f, 0.94f}, {0, 0.21f, -0.24f}, lime);
    k.Bar({0, 0.12f, 0.34f}, {0, 1.0f, 0.3f}, 0.025f, kChrome);
    // The rider's hands and chest lean on the handlebar in every landing: it is part of the frame.
    k.Solid("Handlebar", {0.5f, 0.04f, 0.04f}, {0, 1.02f, 0.3f}, kBlack);
    // About 20 km/h: fast enough to leave a step edge instead of dropping the front wheel into it.
    const Drive front{2500, 60};
    k.Wheel("WheelRear", {0, 0.12f, -0.7f}, 0.12f, 0.05f, 1.5f, nullptr);
    k.Piece("Stem", {0.06f, 0.16f, 0.06f}, {0, 0.34f, 0.31f}, 1.2f, lime);
    k.Piece("Mudguard", {0.08f, 0.03f, 0.22f}, {0, 0.27f, -0.74f}, 1.2f, lime);
    k.drivenTyreFriction = kGrippyTyreFriction;
    k.Wheel("WheelFront", {0, 0.12f, 0.36f}, 0.12f, 0.05f, 1.5f, &front);
    k.Exhaust({0, 0.2f, -0.84f});
    return k.root;
}

// A skateboard with a small motor in the back truck; its small wheels spin fast for a running pace.
// Its track is far narrower than the rider lying or sitting on it, so like the two-wheelers it
// keeps its roll and yaw frozen: free, the first sway tips it onto its edge.
GameObject* Skateboard() {
    Kit k(VehicleType::Skateboard, 6, kFreezeRotationY | kFreezeRotationZ);
    k.Solid("Deck", {0.26f, 0.04f, 0.92f}, {0, 0.17f, 0}, C(230, 120, 40));
    k.Look(Mesh::Box({0.2f, 0.045f, 0.8f}), {0, 0.18f, 0}, C(40, 40, 44));
    k.Look(Mesh::Box({0.22f, 0.04f, 0.06f}), {0, 0.12f, 0.3f}, kChrome);
    k.Look(Mesh::Box({0.22f, 0.04f, 0.06f}), {0, 0.12f, -0.3f}, kChrome);
    const Drive rear{5000, 150};
    k.Wheel("WheelFL", {-0.12f, 0.06f, 0.3f}, 0.06f, 0.04f, 0.8f, nullptr, C(240, 240, 230), C(240, 240, 230));
    k.Wheel("WheelFR", {0.12f, 0.06f, 0.3f}, 0.06f, 0.04f, 0.8f, nullptr, C(240, 240, 230), C(240, 240, 230));
    k.Piece("Nose", {0.24f, 0.04f, 0.1f}, {0, 0.19f, 0.51f}, 0.8f, C(230, 120, 40), {-15, 0, 0});
    k.Piece("Tail", {0.24f, 0.04f, 0.1f}, {0, 0.19f, -0.51f}, 0.8f, C(230, 120, 40), {15, 0, 0});
    k.Wheel("WheelRL", {-0.12f, 0.06f, -0.3f}, 0.06f, 0.04f, 0.8f, &rear, C(240, 240, 230), C(240, 240, 230));
    k.Wheel("WheelRR", {0.12f, 0.06f, -0.3f}, 0.06f, 0.04f, 0.8f, &rear, C(240, 240, 230), C(240, 240, 230));
    k.Exhaust({0, 0.2f, -0.55f});
    return k.root;
}

// A lifeguard pickup: cab, rescue bed with a bench, a board rack up front; four-wheel drive.
GameObject* Baywatch() {
    Kit k(VehicleType::Baywatch, 160);
    const Color yellow = C(245, 200, 40), red = C(210, 50, 40);
    k.Solid("Chassis", {1.8f, 0.4f, 4.6f}, {0, 0.8f, 0.2f}, yellow);
    k.Solid("Cab", {1.7f, 0.9f, 1.3f}, {0, 1.45f, 0.3f}, yellow);
    k.Solid("Hood", {1.7f, 0.3f, 1.2f}, {0, 1.15f, 1.55f}, yellow);
    k.Solid("Bench", {1.5f, 0.3f, 0.5f}, {0, 1.15f, -1.85f}, C(60, 60, 70));
    k.Solid("FrontRack", {1.2f, 0.12f, 0.5f}, {0, 1.0f, 2.43f}, kDark);
    k.Look(Mesh::Box({1.72f, 0.4f, 0.05f}), {0, 1.6f, 0.96f}, C(150, 200, 230));
    k.Look(Mesh::Box({1.75f, 0.12f, 1.1f}), {0, 1.2f, 0.3f}, red);
    const Drive four{1100, 700};
    k.Wheel("WheelFL", {-0.95f, 0.5f, 1.6f}, 0.5f, 0.34f, 22, &four);
    k.Wheel("WheelFR", {0.95f, 0.5f, 1.6f}, 0.5f, 0.34f, 22, &four);
    k.Piece("LightBar", {1.2f, 0.14f, 0.24f}, {0, 2.0f, 0.7f}, 16, red);
    k.Piece("RescueBoard", {0.5f, 0.08f, 1.0f}, {-0.55f, 1.045f, -0.95f}, 16, C(240, 90, 40));
    k.Piece("Bumper", {1.9f, 0.18f, 0.18f}, {0, 0.7f, 2.76f}, 16, kChrome);
    k.Piece("Tailgate", {1.7f, 0.45f, 0.08f}, {0, 1.22f, -2.2f}, 16, yellow);
    k.Wheel("WheelRL", {-0.95f, 0.5f, -1.3f}, 0.5f, 0.34f, 22, &four);
    k.Wheel("WheelRR", {0.95f, 0.5f, -1.3f}, 0.5f, 0.34f, 22, &four);
    k.Exhaust({0.6f, 0.6f, -2.2f});
    return k.root;
}

// A yellow forklift: mast and forks in front, counterweight behind; front-wheel drive.
GameObject* Forklift() {
    Kit k(VehicleType::Forklift, 160);
    const Color orange = C(240, 160, 30);
    k.Solid("Chassis", {1.1f, 0.6f, 1.8f}, {0, 0.72f, -0.2f}, orange);
    k.Solid("Counterweight", {1.1f, 0.5f, 0.4f}, {0, 1.0f, -1.05f}, kDark);
    k.Solid("Seat", {0.5f, 0.16f, 0.45f}, {0, 1.1f, -0.25f}, kBlack);
    k.Look(Mesh::Box({0.5f, 0.5f, 0.1f}), {0, 1.4f, -0.5f}, kBlack);
    for (float x : {-0.5f, 0.5f}) {
        k.Bar({x, 1.0f, 0.5f}, {x, 2.3f, 0.5f}, 0.04f, kDark);
        k.Bar({x, 1.0f, -0.9f}, {x, 2.3f, -0.9f}, 0.04f, kDark);
    }
    k.Look(Mesh::Box({1.1f, 0.06f, 1.5f}), {0, 2.32f, -0.2f}, kDark);
    const Drive front{700, 500};
    k.Wheel("WheelRL", {-0.5f, 0.3f, -0.8f}, 0.3f, 0.2f, 16, nullptr);
    k.Wheel("WheelRR", {0.5f, 0.3f, -0.8f}, 0.3f, 0.2f, 16, nullptr);
    k.Piece("Mast", {0.9f, 1.8f, 0.12f}, {0, 1.35f, 0.92f}, 16, orange);
    k.Piece("Forks", {0.7f, 0.06f, 0.9f}, {0, 0.28f, 1.45f}, 16, kDark);
    k.Piece("Beacon", {0.14f, 0.14f, 0.14f}, {0, 2.42f, -0.2f}, 16, C(250, 120, 20));
    k.Wheel("WheelFL", {-0.58f, 0.35f, 0.45f}, 0.35f, 0.22f, 20, &front);
    k.Wheel("WheelFR", {0.58f, 0.35f, 0.45f}, 0.35f, 0.22f, 20, &front);
    k.Exhaust({0.4f, 1.3f, -1.25f});
    return k.root;
}

// A wire shopping trolley with a footboard at the back.
GameObject* Trolley() {
    // Casters would swivel to follow the roll; with none, yaw stays still instead. The rider stands
    // high over the narrow back axle, so roll is held too: free, one front wheel lifts off at the
    // start and the trolley crawls to the first step edge.
    Kit k(VehicleType::Trolley, 20, kFreezeRotationY | kFreezeRotationZ);
    const Color wire = C(190, 196, 204), blue = C(40, 90, 190);
    k.Solid("Base", {0.5f, 0.06f, 0.9f}, {0, 0.2f, 0}, wire, Vec3(0), kSkidFriction);
    k.Solid("Footboard", {0.4f, 0.04f, 0.44f}, {0, 0.16f, -0.7f}, blue, Vec3(0), kSkidFriction);
    k.Solid("Floor", {0.56f, 0.04f, 0.9f}, {0, 0.5f, 0.05f}, wire);
    k.Solid("Front", {0.56f, 0.5f, 0.04f}, {0, 0.76f, 0.5f}, wire);
    k.Solid("SideLeft", {0.04f, 0.5f, 0.9f}, {-0.28f, 0.76f, 0.05f}, wire);
    k.Solid("SideRight", {0.04f, 0.5f, 0.9f}, {0.28f, 0.76f, 0.05f}, wire);
    k.Solid("Back", {0.56f, 0.5f, 0.04f}, {0, 0.76f, -0.4f}, wire);
    k.Bar({-0.28f, 0.2f, -0.45f}, {-0.28f, 1.05f, -0.5f}, 0.02f, wire);
    k.Bar({0.28f, 0.2f, -0.45f}, {0.28f, 1.05f, -0.5f}, 0.02f, wire);
    // Front-wheel drive: a pull that lifts the nose unloads the driven wheels, so the trolley never
    // rears up onto the rider standing at the back.
    const Drive front{5000, 200};
    // The back wheels sit under the footboard, so a rider standing there leans over them.
    k.Wheel("WheelRL", {-0.3f, 0.08f, -0.78f}, 0.08f, 0.04f, 2, nullptr, kBlack, blue);
    k.Wheel("WheelRR", {0.3f, 0.08f, -0.78f}, 0.08f, 0.04f, 2, nullptr, kBlack, blue);
    k.Piece("Handle", {0.6f, 0.05f, 0.05f}, {0, 1.07f, -0.52f}, 2, blue);
    k.Look(Mesh::Box({0.5f, 0.04f, 0.2f}), {0, 1.06f, -0.3f}, blue);
    k.Piece("Bumper", {0.5f, 0.08f, 0.06f}, {0, 0.26f, 0.5f}, 2, blue);
    k.drivenTyreFriction = kGrippyTyreFriction;
    k.Wheel("WheelFL", {-0.22f, 0.08f, 0.38f}, 0.08f, 0.04f, 2, &front, kBlack, blue);
    k.Wheel("WheelFR", {0.22f, 0.08f, 0.38f}, 0.08f, 0.04f, 2, &front, kBlack, blue);
    k.Exhaust({0, 0.2f, -0.6f});
    return k.root;
}

// A wheelchair: two big driven wheels, two casters in front, and a back step on small driven
// wheels for a rider who stands behind and pushes; the step also keeps a hard start from tipping
// the chair over backwards.
GameObject* Wheelchair() {
    Kit k(VehicleType::Wheelchair, 40, kFreezeRotationY);
    const Color frame = C(70, 70, 80), cloth = C(40, 60, 120);
    k.Solid("Seat", {0.5f, 0.06f, 0.46f}, {0, 0.52f, 0.02f}, cloth);
    k.Solid("Backrest", {0.48f, 0.46f, 0.05f}, {0, 0.82f, -0.22f}, cloth, {-8, 0, 0});
    k.Bar({-0.25f, 0.52f, 0.24f}, {-0.25f, 0.18f, 0.36f}, 0.018f, frame);
    k.Bar({0.25f, 0.52f, 0.24f}, {0.25f, 0.18f, 0.36f}, 0.018f, frame);
    k.Bar({-0.25f, 0.52f, -0.22f}, {-0.25f, 1.02f, -0.28f}, 0.018f, frame);
    k.Bar({0.25f, 0.52f, -0.22f}, {0.25f, 1.02f, -0.28f}, 0.018f, frame);
    k.Solid("BackStep", {0.5f, 0.03f, 0.5f}, kBackStepAt, frame);
    k.Bar({-0.2f, 0.52f, -0.22f}, {-0.2f, kBackStepAt.y, kBackStepAt.z + 0.2f}, 0.018f, frame);
    k.Bar({0.2f, 0.52f, -0.22f}, {0.2f, kBackStepAt.y, kBackStepAt.z + 0.2f}, 0.018f, frame);
    const Drive big{1000, 300};
    // The step's wheels turn as fast at the rim as the big ones.
    const Drive step{big.targetVelocity * 0.3f / kStepWheelRadius, 300};
    k.Wheel("CasterLeft", {-0.22f, 0.07f, 0.38f}, 0.07f, 0.03f, 4, nullptr);
    k.Wheel("CasterRight", {0.22f, 0.07f, 0.38f}, 0.07f, 0.03f, 4, nullptr);
    k.Wheel("StepWheelLeft", {-0.33f, kStepWheelRadius, kBackStepAt.z - 0.15f}, kStepWheelRadius, 0.03f, 4, &step);
    k.Wheel("StepWheelRight", {0.33f, kStepWheelRadius, kBackStepAt.z - 0.15f}, kStepWheelRadius, 0.03f, 4, &step);
    k.Piece("Footrest", {0.4f, 0.03f, 0.14f}, {0, 0.17f, 0.5f}, 4, frame);
    // The seated rider leans back against the push handles: they are part of the frame.
    k.Solid("Handles", {0.6f, 0.04f, 0.04f}, {0, 1.02f, -0.34f}, kBlack);
    k.Wheel("WheelLeft", {-0.34f, 0.3f, -0.08f}, 0.3f, 0.04f, 4, &big, kBlack, kChrome);
    k.Wheel("WheelRight", {0.34f, 0.3f, -0.08f}, 0.3f, 0.04f, 4, &big, kBlack, kChrome);
    k.Exhaust({0, 0.3f, -0.4f});
    return k.root;
}

} // namespace

GameObject* BuildVehicle(VehicleType type) {
    switch (type) {
    case VehicleType::Motorbike: return Motorbike();
    case VehicleType::JeepCar: return JeepCar();
    case VehicleType::BikeOld: return BikeOld();
    case VehicleType::Scoocter: return Scoocter();
    case VehicleType::Skateboard: return Skateboard();
    case VehicleType::Baywatch: return Baywatch();
    case VehicleType::Forklift: return Forklift();
    case VehicleType::Trolley: return Trolley();
    case VehicleType::Wheelchair: return Wheelchair();
    case VehicleType::None: break;
    }
    return nullptr;
}

} // namespace td
