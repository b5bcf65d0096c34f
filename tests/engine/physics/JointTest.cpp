// Joints: breaking by force and by torque, hinge motors, lost connected bodies.
#include "PhysicsFixture.h"

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"

namespace td::test {
namespace {

// Builds small jointed scenes, steps them for a fixed stretch of game time, and compares the
// resulting poses, speeds, joint loads and break reports with values worked out by hand. Bodies
// and joints are set up first, then Simulate runs the frames, and its callback pushes, moves or
// samples bodies after each step. Break events arrive through a Probe on the object that owns the
// joint, so it can still be read once the joint is gone. Tests that loop over cases call SetUp
// again for each one, which makes pointers from the previous case unusable.
struct Hanging {
    Rigidbody* weight;
    FixedJoint* joint;
    Probe* probe;
};

// A 10 kg block hung from the world at a point `lever` metres to its side (0: straight above).
Hanging Hang(float lever, float breakForce, float breakTorque) {
    // The anchor is in the weight's own space, so for lever 1 the body at (1, 5, 0) with anchor
    // (-1, 0.5, 0) is pinned at world (0, 5.5, 0). No connected body is set, which ties the joint
    // to the world.
    GameObject* g = GameObject::Create("Weight");
    g->transform().SetPosition(Vec3(lever, 5, 0));
    auto* rb = g->AddComponent<Rigidbody>();
    rb->SetMass(10);
    g->AddComponent<BoxCollider>()->SetSize(Vec3(0.5f));
    auto* joint = g->AddComponent<FixedJoint>();
    joint->SetAnchor(Vec3(-lever, 0.5f, 0));
    joint->SetBreakForce(breakForce);
    joint->SetBreakTorque(breakTorque);
    return {rb, joint, g->AddComponent<Probe>()};
}

TEST_F(PhysicsTest, JointsBreakOnceAboveTheirForceOrTorque) {
    // Holding 10 kg takes 98 N; with a 1 m lever also 98 N·m.
    struct Case {
        // `reported` is the limit that gave way, not the load: the weight pulls with about 98 N,
        // yet a limit of 60 reports 60. Each breaking case leaves the other limit unbreakable, so
        // only one cause is possible.
        const char* name;
        float lever, breakForce, breakTorque;
        bool breaks;
        float reported;
    } cases[] = {
        {"holds", 1, 200, 200, false, 0},
        {"force", 0, 60, Joint::kUnbreakable, true, 60},
        {"torque", 1, Joint::kUnbreakable, 60, true, 60},
    };
    for (const Case& c : cases) {
        // googletest runs SetUp once per test, not once per case, so each case needs its own reset
        // to start from an empty world.
        SetUp();
        Hanging h = Hang(c.lever, c.breakForce, c.breakTorque);
        // The Ref tells whether the joint still exists. h.joint is a raw pointer and may be
        // followed only in the branch where nothing broke.
        Ref<FixedJoint> joint(h.joint);
        float fallStart = 0;
        // The callback runs after a step, so fallStart is the height once step 0 is done. Half a
        // second of free fall covers about 1.2 m, well over the 0.5 m asked for below.
        Simulate(0.5f, [&](int step) {
            if (step == 0) fallStart = h.weight->transform().position().y;
        });
        EXPECT_EQ(h.probe->breaks, c.breaks ? 1 : 0) << c.name;
        EXPECT_EQ(bool(joint), !c.breaks) << c.name << ": a broken joint is removed";
        if (c.breaks) {
            EXPECT_FLOAT_EQ(h.probe->breakValue, c.reported) << c.name;
            EXPECT_LT(h.weight->transform().position().y, fallStart - 0.5f) << c.name << " falls once free";
        } else {
            EXPECT_NEAR(h.weight->transform().position().y, 5, 0.05f) << c.name;
            // Gravity gives 10 kg * 9.81 = 98.1 N, and the 1 m lever turns that into 98.1 N·m. The
            // torque gets the wider tolerance.
            EXPECT_NEAR(glm::length(h.joint->currentForce()), 98.1f, 5) << c.name;
            EXPECT_NEAR(glm::length(h.joint->currentTorque()), 98.1f, 8) << c.name;
        }
    }
}

TEST_F(PhysicsTest, BreakForceIsPerUnitTimeUnderSlowMotion) {
    // Only the step length changes here. Holding 98.1 N takes an impulse of 1.96 N·s per 0.02 s
    // step but 0.49 per 0.005 s step, so force must be impulse divided by the current step.
    // Dividing 1.96 by 0.005 would give 392 N and break the 120 N joint.
    for (float step : {0.02f, 0.005f}) {
        SetUp();
        // This must come before Simulate, which derives its step count from the fixed step: 25
        // steps at 0.02 s, 100 at 0.005 s.
        Time::SetFixedDeltaTime(step);
        Hanging h = Hang(0, 120, Joint::kUnbreakable);
        Simulate(0.5f);
        EXPECT_EQ(h.probe->breaks, 0) << "step " << step;
        EXPECT_NEAR(glm::length(h.joint->currentForce()), 98.1f, 5) << "step " << step;
    }
}

TEST_F(PhysicsTest, HingeMotorReachesItsTargetSpeed) {
    struct Case {
        float target;  // deg/s
    } cases[] = {{180}, {-90}};
    for (const Case& c : cases) {
        SetUp();
        // Without gravity the motor is the only thing driving the wheel, so its final speed can be
        // compared directly with the target.
        Physics::SetGravity(Vec3(0));
        GameObject* wheel = GameObject::Create("Wheel");
        wheel->transform().SetPosition(Vec3(0, 2, 0));
        auto* rb = wheel->AddComponent<Rigidbody>();
        rb->SetMass(2);
        wheel->AddComponent<SphereCollider>()->SetRadius(0.4f);
        auto* hinge = wheel->AddComponent<HingeJoint>();
        hinge->SetAxis(Vec3(1, 0, 0));
        hinge->SetUseMotor(true);
        hinge->SetMotor({c.target, 50, false});
        Simulate(1.0f);
        // The tolerance is 3% of the target's size: 5.4 deg/s for 180. The abs keeps it positive
        // for the -90 case.
        EXPECT_NEAR(hinge->velocity(), c.target, std::abs(c.target) * 0.03f);
        // The hinge reports deg/s and the body rad/s, so 180 should read about 3.14 here. The
        // checks after it make sure that the wheel neither turns about another axis nor leaves its
        // place.
        EXPECT_NEAR(rb->angularVelocity().x, c.target * kDeg2Rad, std::abs(c.target) * kDeg2Rad * 0.03f);
        EXPECT_NEAR(rb->angularVelocity().y, 0, 1e-3f);
        EXPECT_NEAR(glm::length(rb->transform().position() - Vec3(0, 2, 0)), 0, 1e-3f);
    }
}

TEST_F(PhysicsTest, FreeSpinningMotorNeverBrakes) {
    struct Case {
        bool freeSpin;
        float expected;  // deg/s after a second, starting at 573 deg/s with a 90 deg/s target
    } cases[] = {{true, 573}, {false, 90}};
    for (const Case& c : cases) {
        SetUp();
        Physics::SetGravity(Vec3(0));
        GameObject* wheel = GameObject::Create("Wheel");
        auto* rb = wheel->AddComponent<Rigidbody>();
        // Drag would slow the wheel by itself and hide whether the motor brakes, as the
        // free-spinning case must keep its 573 deg/s to within 8.
        rb->SetAngularDrag(0);
        rb->SetMaxAngularVelocity(50);  // a wheel spins faster than the default cap
        wheel->AddComponent<SphereCollider>()->SetRadius(0.4f);
        auto* hinge = wheel->AddComponent<HingeJoint>();
        hinge->SetAxis(Vec3(1, 0, 0));
        hinge->SetUseMotor(true);
        hinge->SetMotor({90, 50, c.freeSpin});
        // 10 rad/s is 573 deg/s, in the same direction as the motor's 90 deg/s target but faster.
        // With free spin the motor must leave the surplus alone; without it, the motor must pull
        // the wheel down to 90.
        rb->SetAngularVelocity(Vec3(10, 0, 0));
        Simulate(1.0f);
        EXPECT_NEAR(hinge->velocity(), c.expected, 8) << "free spin " << c.freeSpin;
    }
}

TEST_F(PhysicsTest, HingeLimitsStopTheTurn) {
    Physics::SetGravity(Vec3(0));
    GameObject* door = GameObject::Create("Door");
    auto* rb = door->AddComponent<Rigidbody>();
    rb->SetAngularDrag(0);
    door->AddComponent<BoxCollider>()->SetSize(Vec3(1, 2, 0.1f));
    auto* hinge = door->AddComponent<HingeJoint>();
    hinge->SetAxis(Vec3(0, 1, 0));
    hinge->SetUseLimits(true);
    hinge->SetLimits({-10, 30});
    // 3 rad/s is about 172 deg/s, so an unlimited door would turn far past 30 degrees within the
    // second. The positive spin heads for the upper limit, not for -10.
    rb->SetAngularVelocity(Vec3(0, 3, 0));
    Simulate(1.0f);
    EXPECT_NEAR(hinge->angle(), 30, 3);
}

TEST_F(PhysicsTest, JointWhoseConnectedBodyIsDestroyedIsRemovedQuietly) {
    Physics::SetGravity(Vec3(0));
    Rigidbody* a = Box(Vec3(0, 0, 0), Vec3(1));
    Rigidbody* b = Box(Vec3(2, 0, 0), Vec3(1));
    auto* joint = a->gameObject()->AddComponent<FixedJoint>();
    joint->SetConnectedBody(b);
    // A finite limit, so a break could be reported, but far above any load here: a break event
    // could only come from the removal itself.
    joint->SetBreakForce(1e6f);
    auto* probe = a->gameObject()->AddComponent<Probe>();
    Ref<FixedJoint> ref(joint);
    // Two bodies of 1 kg share b's 1 m/s, so the pair moves at about 0.5 m/s and a covers roughly
    // 0.25 m in half a second.
    b->SetVelocity(Vec3(1, 0, 0));
    Simulate(0.5f);
    EXPECT_GT(a->transform().position().x, 0.2f) << "joined, a follows b";
    Destroy(b->gameObject());
    Simulate(0.1f);
    EXPECT_FALSE(ref) << "the joint went with its connected body";
    EXPECT_EQ(probe->breaks, 0);
    // Sampled after the joint has gone; with no gravity and nothing attached, the velocity has to
    // stay as it is.
    Vec3 v = a->velocity();
    Simulate(0.2f);
    EXPECT_NEAR(glm::length(a->velocity() - v), 0, 1e-3f) << "a flies on freely";
}

TEST_F(PhysicsTest, CharacterJointTwistLimitHoldsAndCanChange) {
    Physics::SetGravity(Vec3(0));
    Rigidbody* upper = Box(Vec3(0, 0, 0), Vec3(0.2f, 1, 0.2f));
    upper->SetKinematic(true);
    Rigidbody* lower = Box(Vec3(0, -1, 0), Vec3(0.2f, 1, 0.2f));
    lower->SetAngularDrag(0);
    auto* joint = lower->gameObject()->AddComponent<CharacterJoint>();
    joint->SetConnectedBody(upper);
    joint->SetAnchor(Vec3(0, 0.5f, 0));
    joint->SetAxis(Vec3(0, 1, 0));       // twist about the limb
    joint->SetSwingAxis(Vec3(1, 0, 0));
    joint->SetLowTwistLimit({-20});
    joint->SetHighTwistLimit({20});
    // 4 rad/s would turn the limb about 115 degrees in half a second, so both the 20 and the later
    // 60 degree limit are reached and have to stop it.
    lower->SetAngularVelocity(Vec3(0, 4, 0));
    Simulate(0.5f);
    float twist = AngleBetween(lower->transform().rotation(), upper->transform().rotation());
    EXPECT_NEAR(twist, 20, 3);
    // The joint has already been simulated, so the new limits must reach the live constraint. The
    // limb rests near 20 degrees and needs a fresh spin to cover the other 40.
    joint->SetLowTwistLimit({-60});
    joint->SetHighTwistLimit({60});
    lower->SetAngularVelocity(Vec3(0, 4, 0));
    Simulate(0.5f);
    twist = AngleBetween(lower->transform().rotation(), upper->transform().rotation());
    EXPECT_NEAR(twist, 60, 4);
    // The anchor lies on the twist axis through the body's centre, so a pure twist must leave the
    // centre where it began.
    EXPECT_NEAR(glm::length(lower->transform().position() - Vec3(0, -1, 0)), 0, 0.02f);
}

// Signed rotation (degrees) of `now` away from `start` about the world axis `axis`, taking only
// the twist part of the change.
float TwistAbout(const Quat& start, const Quat& now, const Vec3& axis) {
    // The product in this order is the change seen in world space, which is why `axis` must be a
    // world axis, and of unit length.
    Quat d = now * glm::inverse(start);
    // q and -q are the same rotation. Forcing w to be non-negative picks the short way round;
    // otherwise a 60 degree turn stored with w = -0.866 would read as -300.
    if (d.w < 0) d = -d;
    // The vector part along the axis is the sine of half the angle and w its cosine: for 60
    // degrees, atan2(0.5, 0.866) is 30, doubled to 60.
    return 2.0f * std::atan2(glm::dot(Vec3(d.x, d.y, d.z), axis), d.w) * kRad2Deg;
}

TEST_F(PhysicsTest, CharacterJointTwistIsRightHandedAboutItsAxis) {
    // A torque along +axis turns the limb right-handed about the axis until the high limit
    // stops it; the opposite torque stops at the low limit. The body's own rotation decides
    // where its local axis points in the world.
    constexpr float kLow = -20, kHigh = 60;  // degrees, deliberately lopsided
    constexpr float kTorque = 3;             // N·m, far beyond what the 1 kg box needs
    struct Case {
        const char* name;
        Vec3 localAxis;
        Quat bodyRotation;
        float torqueSign;
        float expected;
    } cases[] = {
        {"+x, plain body", Vec3(1, 0, 0), Quat(1, 0, 0, 0), +1, kHigh},
        {"-x, plain body", Vec3(1, 0, 0), Quat(1, 0, 0, 0), -1, kLow},
        {"+z, plain body", Vec3(0, 0, 1), Quat(1, 0, 0, 0), +1, kHigh},
        {"+x, body turned 90 deg about y", Vec3(1, 0, 0), AngleAxis(90, Vec3(0, 1, 0)), +1, kHigh},
        {"-x, body turned 90 deg about y", Vec3(1, 0, 0), AngleAxis(90, Vec3(0, 1, 0)), -1, kLow},
    };
    for (const Case& c : cases) {
        SetUp();
        Physics::SetGravity(Vec3(0));
        Rigidbody* upper = Box(Vec3(0, 0, 0), Vec3(0.2f, 1, 0.2f));
        upper->SetKinematic(true);
        Rigidbody* lower = Box(Vec3(0, -1, 0), Vec3(0.2f, 1, 0.2f));
        lower->transform().SetRotation(c.bodyRotation);
        lower->SetAngularDrag(0);
        auto* joint = lower->gameObject()->AddComponent<CharacterJoint>();
        joint->SetConnectedBody(upper);
        // The anchor is wanted half a metre above the centre in world space, so the body's
        // rotation is undone to express it locally.
        joint->SetAnchor(glm::inverse(c.bodyRotation) * Vec3(0, 0.5f, 0));
        joint->SetAxis(c.localAxis);
        // The swing axis must not be parallel to the twist axis: x pairs with y, and z with x.
        joint->SetSwingAxis(glm::abs(c.localAxis.x) > 0.5f ? Vec3(0, 1, 0) : Vec3(1, 0, 0));
        joint->SetLowTwistLimit({kLow});
        joint->SetHighTwistLimit({kHigh});
        // Turned 90 degrees about y, the body's local x points along world -z, so torque and
        // measurement both have to use the rotated axis.
        const Vec3 worldAxis = c.bodyRotation * c.localAxis;
        const Quat start = c.bodyRotation;
        Simulate(1.0f, [&](int) { lower->AddTorque(worldAxis * (c.torqueSign * kTorque)); });
        // With limits of -20 and 60, a joint that twists the wrong way round would stop at 20 or
        // -60 and fail; equal limits would hide a swapped pair.
        EXPECT_NEAR(TwistAbout(start, lower->transform().rotation(), worldAxis), c.expected, 4) << c.name;
    }
}

TEST_F(PhysicsTest, ProjectionPutsATornLimbBackAtItsAnchor) {
    struct Case {
        bool projection;
        bool back;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        SetUp();
        Physics::SetGravity(Vec3(0));
        Rigidbody* upper = Box(Vec3(0, 0, 0), Vec3(0.2f, 1, 0.2f));
        upper->SetKinematic(true);
        Rigidbody* lower = Box(Vec3(0, -1, 0), Vec3(0.2f, 1, 0.2f));
        auto* joint = lower->gameObject()->AddComponent<CharacterJoint>();
        joint->SetConnectedBody(upper);
        joint->SetAnchor(Vec3(0, 0.5f, 0));
        joint->SetEnableProjection(c.projection);
        Simulate(0.1f);
        // The kinematic upper part jumps 3 m at once, leaving the limb behind, and only a very
        // short run follows in which to close the gap.
        upper->transform().SetPosition(Vec3(3, 0, 0));
        Simulate(0.02f);
        float gap = glm::length(lower->transform().TransformPoint(Vec3(0, 0.5f, 0)) - Vec3(3, -0.5f, 0));
        // Comparing two bools tests both directions: with projection the gap must close to the
        // allowed distance plus 1 cm, and without it the gap must remain.
        EXPECT_EQ(gap <= joint->projectionDistance() + 0.01f, c.back) << "projection " << c.projection << " gap " << gap;
    }
}

TEST_F(PhysicsTest, JointBetweenKinematicBodiesHoldsWhilePosedThenWorks) {
    // A posed character: both parts kinematic and moved apart by hand, then let go.
    Rigidbody* upper = Box(Vec3(0, 3, 0), Vec3(0.2f, 1, 0.2f));
    Rigidbody* lower = Box(Vec3(0, 2, 0), Vec3(0.2f, 1, 0.2f));
    upper->SetKinematic(true);
    lower->SetKinematic(true);
    auto* joint = lower->gameObject()->AddComponent<CharacterJoint>();
    joint->SetConnectedBody(upper);
    joint->SetAnchor(Vec3(0, 0.5f, 0));
    // Very low limits on purpose: any load counted while both bodies are kinematic and dragged
    // apart would break the joint at once.
    joint->SetBreakForce(5);
    joint->SetBreakTorque(5);
    auto* probe = lower->gameObject()->AddComponent<Probe>();
    Simulate(0.1f, [&](int step) { lower->transform().SetPosition(Vec3(0.02f * float(step), 2, 0)); });
    EXPECT_EQ(probe->breaks, 0);
    // The limits are lifted before release because the 1 kg part hangs with about 9.8 N, which
    // would exceed 5. It is also put back under its anchor first.
    joint->SetBreakForce(Joint::kUnbreakable);
    joint->SetBreakTorque(Joint::kUnbreakable);
    lower->transform().SetPosition(Vec3(0, 2, 0));
    lower->SetKinematic(false);
    Simulate(1.0f);
    EXPECT_NEAR(glm::length(lower->transform().TransformPoint(Vec3(0, 0.5f, 0)) - Vec3(0, 2.5f, 0)), 0, 0.03f)
        << "once dynamic, the part hangs from its anchor";
}

TEST_F(PhysicsTest, AMovingKinematicBodyWakesWhatHangsOnIt) {
    Rigidbody* hook = Box(Vec3(0, 5, 0), Vec3(0.2f));
    hook->SetKinematic(true);
    Rigidbody* weight = Box(Vec3(0, 4, 0), Vec3(0.2f, 1, 0.2f));
    auto* joint = weight->gameObject()->AddComponent<CharacterJoint>();
    joint->SetConnectedBody(hook);
    joint->SetAnchor(Vec3(0, 0.5f, 0));
    Simulate(3.0f);
    // An assert, because the rest proves nothing unless the weight is asleep before the hook
    // moves.
    ASSERT_TRUE(weight->IsSleeping()) << "hanging still";
    // The hook shifts 2 cm per step. A weight that stayed asleep would be left at x = 0.
    Simulate(1.0f, [&](int step) { hook->MovePosition(Vec3(0.02f * float(step + 1), 5, 0)); });
    EXPECT_GT(weight->transform().position().x, 0.5f) << "it follows the hook";
}

TEST_F(PhysicsTest, BreakForceSetAfterTheJointIsBuiltStillCounts) {
    Hanging h = Hang(0, Joint::kUnbreakable, Joint::kUnbreakable);
    // The joint is first simulated as unbreakable, so the 50 N limit set afterwards has to reach
    // an existing constraint that carries 98.1 N.
    Simulate(0.1f);
    EXPECT_EQ(h.probe->breaks, 0);
    h.joint->SetBreakForce(50);
    Simulate(0.1f);
    EXPECT_EQ(h.probe->breaks, 1);
}

} // namespace
} // namespace td::test

