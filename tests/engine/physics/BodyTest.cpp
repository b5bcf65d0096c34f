// Rigid-body motion: impact speed, force modes, drag, freezes, continuous collision, kinematic
// pushes, teleports and determinism.
#include "PhysicsFixture.h"

#include <cmath>
#include <cstring>

namespace td::test {
namespace {

TEST_F(PhysicsTest, DroppedBallReportsImpactSpeedAtFirstContact) {
    struct Case {
        float height;
    } cases[] = {{1.0f}, {5.0f}};
    for (const Case& c : cases) {
        // SetUp runs again for each case, so bodies and settings of the previous case do not carry
        // over.
        SetUp();
        Ground();
        // The added 0.1 is the ball's radius, so its underside falls exactly the given height.
        Rigidbody* ball = Ball(Vec3(0, c.height + 0.1f, 0));
        auto* probe = ball->gameObject()->AddComponent<Probe>();
        Simulate(3.0f);
        ASSERT_GE(probe->collisions, 1) << "h=" << c.height;
        // Energy gives v = sqrt(2gh): about 4.43 m/s from 1 m and 9.90 m/s from 5 m. The 6% margin
        // covers the speed gained within one step, 9.81 * 0.02 = 0.2 m/s.
        float expected = std::sqrt(2 * 9.81f * c.height);
        EXPECT_NEAR(glm::length(probe->firstRelativeVelocity), expected, expected * 0.06f) << "h=" << c.height;
        // The ground comes up at the ball: the relative velocity points up, the normal too.
        EXPECT_GT(probe->firstRelativeVelocity.y, 0);
        EXPECT_GT(probe->firstNormal.y, 0.9f);
        EXPECT_EQ(probe->collisions, 1) << "a resting ball starts touching once";
        EXPECT_NEAR(ball->transform().position().y, 0.1f, 0.02f);
    }
}

TEST_F(PhysicsTest, ForceModesScaleWithMassAsDocumented) {
    struct Case {
        ForceMode mode;
        float mass;
        // VelocityChange ignores mass and gives 2; Impulse divides by it, 2 / 4 = 0.5. The other
        // two also act over the 0.02 s step: Acceleration gives 2 * 0.02 = 0.04, and Force gives 2
        // / 4 * 0.02 = 0.01.
        float expectedSpeed;  // after pushing with 2 units for one step
    } cases[] = {
        {ForceMode::VelocityChange, 1, 2},  {ForceMode::VelocityChange, 4, 2},
        {ForceMode::Impulse, 1, 2},         {ForceMode::Impulse, 4, 0.5f},
        {ForceMode::Acceleration, 4, 0.04f}, {ForceMode::Force, 4, 0.01f},
    };
    for (const Case& c : cases) {
        SetUp();
        Physics::SetGravity(Vec3(0));
        Rigidbody* rb = Box(Vec3(0, 5, 0), Vec3(1), c.mass);
        rb->SetAngularDrag(0);
        Simulate(0.02f);
        rb->AddForce(Vec3(2, 0, 0), c.mode);
        Simulate(0.02f);
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f) << "mode " << int(c.mode) << " mass " << c.mass;
        // AddForce acts at the centre of mass and so must add no spin.
        EXPECT_NEAR(glm::length(rb->angularVelocity()), 0, 1e-6f);
    }
}

TEST_F(PhysicsTest, KinematicBodyMadeDynamicTakesAPushAtOnce) {
    Physics::SetGravity(Vec3(0));
    Rigidbody* rb = Box(Vec3(0, 5, 0), Vec3(1), 3);
    rb->SetKinematic(true);
    Simulate(0.1f);
    rb->SetKinematic(false);
    // No step runs between the switch and the push, so the push must not be lost to the body's
    // former kinematic state. At 4 m/s the body covers 2 m in the 0.5 s that follow.
    rb->AddForce(Vec3(0, 0, 4), ForceMode::VelocityChange);
    Simulate(0.5f);
    EXPECT_NEAR(rb->velocity().z, 4, 1e-3f);
    EXPECT_NEAR(rb->transform().position().z, 2, 0.05f);
}

TEST_F(PhysicsTest, ForceAtOffsetPointSpinsTheBody) {
    Physics::SetGravity(Vec3(0));
    Rigidbody* rb = Box(Vec3(0, 5, 0), Vec3(1));
    Simulate(0.02f);
    // The point lies 0.5 above the centre, so the impulse of 1 has a moment of 0.5 about X. A
    // solid unit cube of mass 1 has an inertia of 1/6, which makes about 3 rad/s; the check below
    // asks only for the direction and a clear amount.
    rb->AddForceAtPosition(Vec3(0, 0, 1), Vec3(0, 5.5f, 0), ForceMode::Impulse);
    Simulate(0.02f);
    EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-4f);
    // Pushing +Z above the centre turns the body about +X.
    EXPECT_GT(rb->angularVelocity().x, 0.5f);
}

