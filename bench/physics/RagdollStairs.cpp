/*
 * Builds one ragdoll-on-stairs scene in two ways from a shared part table: out of engine
 * components, and out of Bullet objects owned by a private Impl. Both builders shift the table's
 * standing pose by the same start offset and use the same limits, friction and break strengths. In
 * the game-like style the direct scene is launched by its constructor, while the engine scene
 * stays still until LaunchEngineRagdoll is called. Each direct Step caps spins if game-like,
 * advances the world, breaks overloaded joints, copies the positions out and lastly runs the
 * game-like sleep test.
 */
#include "RagdollStairs.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace td::bench {

namespace {
const Vec3 kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);
}

// The root must be row 0 and parents must come before their children, because the engine builder
// looks a parent up among the parts made so far. Limb anchors lie where capsule ends meet:
// LeftUpLeg is centred at 0.66 with length 0.44, so it spans 0.88 (hip anchor) to 0.44 (knee
// anchor). Right arm twist limits mirror the left ones: -10 to 70 becomes -70 to 10.
const std::vector<PartDef>& RagdollParts() {
    static const std::vector<PartDef> parts = {
        {"mixamorig:Hips", -1, {0, 1.00f, 0}, 0.14f, 0.30f, 0, 10, {}, {}, {}, 0, 0, 0, 0},
        {"MidleSpine", 0, {0, 1.22f, 0}, 0.13f, 0.26f, 0, 8, {0, 1.10f, 0}, kY, kX, -20, 20, 15, 15},
        {"Chest", 1, {0, 1.43f, 0}, 0.15f, 0.30f, 0, 10, {0, 1.33f, 0}, kY, kX, -20, 20, 15, 15},
        {"Neck", 2, {0, 1.60f, 0}, 0.05f, 0.14f, 1, 1, {0, 1.55f, 0}, kY, kX, -30, 30, 20, 20},
        {"Head", 3, {0, 1.76f, 0}, 0.11f, 0.24f, 1, 4, {0, 1.66f, 0}, kY, kX, -40, 40, 30, 30},
        {"LeftUpLeg", 0, {-0.1f, 0.66f, 0}, 0.07f, 0.44f, 1, 7, {-0.1f, 0.88f, 0}, kX, kY, -70, 20, 30, 20},
        {"LeftLeg", 5, {-0.1f, 0.26f, 0}, 0.06f, 0.36f, 1, 4, {-0.1f, 0.44f, 0}, kX, kY, 0, 80, 5, 5},
        {"LeftFoot", 6, {-0.1f, 0.04f, 0.06f}, 0.04f, 0.20f, 2, 1, {-0.1f, 0.08f, 0}, kX, kY, -30, 30, 10, 10},
        {"RightUpLeg", 0, {0.1f, 0.66f, 0}, 0.07f, 0.44f, 1, 7, {0.1f, 0.88f, 0}, kX, kY, -70, 20, 30, 20},
        {"RightLeg", 8, {0.1f, 0.26f, 0}, 0.06f, 0.36f, 1, 4, {0.1f, 0.44f, 0}, kX, kY, 0, 80, 5, 5},
        {"RightFoot", 9, {0.1f, 0.04f, 0.06f}, 0.04f, 0.20f, 2, 1, {0.1f, 0.08f, 0}, kX, kY, -30, 30, 10, 10},
        {"LeftArm", 2, {-0.34f, 1.47f, 0}, 0.05f, 0.30f, 0, 2, {-0.19f, 1.47f, 0}, kZ, kY, -10, 70, 50, 40},
        {"LeftForeArm", 11, {-0.62f, 1.47f, 0}, 0.045f, 0.26f, 0, 1.5f, {-0.49f, 1.47f, 0}, kY, kZ, 0, 90, 5, 5},
        {"LeftHand", 12, {-0.83f, 1.47f, 0}, 0.04f, 0.16f, 0, 0.5f, {-0.75f, 1.47f, 0}, kZ, kY, -40, 40, 20, 20},
        {"RightArm", 2, {0.34f, 1.47f, 0}, 0.05f, 0.30f, 0, 2, {0.19f, 1.47f, 0}, kZ, kY, -70, 10, 50, 40},
        {"RightForeArm", 14, {0.62f, 1.47f, 0}, 0.045f, 0.26f, 0, 1.5f, {0.49f, 1.47f, 0}, kY, kZ, -90, 0, 5, 5},
        {"RightHand", 15, {0.83f, 1.47f, 0}, 0.04f, 0.16f, 0, 0.5f, {0.75f, 1.47f, 0}, kZ, kY, -40, 40, 20, 20},
    };
    return parts;
}