namespace td::test {
namespace {

TEST_F(PhysicsTest, NestedKinematicChainMovedAndLetGoInOneFrameStaysTogether) {
    // A posed character: a root object carrying a chain of parts, each the child of the one
    // above, all kinematic. The game moves the root and lets the parts go in the same frame.
    GameObject* root = GameObject::Create("Root");
    std::vector<Rigidbody*> parts;
    Transform* parent = &root->transform();
    for (int i = 0; i < 4; ++i) {
        GameObject* g = GameObject::Create("Part", parent);
        // Positions are relative to the parent, so the parts sit at heights 5, 4.5, 4 and 3.5. The
        // anchor 0.25 above each centre is midway to the part above.
        g->transform().SetLocalPosition(Vec3(0, i == 0 ? 5.0f : -0.5f, 0));
        auto* rb = g->AddComponent<Rigidbody>();
        rb->SetKinematic(true);
        g->AddComponent<BoxCollider>()->SetSize(Vec3(0.2f, 0.4f, 0.2f));
        if (!parts.empty()) {
            auto* joint = g->AddComponent<CharacterJoint>();
            joint->SetConnectedBody(parts.back());
            joint->SetAnchor(Vec3(0, 0.25f, 0));
        }
        parts.push_back(rb);
        parent = &g->transform();
    }
    Simulate(0.1f);
    root->transform().SetPosition(Vec3(10, 0, 0));
    // No frame runs between the move and the release, so each body must take over its moved pose
    // as it turns dynamic. One left at x = 0 would be 10 m from its neighbour and be yanked
    // across.
    for (Rigidbody* rb : parts) rb->SetKinematic(false);
    float fastest = 0;
    Simulate(0.5f, [&](int) {
        // The peak over all steps is kept, since a burst of speed could have died down by the end.
        for (Rigidbody* rb : parts) fastest = std::max(fastest, glm::length(rb->velocity()));
    });
    // Half a second of free fall is about 5 m/s; flying apart is far more.
    EXPECT_LT(fastest, 8.0f);
    for (size_t i = 1; i < parts.size(); ++i)
        EXPECT_NEAR(glm::distance(parts[i]->transform().position(), parts[i - 1]->transform().position()), 0.5f, 0.05f)
            << "part " << i;
    EXPECT_NEAR(parts[0]->transform().position().x, 10.0f, 0.1f);
}

} // namespace
} // namespace td::test