TEST_F(PhysicsTest, DragSlowsByItsFactorEveryStep) {
    Physics::SetGravity(Vec3(0));
    struct Case {
        float drag;
        // Each step multiplies the speed by 1 - drag * 0.02. Drag 2 gives 10 * 0.96^10, about
        // 6.65. Drag 80 would give a factor of -0.6, which must stop the body and not reverse it.
        float expected;  // speed after 10 steps from 10 m/s
    } cases[] = {{0, 10}, {2, 10 * std::pow(1 - 2 * 0.02f, 10.0f)}, {80, 0}};
    for (const Case& c : cases) {
        Rigidbody* rb = Ball(Vec3(0, 5, 0));
        rb->SetDrag(c.drag);
        rb->SetVelocity(Vec3(10, 0, 0));
        Simulate(0.2f);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-3f) << "drag " << c.drag;
        // The cases share one world here, so the ball is removed, and a step run, before the next
        // one appears at the same place.
        Destroy(rb->gameObject());
        Simulate(0.02f);
    }
}

TEST_F(PhysicsTest, SlowMotionKeepsMotionPerUnitOfTime) {
    // Same game time at a shorter step: the fall is the same length.
    float heights[2];
    for (int run = 0; run < 2; ++run) {
        SetUp();
        // The 0.6 s are 30 steps of 0.02 s or 100 steps of 0.006 s. Drag must scale with the step
        // length, or the run with more steps would be slowed far more.
        Time::SetFixedDeltaTime(run == 0 ? 0.02f : 0.006f);
        Rigidbody* rb = Ball(Vec3(0, 10, 0));
        rb->SetDrag(1);
        Simulate(0.6f);
        heights[run] = rb->transform().position().y;
    }
    // The error of stepwise integration depends on the step length, so the heights agree only
    // within a margin.
    EXPECT_NEAR(heights[0], heights[1], 0.05f);
}

TEST_F(PhysicsTest, RotationFreezeKeepsBodyUprightUnderSidePush) {
    struct Case {
        // Freezing X and Z leaves only turns about the vertical axis, so the box cannot tip.
        uint32_t freezes;
        bool upright;
    } cases[] = {{kFreezeRotationX | kFreezeRotationZ, true}, {kFreezeNone, false}};
    for (const Case& c : cases) {
        SetUp();
        Ground();
        Rigidbody* rb = Box(Vec3(0, 1, 0), Vec3(0.4f, 2, 0.4f), 5);
        rb->SetConstraints(c.freezes);
        Simulate(0.5f);
        // An impulse of 60 on 5 kg gives 12 m/s. It acts 0.9 above the centre, close to the top of
        // the 2 m box, and so tips it when rotation is free.
        rb->AddForceAtPosition(Vec3(60, 0, 0), rb->transform().position() + Vec3(0, 0.9f, 0), ForceMode::Impulse);
        Simulate(1.5f);
        // This dot product is the cosine of the tilt: 0.999 allows under 3 degrees, while 0.9
        // means about 26 degrees.
        float up = glm::dot(rb->transform().up(), Vec3(0, 1, 0));
        if (c.upright) {
            EXPECT_GT(up, 0.999f);
        } else {
            EXPECT_LT(up, 0.9f);
        }
        EXPECT_GT(rb->transform().position().x, 0.5f) << "the push still moves it";
    }
}

TEST_F(PhysicsTest, PositionFreezeHoldsAnAxis) {
    Rigidbody* rb = Ball(Vec3(0, 5, 0));
    rb->SetConstraints(kFreezePositionX);
    rb->AddForce(Vec3(5, 0, 5), ForceMode::VelocityChange);
    Simulate(0.5f);
    // A frozen axis must not drift even slightly, hence the comparison without a loose margin.
    EXPECT_FLOAT_EQ(rb->transform().position().x, 0);
    EXPECT_GT(rb->transform().position().z, 2);
}