const StairsDef& Stairs() {
    static const StairsDef def;
    return def;
}

Vec3 RagdollStart() {
    const StairsDef& s = Stairs();
    return Vec3(0, float(s.steps) * s.rise + 0.02f, 0.15f);
}

Vec3 RagdollPush() { return Vec3(0, 1.0f, 5.0f); }

Vec3 LaunchVelocityChange() { return Vec3(0, 16.0f, 16.0f); }

Vec3 LaunchPointOffset() { return Vec3(0, -0.3f, -0.2f); }

// Step 0 is the highest and starts at z = 0. Negative z is turned away first, since the cast to
// int truncates towards zero and would count -0.1 as step 0. Example: z = 0.5 gives i = 1 and a
// height of 29 * 0.3 = 8.7.
float SurfaceHeight(float x, float z) {
    const StairsDef& s = Stairs();
    if (std::abs(x) > s.width / 2 || z < 0) return 0;
    int i = int(z / s.run);
    if (i >= s.steps) return 0;
    return float(s.steps - i) * s.rise;
}

// For a step that holds the point, the depth is the shorter way out through its own top or front
// plane. Example: y = 8.9, z = 0.1 lies in step 0, 0.1 below the top and 0.2 behind the front, so
// the depth is 0.1. Points below y = 0 skip the steps and get their distance under the ground's
// top instead.
float DepthInsideSteps(const Vec3& p) {
    const StairsDef& s = Stairs();
    float depth = 0;
    if (std::abs(p.x) > s.width / 2) return 0;
    for (int i = 0; i < s.steps; ++i) {
        float z0 = float(i) * s.run, z1 = z0 + s.run, top = float(s.steps - i) * s.rise;
        if (p.z < z0 || p.z > z1 || p.y > top || p.y < 0) continue;
        // Only the top and the riser in front (towards +Z) are open faces.
        depth = std::max(depth, std::min(top - p.y, z1 - p.z));
    }
    if (p.y < 0) depth = std::max(depth, -p.y);
    return depth;
}

// Takes the part of swing along twist away, then completes a right-handed set, so the matrix is a
// pure rotation that quat_cast can convert. The two axes must be non-zero and not parallel, or a
// normalize divides by zero. Example: twist Y with swing X gives Z = (0, 0, -1).
Quat JointFrame(const Vec3& twist, const Vec3& swing) {
    Vec3 x = glm::normalize(twist);
    Vec3 y = glm::normalize(swing - x * glm::dot(x, swing));
    Vec3 z = glm::cross(x, y);
    return glm::quat_cast(glm::mat3(x, y, z));
}

// ---- Through the engine --------------------------------------------------------------------

EngineRagdoll BuildEngineRagdollStairs(bool nested, SceneStyle style) {
    const bool game = style == SceneStyle::GameLike;
    const StairsDef& s = Stairs();
    PhysicMaterial surface{0, kSurfaceFriction};
    for (int i = 0; i < s.steps; ++i) {
        GameObject* step = GameObject::Create("Step" + std::to_string(i));
        // Each step is a solid column from y = 0 up to its top: step 0 is 9 m high and centred at
        // 4.5, step 29 is 0.3 m high and centred at 0.15.
        float top = float(s.steps - i) * s.rise;
        step->transform().SetPosition(Vec3(0, top / 2, (float(i) + 0.5f) * s.run));
        auto* box = step->AddComponent<BoxCollider>();
        box->SetSize(Vec3(s.width, top, s.run));
        box->SetMaterial(surface);
    }
    GameObject* ground = GameObject::Create("Ground");
    // The box is 1 m thick, so centring it at -0.5 puts its top at y = 0. In z it spans -30 to 70,
    // well past the end of the flight at z = 9.
    ground->transform().SetPosition(Vec3(0, -0.5f, 20));
    auto* groundBox = ground->AddComponent<BoxCollider>();
    groundBox->SetSize(Vec3(100, 1, 100));
    groundBox->SetMaterial(surface);

    EngineRagdoll doll;
    const auto& parts = RagdollParts();
    Vec3 start = RagdollStart();
    for (const PartDef& p : parts) {
        Transform* parent = nested && p.parent >= 0 ? &doll.parts[size_t(p.parent)]->transform() : nullptr;
        GameObject* go = GameObject::Create(p.name, parent);
        go->SetLayer(9);
        go->transform().SetPosition(start + p.center);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(p.mass);
        rb->SetContinuousCollision(true);
        if (!game) {
            // Raw Bullet has no spin cap and no smoothed sleep test; lift the cap and keep the
            // parts awake so both scenes are the same.
            rb->SetMaxAngularVelocity(1e6f);
            rb->SetSleepThreshold(0);
        }
        auto* cap = go->AddComponent<CapsuleCollider>();
        cap->SetRadius(p.radius);
        cap->SetHeight(p.height);
        cap->SetDirection(CapsuleCollider::Direction(p.direction));
        cap->SetMaterial(surface);
        // Stored before the root leaves the loop, so that parts[i] stays table row i; the parent
        // lookups depend on that.
        doll.parts.push_back(rb);
        if (p.parent < 0) {
            doll.root = go;
            continue;
        }
        auto* joint = go->AddComponent<CharacterJoint>();
        joint->SetConnectedBody(doll.parts[size_t(p.parent)]);
        Vec3 center = start + p.center;
        // The joint wants its anchor in the part's own space. A flat part is given no rotation, so
        // a subtraction is enough, and the direct build repeats exactly this float arithmetic.
        joint->SetAnchor(nested ? go->transform().InverseTransformPoint(start + p.anchor) : (start + p.anchor) - center);
        joint->SetAxis(p.twistAxis);
        joint->SetSwingAxis(p.swingAxis);
        joint->SetLowTwistLimit({p.lowTwist});
        joint->SetHighTwistLimit({p.highTwist});
        joint->SetSwing1Limit({p.swing1});
        joint->SetSwing2Limit({p.swing2});
        joint->SetBreakForce(kJointBreakForce);
        joint->SetBreakTorque(kJointBreakTorque);
        doll.joints.push_back(joint);
    }
    // Only the identical style moves from the start, with the same velocity on every part.
    if (!game)
        for (Rigidbody* rb : doll.parts) rb->SetVelocity(RagdollPush());
    return doll;
}

// Needs a doll with at least one part, the first being the root. The query's 1 cm sphere sits 1000
// m down, away from everything the builder places, and its result is dropped.
void LaunchEngineRagdoll(const EngineRagdoll& doll) {
    // A query brings the new bodies into the world, where the push can find their centres.
    Physics::CheckSphere(Vec3(0, -1000, 0), 0.01f);
    Rigidbody* hips = doll.parts.front();
    hips->AddForceAtPosition(LaunchVelocityChange(), hips->transform().position() + LaunchPointOffset(),
                             ForceMode::VelocityChange);
}

// ---- Straight on Bullet --------------------------------------------------------------------

// Bullet's own pair test reads the filter groups, which here only steer the sweeps (as in the
// engine): anything moving meets anything.
struct MovingPairs : btOverlapFilterCallback {
    // Keeps a pair if at least one side is not static. The stair boxes and the ground touch one
    // another, and this keeps them from forming pairs among themselves.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return !static_cast<btCollisionObject*>(a->m_clientObject)->isStaticObject() ||
               !static_cast<btCollisionObject*>(b->m_clientObject)->isStaticObject();
    }
};

// Members are destroyed in reverse order, so config, dispatcher, broadphase and solver must stay
// declared ahead of the world, which holds their addresses.
struct DirectRagdollStairs::Impl {
    bool game = false;
    // The game's sleep test, per body: velocities smoothed over time, how long they stayed quiet.
    struct Rest {
        Vec3 linear{0}, angular{0};
        float time = 0;
        bool asleep = false;
    };
    // Filled only for the game-like style; index i is body i.
    std::vector<Rest> rest;
    // Scratch for UpdateSleep, indexed by island tag: the shortest quiet time of the island's
    // bodies. Kept as a member so its storage is reused from step to step.
    std::vector<float> islandRest;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    MovingPairs pairs;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    // Lined up with bodies, feedback, anchors and alive by part index; the root's entry is null.
    std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> joints;
    std::vector<btJointFeedback> feedback;
    std::vector<Vec3> anchors;  // in the child body's frame
    // False for the root and for joints that have broken.
    std::vector<bool> alive;