TEST_F(PhysicsTest, ContinuousCollisionStopsFastSmallBodyAtThinWall) {
    struct Case {
        bool continuous;
        bool stopped;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        SetUp();
        Physics::SetGravity(Vec3(0));
        GameObject* wall = GameObject::Create("Wall");
        wall->transform().SetPosition(Vec3(5, 0, 0));
        wall->AddComponent<BoxCollider>()->SetSize(Vec3(0.05f, 4, 4));
        Rigidbody* rb = Ball(Vec3(0, 0, 0), 0.05f, 0.1f);
        rb->SetContinuousCollision(c.continuous);
        // At 60 m/s the ball moves 1.2 m in a step, so without a sweep it is tested at x = 4.8 and
        // then at 6.0, and never touches the 0.05 m wall at 5.
        rb->SetVelocity(Vec3(60, 0, 0));
        Simulate(0.5f);
        float x = rb->transform().position().x;
        // A ball that bounces back also counts as stopped, since only the side of the wall is
        // checked.
        EXPECT_EQ(x < 5.0f, c.stopped) << "continuous " << c.continuous << " x " << x;
    }
}

// Turns its kinematic body about Y by a fixed speed every fixed step.
class Spinner : public Component {
public:
    // Needs a Rigidbody on the same object. The turn is multiplied from the left, so it is about
    // the world's Y axis; at 180 degrees per second and a step of 0.02 s it is 3.6 degrees.
    // MoveRotation is used because writing the transform would teleport the body.
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        rb->MoveRotation(AngleAxis(degreesPerSecond * Time::fixedDeltaTime(), Vec3(0, 1, 0)) * rb->rotation());
    }
    float degreesPerSecond = 180;
};

TEST_F(PhysicsTest, KinematicSpinnerPushesRestingBox) {
    Ground();
    Rigidbody* bar = Box(Vec3(0, 0.5f, 0), Vec3(4, 0.5f, 0.3f), 10);
    bar->SetKinematic(true);
    bar->gameObject()->AddComponent<Spinner>();
    // The box centre is 1.8 m from the pivot, inside the bar's 2 m half length, and their heights
    // overlap between 0.25 and 0.5, so the turning bar must meet it.
    Rigidbody* box = Box(Vec3(1.5f, 0.25f, 1.0f), Vec3(0.5f), 1);
    Vec3 start = box->transform().position();
    Simulate(1.5f);
    EXPECT_GT(glm::length(box->transform().position() - start), 0.3f);
    // The bar keeps its place and turns at its own pace, whatever it hits.
    EXPECT_NEAR(glm::length(bar->transform().position() - Vec3(0, 0.5f, 0)), 0, 1e-4f);
    // In 1.5 s the bar turns 270 degrees, and the shortest angle back to the start is 90.
    EXPECT_NEAR(AngleBetween(bar->transform().rotation(), Quat(1, 0, 0, 0)), 90.0f, 1.0f);
}

TEST_F(PhysicsTest, RestingBodyFallsAsleepAndWakesOnAPush) {
    Ground();
    Rigidbody* rb = Box(Vec3(0, 0.5f, 0), Vec3(1));
    Simulate(3.0f);
    EXPECT_TRUE(rb->IsSleeping());
    Physics::SetGravity(Physics::gravity());  // the same gravity again changes nothing
    Simulate(0.1f);
    EXPECT_TRUE(rb->IsSleeping());
    rb->AddForce(Vec3(0, 0, 2), ForceMode::VelocityChange);
    // The body must be awake as soon as the push is given, before another step runs.
    EXPECT_FALSE(rb->IsSleeping());
    Simulate(0.2f);
    EXPECT_GT(rb->transform().position().z, 0.1f);
}

TEST_F(PhysicsTest, ASlowlySlidingBodySleepsOnlyBelowTheEnergyThreshold) {
    struct Case {
        // The two speeds lie on either side of the limit: 0.05 gives 0.00125 J/kg and 0.15 gives
        // 0.01125 J/kg.
        float speed;  // m/s along frictionless ground: 0.5·v² J/kg against 0.005
        bool sleeps;
    } cases[] = {{0.05f, true}, {0.15f, false}};
    for (const Case& c : cases) {
        SetUp();
        // Both surfaces lose their friction, so the speed stays as set and the box cannot slow
        // down into sleep.
        Ground()->GetComponent<BoxCollider>()->SetMaterial({0, 0});
        Rigidbody* rb = Box(Vec3(0, 0.5f, 0), Vec3(1));
        rb->GetComponent<BoxCollider>()->SetMaterial({0, 0});
        Simulate(0.1f);
        rb->SetVelocity(Vec3(0, 0, c.speed));
        Simulate(3.0f);
        EXPECT_EQ(rb->IsSleeping(), c.sleeps) << "speed " << c.speed;
    }
}