    // The world holds raw pointers to these objects, and they are destroyed before it, so they are
    // taken out first: joints, then the bodies they link.
    ~Impl() {
        for (auto& j : joints)
            if (j) world.removeConstraint(j.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& s : statics) world.removeCollisionObject(s.get());
    }
};

DirectRagdollStairs::DirectRagdollStairs(SceneStyle style) : impl_(std::make_unique<Impl>()) {
    Impl& w = *impl_;
    w.game = style == SceneStyle::GameLike;
    w.world.setGravity(btVector3(0, -9.81f, 0));
    // Set before any object is added, so the filter applies from the first pair found.
    w.world.getPairCache()->setOverlapFilterCallback(&w.pairs);
    w.world.getSolverInfo().m_restitutionVelocityThreshold = Physics::kBounceThreshold;
    // Bullet multiplies the two frictions; with 0.25 this is exactly the engine's average.
    float friction = std::sqrt(kSurfaceFriction);
    const StairsDef& s = Stairs();
    // Bullet's box takes half extents, where the engine's takes the full size. The world and the
    // object keep raw pointers, so ownership goes to Impl; moving a unique_ptr leaves the
    // pointed-to address unchanged.
    auto addStatic = [&](const Vec3& at, const Vec3& half) {
        auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(shape.get());
        obj->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        obj->setFriction(friction);
        obj->forceActivationState(ISLAND_SLEEPING);
        w.world.addCollisionObject(obj.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        w.shapes.push_back(std::move(shape));
        w.statics.push_back(std::move(obj));
    };
    for (int i = 0; i < s.steps; ++i) {
        float top = float(s.steps - i) * s.rise;
        addStatic(Vec3(0, top / 2, (float(i) + 0.5f) * s.run), Vec3(s.width / 2, top / 2, s.run / 2));
    }
    addStatic(Vec3(0, -0.5f, 20), Vec3(50, 0.5f, 50));

    const auto& parts = RagdollParts();
    Vec3 start = RagdollStart();
    float dt = 0.02f;
    // Bullet scales spin by (1 - damping)^dt in a step. Solving for a factor of 1 - 0.05 * dt
    // gives 1 - 0.999^50, about 0.049, so each 0.02 s step keeps 0.999 of the spin. This holds
    // only while Step is called with the same dt.
    float angularDamping = 1.0f - std::pow(1.0f - 0.05f * dt, 1.0f / dt);
    // Sized once, before any joint exists: each joint keeps a pointer to its element, and a later
    // resize could move them.
    w.feedback.resize(parts.size());
    for (const PartDef& p : parts) {
        // Bullet's capsule height leaves the caps out, the table's includes them. LeftUpLeg: 0.44
        // - 2 * 0.07 = 0.30.
        float straight = std::max(p.height - 2 * p.radius, 0.0f);
        std::unique_ptr<btCollisionShape> shape;
        if (p.direction == 0) shape = std::make_unique<btCapsuleShapeX>(p.radius, straight);
        else if (p.direction == 1) shape = std::make_unique<btCapsuleShape>(p.radius, straight);
        else shape = std::make_unique<btCapsuleShapeZ>(p.radius, straight);
        btVector3 inertia;
        shape->calculateLocalInertia(p.mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(p.mass, nullptr, shape.get(), inertia);
        auto body = std::make_unique<btRigidBody>(info);
        Vec3 c = start + p.center;
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(c.x, c.y, c.z)));
        body->setFriction(friction);
        body->setDamping(0, angularDamping);
        // With zero thresholds no speed counts as slow enough, so Bullet itself never puts a body
        // to sleep; in the game-like style UpdateSleep decides.
        body->setSleepingThresholds(0, 0);
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        // Half of the thinnest side of the shape's box, at least 5 mm. With r = 0.04 the sweep
        // starts once a body moves over 0.02 m in a step, which is 1 m/s at 0.02 s, and uses a
        // sphere of 0.032.
        float r = std::max(0.005f, float(std::min({half.x(), half.y(), half.z()})));
        body->setCcdMotionThreshold(r * 0.5f);
        body->setCcdSweptSphereRadius(r * 0.8f);
        // The engine's filter groups: moving bodies do not sweep against each other.
        constexpr int kMoving = 1 << 6;
        w.world.addRigidBody(body.get(), kMoving, -1 & ~kMoving);
        if (w.game) {
            body->setDeactivationTime(0);
        } else {
            Vec3 v = RagdollPush();
            body->setLinearVelocity(btVector3(v.x, v.y, v.z));
        }
        w.shapes.push_back(std::move(shape));
        w.bodies.push_back(std::move(body));
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        const PartDef& p = parts[i];
        if (p.parent < 0) {
            // Placeholders for the root keep these lists in step with the part index.
            w.joints.emplace_back();
            w.anchors.emplace_back(0);
            w.alive.push_back(false);
            continue;
        }
        btRigidBody& own = *w.bodies[i];
        btRigidBody& con = *w.bodies[size_t(p.parent)];
        Quat q = JointFrame(p.twistAxis, p.swingAxis);
        // The anchor as the engine rebuilds it from a local offset, to the last bit.
        Vec3 c = start + p.center;
        Vec3 a = c + ((start + p.anchor) - c);
        btTransform anchor(btQuaternion(q.x, q.y, q.z, q.w), btVector3(a.x, a.y, a.z));
        btTransform inOwn = own.getWorldTransform().inverse() * anchor;
        btTransform inCon = con.getWorldTransform().inverse() * anchor;
        // The parent is body A and the part itself body B; Step reads the body B side of the
        // feedback, so the order matters.
        auto joint = std::make_unique<btGeneric6DofSpring2Constraint>(con, own, inCon, inOwn, RO_XYZ);
        // Equal lower and upper limits lock the anchor point; only the angles can move.
        joint->setLinearLowerLimit(btVector3(0, 0, 0));
        joint->setLinearUpperLimit(btVector3(0, 0, 0));
        // Y is the middle angle of the XYZ order, which degenerates at 90 degrees, so it is held
        // below that. The table's largest swing1 is 50.
        float s1 = std::min(p.swing1, 89.0f) * kDeg2Rad;
        // Bullet measures the twist the other way round from the table's right-handed angles.
        joint->setAngularLowerLimit(btVector3(-p.highTwist * kDeg2Rad, -s1, -p.swing2 * kDeg2Rad));
        joint->setAngularUpperLimit(btVector3(-p.lowTwist * kDeg2Rad, s1, p.swing2 * kDeg2Rad));
        joint->setOverrideNumSolverIterations(CharacterJoint::kSolverIterations);
        joint->setJointFeedback(&w.feedback[i]);
        joint->enableFeedback(true);
        // True turns off collisions between the two joined bodies, whose capsules meet at the
        // anchor and would otherwise push against the joint.
        w.world.addConstraint(joint.get(), true);
        w.anchors.push_back(Vec3(inOwn.getOrigin().x(), inOwn.getOrigin().y(), inOwn.getOrigin().z()));
        w.joints.push_back(std::move(joint));
        w.alive.push_back(true);
    }
    if (w.game) {
        btRigidBody& hips = *w.bodies.front();
        Vec3 dv = LaunchVelocityChange(), at = LaunchPointOffset();
        // Impulse is mass times velocity change: 10 kg * 16 m/s = 160 up and forward. Applied off
        // centre, it also gives an angular impulse of -0.3 * 160 + 0.2 * 160 = -16 about X, which
        // starts the tumble.
        hips.applyImpulse(btVector3(dv.x, dv.y, dv.z) * parts.front().mass, btVector3(at.x, at.y, at.z));
        w.rest.resize(parts.size());
    }
    // Holds no real pose until the first Step fills it.
    positions_.resize(parts.size());
}

// Defined here because destroying the unique_ptr needs the complete Impl.
DirectRagdollStairs::~DirectRagdollStairs() = default;

void DirectRagdollStairs::Step(float dt) {
    Impl& w = *impl_;
    if (w.game)
        for (auto& b : w.bodies) {
            btVector3 spin = b->getAngularVelocity();
            // Scales the vector and so keeps the axis: a spin of 14 is multiplied by 0.5.
            // Comparing squares also means a zero spin never reaches the division.
            if (spin.length2() > kGameSpinCap * kGameSpinCap) b->setAngularVelocity(spin * (kGameSpinCap / spin.length()));
        }
    // Zero substeps makes Bullet advance once by exactly dt, with no time carried over to the next
    // call.
    w.world.stepSimulation(dt, 0, dt);
    for (size_t i = 0; i < w.joints.size(); ++i) {
        if (!w.alive[i]) continue;
        const btJointFeedback& fb = w.feedback[i];
        const btRigidBody& own = *w.bodies[i];
        btVector3 anchor = own.getWorldTransform() * btVector3(w.anchors[i].x, w.anchors[i].y, w.anchors[i].z);
        // The reported torque is about the body's centre and includes the turning effect of the
        // force at the anchor. Taking that lever part off leaves the joint's own torque: 1000 N
        // across a 0.2 m arm would otherwise add 200 N m.
        btVector3 torque = fb.m_appliedTorqueBodyB - (anchor - own.getCenterOfMassPosition()).cross(fb.m_appliedForceBodyB);
        if (fb.m_appliedForceBodyB.length() > kJointBreakForce || torque.length() > kJointBreakTorque) {
            // The joint object stays in its slot. Clearing alive stops later steps from testing
            // feedback that is no longer updated and counting the break again.
            w.world.removeConstraint(w.joints[i].get());
            w.alive[i] = false;
            ++broken_;
        }
    }
    for (size_t i = 0; i < w.bodies.size(); ++i) {
        const btVector3& p = w.bodies[i]->getWorldTransform().getOrigin();
        positions_[i] = Vec3(p.x(), p.y(), p.z());
    }
    if (w.game) UpdateSleep(dt);
}