TEST_F(PhysicsTest, WritingTheTransformTeleportsTheBody) {
    Physics::SetGravity(Vec3(0));
    Rigidbody* rb = Ball(Vec3(0, 0, 0));
    rb->SetVelocity(Vec3(1, 0, 0));
    Simulate(0.1f);
    rb->transform().SetPosition(Vec3(10, 0, 0));
    Simulate(0.1f);
    // After the jump to 10 the body goes on at 1 m/s for 0.1 s.
    EXPECT_NEAR(rb->transform().position().x, 10.1f, 1e-3f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f) << "a teleport keeps the velocity";
}

TEST_F(PhysicsTest, GravityCanBeSwitchedPerBodyAndGlobally) {
    Rigidbody* floating = Ball(Vec3(0, 5, 0));
    floating->SetUseGravity(false);
    Rigidbody* falling = Ball(Vec3(3, 5, 0));
    Simulate(0.5f);
    Physics::SetGravity(Vec3(0, -20, 0));
    Simulate(0.5f);
    EXPECT_FLOAT_EQ(floating->transform().position().y, 5);
    // 0.5 s at 9.81, then 0.5 s at 20.
    float expected = 5 - (0.5f * 9.81f * 0.25f + 9.81f * 0.5f * 0.5f + 0.5f * 20 * 0.25f);
    // The three terms are 1.23 m, 2.45 m from the speed already gained and 2.5 m, so the ball ends
    // near -1.18. There is no ground to stop it.
    EXPECT_NEAR(falling->transform().position().y, expected, 0.15f);
}

TEST_F(PhysicsTest, CollidersBelowABodyMoveWithIt) {
    Ground();
    GameObject* root = GameObject::Create("Cart");
    root->transform().SetPosition(Vec3(0, 2, 0));
    // The body has no collider of its own; those of its two children together form its shape.
    root->AddComponent<Rigidbody>();
    GameObject* left = GameObject::Create("L", &root->transform());
    left->transform().SetLocalPosition(Vec3(-1, 0, 0));
    left->AddComponent<BoxCollider>()->SetSize(Vec3(0.5f));
    GameObject* right = GameObject::Create("R", &root->transform());
    right->transform().SetLocalPosition(Vec3(1, 0, 0));
    right->AddComponent<BoxCollider>()->SetSize(Vec3(0.5f));
    auto* probe = root->AddComponent<Probe>();
    Simulate(2.0f);
    // Resting on its two feet, the object's origin floats between them.
    EXPECT_NEAR(root->transform().position().y, 0.25f, 0.03f);
    EXPECT_NEAR(left->transform().position().y, 0.25f, 0.03f);
    EXPECT_GE(probe->collisions, 2) << "contacts of child colliders reach the body's object";
}

TEST_F(PhysicsTest, ExplosionPushFadesWithDistance) {
    struct Case {
        Vec3 at;
        // The push fades linearly, 10 * (1 - distance / 4): 5 at 2 m, 2.5 at 3 m and nothing
        // beyond the radius. Distance is taken to the body's centre; to the surface of this 0.1 m
        // ball the first case would give 5.25.
        float expectedSpeed;  // 10 at the centre, 0 at the 4 m radius
    } cases[] = {{Vec3(2, 0, 0), 5}, {Vec3(0, 0, 3), 2.5f}, {Vec3(5, 0, 0), 0}};
    for (const Case& c : cases) {
        SetUp();
        Physics::SetGravity(Vec3(0));
        Rigidbody* rb = Ball(c.at, 0.1f, 3);
        Simulate(0.02f);
        rb->AddExplosionForce(10, Vec3(0), 4, 0, ForceMode::VelocityChange);
        Simulate(0.02f);
        EXPECT_NEAR(glm::length(rb->velocity()), c.expectedSpeed, 1e-3f);
        if (c.expectedSpeed > 0) {
            EXPECT_GT(glm::dot(rb->velocity(), c.at), 0) << "pushed away from the blast";
        }
    }
}