// The game's sleep test written out on Bullet: an island sleeps once the kinetic energy per kg
// of every body's smoothed velocities stayed below the threshold for half a second.
void DirectRagdollStairs::UpdateSleep(float dt) {
    constexpr float kSmoothing = 0.2f;  // s
    constexpr float kTimeToSleep = 0.5f;
    Impl& w = *impl_;
    // For dt = 0.02 this is e^-0.1, about 0.905, so each step moves the average roughly a tenth of
    // the way to the current velocity.
    const float keep = std::exp(-dt / kSmoothing);
    // Every island starts as ready to sleep, and each active body can only lower its island's
    // value.
    w.islandRest.assign(size_t(w.world.getNumCollisionObjects()), kTimeToSleep);
    for (size_t i = 0; i < w.bodies.size(); ++i) {
        btRigidBody& body = *w.bodies[i];
        Impl::Rest& r = w.rest[i];
        if (!body.isActive()) continue;
        // Vector times basis turns the spin into the body's own axes, where the inertia is just
        // three diagonal values.
        btVector3 lv = body.getLinearVelocity(), av = body.getAngularVelocity() * body.getWorldTransform().getBasis();
        Vec3 v(lv.x(), lv.y(), lv.z()), a(av.x(), av.y(), av.z());
        // Marked asleep here yet active again means something woke the body, so the average and
        // the quiet time start afresh.
        if (r.asleep) r = {v, a, 0, false};
        r.linear = v + (r.linear - v) * keep;
        r.angular = a + (r.angular - a) * keep;
        btVector3 li = body.getLocalInertia();
        // Inertia times spin squared, divided by mass, to match the per-kg linear term. Without
        // spin, the 0.005 threshold is a speed of 0.1 m/s.
        float spin = glm::dot(Vec3(li.x(), li.y(), li.z()), r.angular * r.angular) * body.getInvMass();
        float energy = 0.5f * (glm::dot(r.linear, r.linear) + spin);
        // A single step above the threshold throws the collected time away; at 0.02 s, sleep takes
        // about 25 quiet steps in a row.
        r.time = energy < kGameSleepThreshold ? r.time + dt : 0;
        int island = body.getIslandTag();
        if (island >= 0 && size_t(island) < w.islandRest.size())
            w.islandRest[size_t(island)] = std::min(w.islandRest[size_t(island)], r.time);
    }
    // A second pass, because an island's minimum is only known once every body has been counted. A
    // body without a usable island tag goes by its own time.
    for (size_t i = 0; i < w.bodies.size(); ++i) {
        btRigidBody& body = *w.bodies[i];
        if (!body.isActive()) continue;
        int island = body.getIslandTag();
        float rest = island >= 0 && size_t(island) < w.islandRest.size() ? w.islandRest[size_t(island)] : w.rest[i].time;
        if (rest < kTimeToSleep) continue;
        // Cleared so that a body woken later does not resume the leftover motion.
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setActivationState(ISLAND_SLEEPING);
        w.rest[i].asleep = true;
    }
}

} // namespace td::bench