TEST_F(PhysicsTest, InstallingTwiceStepsOnce) {
    Physics::Install();
    Physics::Install();
    Rigidbody* rb = Ball(Vec3(0, 50, 0));
    rb->SetAngularDrag(0);
    Simulate(1.0f);
    // Two registered steps per frame would double the time simulated and give about -19.6.
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.01f);
}

// Folds the raw bytes of each pose into one number, so a difference in a single bit of a position
// or rotation is meant to show. The order of the bodies counts, so callers must list them alike in
// both runs. The unsigned product wraps on overflow, which is well defined.
uint64_t HashPoses(const std::vector<Rigidbody*>& bodies) {
    uint64_t h = 1469598103934665603ull;
    for (Rigidbody* rb : bodies) {
        Vec3 p = rb->transform().position();
        Quat q = rb->transform().rotation();
        float v[7] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z};
        unsigned char bytes[sizeof v];
        // Copying is the permitted way to read the bytes of floats, and an array of seven floats
        // has no padding that could add stray values.
        std::memcpy(bytes, v, sizeof v);
        for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
    }
    return h;
}

TEST_F(PhysicsTest, SameSceneTwiceGivesSameFinalPoses) {
    uint64_t hashes[2];
    for (uint64_t& hash : hashes) {
        SetUp();
        Ground();
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 12; ++i) {
            // The boxes start with gaps of 0.05 m and small sideways offsets, so they fall onto
            // each other with many contacts, where a change in solving order would alter the
            // result.
            Rigidbody* rb = Box(Vec3(0.1f * float(i % 3), 0.6f + 1.05f * float(i), 0.05f * float(i % 2)), Vec3(1));
            bodies.push_back(rb);
        }
        bodies[3]->AddForce(Vec3(3, 0, 1), ForceMode::VelocityChange);
        Simulate(3.0f);
        hash = HashPoses(bodies);
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}

// A world keeps running between scenes: one emptied by a scene's end must step the next scene
// as a fresh world would, whatever it held before.
TEST_F(PhysicsTest, AnEmptiedWorldStepsASceneAsAFreshOneDoes) {
    auto stack = [this] {
        Ground();
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 12; ++i)
            bodies.push_back(Box(Vec3(0.1f * float(i % 3), 0.6f + 1.05f * float(i), 0.05f * float(i % 2)), Vec3(1)));
        bodies[3]->AddForce(Vec3(3, 0, 1), ForceMode::VelocityChange);
        Simulate(3.0f);
        return HashPoses(bodies);
    };
    const uint64_t fresh = stack();
    // Another scene comes and goes in the same world.
    Engine::Reset();
    // Only the engine is reset here, not Physics, so the second stack runs in a world that has
    // already held other bodies.
    Physics::Install();
    Ground();
    // Thirty small balls in place of twelve boxes leave the world with a different history from
    // that of the stack being compared.
    for (int i = 0; i < 30; ++i) Ball(Vec3(0.3f * float(i % 5), 0.5f + 0.4f * float(i), 0.2f * float(i % 3)), 0.15f);
    Simulate(1.0f);
    Engine::Reset();
    Physics::Install();
    EXPECT_EQ(stack(), fresh);
}

} // namespace
} // namespace td::test

namespace td::test {
namespace {

// Has no fixture, so it resets the engine and physics itself, both before it starts and at its
// end, to keep its zero gravity and its body from other tests.
TEST(SpinCapTest, AnOffCentrePushNeverSpinsABodyPastItsCap) {
    Engine::Reset();
    Physics::Reset();
    Physics::Install();
    Physics::SetGravity(Vec3(0));
    GameObject* go = GameObject::Create("Body");
    auto* rb = go->AddComponent<Rigidbody>();
    go->AddComponent<BoxCollider>();
    Engine::RunFrame(0.02f);
    // A push far from the centre, as a launch at a far-away point gives.
    rb->AddForceAtPosition(Vec3(0, 20, 20), Vec3(0, 0, -30), ForceMode::VelocityChange);
    Engine::RunFrame(0.02f);
    EXPECT_LE(glm::length(rb->angularVelocity()), 7.0f + 1e-3f);
    // The full push is sqrt(20² + 20²) = 28.3 m/s; limiting the spin must not reduce it.
    EXPECT_GT(glm::length(rb->velocity()), 20.0f) << "the linear push is kept";
    Engine::Reset();
    Physics::Reset();
}

} // namespace
} // namespace td::test
