// Contacts and triggers: who hears what, when pairs end, layers and ignored pairs.
#include "PhysicsFixture.h"

namespace td::test {
namespace {

// Makes a trigger without a Rigidbody. The collider is switched to a trigger before a step can
// run, so it never acts as a solid box.
GameObject* TriggerBox(const Vec3& at, const Vec3& size) {
    GameObject* t = GameObject::Create("Trigger");
    t->transform().SetPosition(at);
    auto* box = t->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(true);
    return t;
}

TEST_F(PhysicsTest, TriggerSendsEnterStayExitToBothSides) {
    GameObject* zone = TriggerBox(Vec3(0, 5, 0), Vec3(2, 1, 2));
    auto* zoneProbe = zone->AddComponent<Probe>();
    Rigidbody* ball = Ball(Vec3(0, 7, 0));
    auto* ballProbe = ball->gameObject()->AddComponent<Probe>();
    int stepsInside = 0;
    Simulate(2.0f, [&](int) {
        float y = ball->transform().position().y;
        // The ball overlaps the zone while its centre is within the zone's 4.5 to 5.5 widened by
        // the ball's radius of 0.1.
        if (y < 5.5f + 0.1f && y > 4.5f - 0.1f) ++stepsInside;
    });
    for (Probe* p : {zoneProbe, ballProbe}) {
        EXPECT_EQ(p->enters, 1);
        EXPECT_EQ(p->exits, 1);
        EXPECT_GT(p->stays, 0);
        // The first step inside reports an enter and not a stay, hence the minus one. The margin
        // of 2 allows for the steps at the two edges.
        EXPECT_NEAR(p->stays, stepsInside - 1, 2);
        EXPECT_EQ(p->collisions, 0) << "a trigger is not a collision";
    }
    EXPECT_LT(ball->transform().position().y, 3) << "triggers do not stop bodies";
}

// Counts trigger callbacks that arrive once its object began to go away.
struct LateWatch : Component {
    // The counters are static so that they can still be read after the component is destroyed; a
    // test must therefore zero them before use.
    static inline int lateCalls = 0;
    static inline int exits = 0;
    // Destroying the object disables it first, so from here on a callback counts as late. Adding
    // the bool adds 0 or 1.
    void OnDisable() override { gone = true; }
    void OnTriggerStay(Collider&) override { lateCalls += gone; }
    void OnTriggerExit(Collider&) override {
        ++exits;
        lateCalls += gone;
    }
    bool gone = false;
};

TEST_F(PhysicsTest, BodyDestroyedInsideTriggerGivesExitToTriggerOnly) {
    GameObject* zone = TriggerBox(Vec3(0, 0, 0), Vec3(4, 4, 4));
    auto* zoneProbe = zone->AddComponent<Probe>();
    Physics::SetGravity(Vec3(0));
    Rigidbody* ball = Ball(Vec3(0, 0, 0));
    ball->gameObject()->AddComponent<LateWatch>();
    LateWatch::lateCalls = LateWatch::exits = 0;
    Simulate(0.1f);
    // Without a first enter, the missing callbacks checked below would prove nothing.
    ASSERT_EQ(zoneProbe->enters, 1);
    Destroy(ball->gameObject());
    Simulate(0.1f);
    EXPECT_EQ(zoneProbe->exits, 1);
    EXPECT_EQ(LateWatch::exits, 0);
    EXPECT_EQ(LateWatch::lateCalls, 0);
    int stays = zoneProbe->stays;
    Simulate(0.1f);
    // The ended pair must not go on producing stays for the trigger that remains.
    EXPECT_EQ(zoneProbe->stays, stays);
}

TEST_F(PhysicsTest, DisablingOrIgnoringAPairEndsItWithAnExit) {
    struct Case {
        // Serves both to choose the action below and to label a failure.
        const char* how;
    } cases[] = {{"disable collider"}, {"deactivate object"}, {"ignore pair"}, {"switch trigger off"}};
    for (const Case& c : cases) {
        SetUp();
        Physics::SetGravity(Vec3(0));
        GameObject* zone = TriggerBox(Vec3(0, 0, 0), Vec3(4, 4, 4));
        auto* zoneProbe = zone->AddComponent<Probe>();
        Rigidbody* ball = Ball(Vec3(0, 0, 0));
        Simulate(0.1f);
        ASSERT_EQ(zoneProbe->enters, 1) << c.how;
        std::string how = c.how;
        auto* ballCollider = ball->GetComponent<SphereCollider>();
        if (how == "disable collider") ballCollider->SetEnabled(false);
        if (how == "deactivate object") ball->gameObject()->SetActive(false);
        if (how == "ignore pair") Physics::IgnoreCollision(ballCollider, zone->GetComponent<BoxCollider>());
        // The ball is then inside a solid box, but the trigger pair must still end with its exit.
        if (how == "switch trigger off") zone->GetComponent<BoxCollider>()->SetTrigger(false);
        Simulate(0.2f);
        EXPECT_EQ(zoneProbe->exits, 1) << c.how;
        int staysAfter = zoneProbe->stays;
        Simulate(0.1f);
        EXPECT_EQ(zoneProbe->stays, staysAfter) << c.how;
        // The pair must not open again after its exit, which would raise this to 2.
        EXPECT_EQ(zoneProbe->enters, 1) << c.how;
    }
}

TEST_F(PhysicsTest, TriggerCarriedByAKinematicBodyMeetsStaticScenery) {
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().SetPosition(Vec3(0, 0, 3));
    wall->AddComponent<BoxCollider>()->SetSize(Vec3(2, 2, 0.2f));
    auto* wallProbe = wall->AddComponent<Probe>();
    Rigidbody* sweeper = Box(Vec3(0, 0, 0), Vec3(0.5f));
    sweeper->SetKinematic(true);
    // Neither side is a dynamic body here, yet the pair has to be reported to both.
    sweeper->GetComponent<BoxCollider>()->SetTrigger(true);
    auto* probe = sweeper->gameObject()->AddComponent<Probe>();
    // Moves 0.1 m in each of the 50 steps, from 0 to 5. The 0.5 m box meets the wall at about z =
    // 2.65 and leaves it at about 3.35.
    Simulate(1.0f, [&](int step) { sweeper->MovePosition(Vec3(0, 0, 0.1f * float(step + 1))); });
    EXPECT_EQ(probe->enters, 1);
    EXPECT_EQ(probe->exits, 1);
    EXPECT_EQ(wallProbe->enters, 1);
    EXPECT_NEAR(sweeper->transform().position().z, 5.0f, 0.11f) << "a trigger is not stopped";
}

TEST_F(PhysicsTest, TriggerWithoutABodyReportsStaticColliders) {
    GameObject* crate = GameObject::Create("Crate");
    crate->transform().SetPosition(Vec3(0, 0, 0));
    crate->AddComponent<BoxCollider>();
    GameObject* mask = TriggerBox(Vec3(5, 0, 0), Vec3(1));
    auto* probe = mask->AddComponent<Probe>();
    Simulate(0.1f);
    EXPECT_EQ(probe->enters, 0);
    // The mask now spans 0 to 1 on X and so overlaps the crate centred on 0. Neither object has a
    // body, so moving the transform alone must be enough to start the pair.
    mask->transform().SetPosition(Vec3(0.5f, 0, 0));
    Simulate(0.1f);
    EXPECT_EQ(probe->enters, 1);
    mask->transform().SetPosition(Vec3(5, 0, 0));
    Simulate(0.1f);
    EXPECT_EQ(probe->exits, 1);
}

TEST_F(PhysicsTest, LayerMatrixAndIgnoredPairsLetBodiesPass) {
    struct Case {
        const char* how;
        bool passes;
    } cases[] = {{"none", false}, {"layer matrix", true}, {"ignore pair", true}, {"ignore then restore", false}};
    for (const Case& c : cases) {
        SetUp();
        GameObject* ground = Ground(0, 14);
        Rigidbody* ball = Ball(Vec3(0, 1, 0));
        ball->gameObject()->SetLayer(9);
        std::string how = c.how;
        auto* ballCol = ball->GetComponent<SphereCollider>();
        auto* groundCol = ground->GetComponent<BoxCollider>();
        if (how == "layer matrix") Physics::IgnoreLayerCollision(9, 14);
        if (how == "ignore pair" || how == "ignore then restore") Physics::IgnoreCollision(ballCol, groundCol);
        if (how == "ignore then restore") Physics::IgnoreCollision(ballCol, groundCol, false);
        // Reports pairs ignored one by one, not the layer matrix: in the layer case the ball
        // passes although this is false.
        EXPECT_EQ(Physics::GetIgnoreCollision(ballCol, groundCol), how == "ignore pair");
        Simulate(1.0f);
        // With nothing in the way the ball falls about 4.9 m in the second, from 1 to about -3.9.
        EXPECT_EQ(ball->transform().position().y < -1, c.passes) << c.how;
    }
}

TEST_F(PhysicsTest, MovingToAnIgnoredLayerAtRunTimeLetsABodyPass) {
    Physics::IgnoreLayerCollision(9, 14);
    Ground(0, 14);
    Rigidbody* ball = Ball(Vec3(0, 0.5f, 0));
    Simulate(1.0f);
    EXPECT_NEAR(ball->transform().position().y, 0.1f, 0.02f);
    // The ball already rests on the ground, so the contact that exists must be dropped, not just
    // new ones filtered.
    ball->gameObject()->SetLayer(9);
    Simulate(1.0f);
    EXPECT_LT(ball->transform().position().y, -1);
}

TEST_F(PhysicsTest, CollisionNamesTheOtherSideAndItsLayer) {
    GameObject* ground = Ground(0, 14);
    Rigidbody* ball = Ball(Vec3(0, 0.5f, 0));
    ball->gameObject()->SetLayer(9);
    // Keeps what the callback says about the other side. The pointers are read only after the
    // count is known to be 1, so a null body means that the other side has none and not that
    // nothing arrived.
    struct Seen : Component {
        void OnCollisionEnter(const Collision& c) override {
            layer = c.layer;
            body = c.rigidbody;
            object = c.gameObject;
            collider = c.collider;
            ++count;
        }
        int layer = -1, count = 0;
        Rigidbody* body = nullptr;
        GameObject* object = nullptr;
        Collider* collider = nullptr;
    };
    auto* onBall = ball->gameObject()->AddComponent<Seen>();
    auto* onGround = ground->AddComponent<Seen>();
    Simulate(1.0f);
    ASSERT_EQ(onBall->count, 1);
    ASSERT_EQ(onGround->count, 1);
    EXPECT_EQ(onBall->layer, 14);
    EXPECT_EQ(onBall->body, nullptr);
    EXPECT_EQ(onBall->object, ground);
    EXPECT_EQ(onBall->collider, ground->GetComponent<BoxCollider>());
    EXPECT_EQ(onGround->layer, 9);
    EXPECT_EQ(onGround->body, ball);
}

TEST_F(PhysicsTest, RemovedBodyLeavesItsCollidersToTheBodyAbove) {
    Physics::SetGravity(Vec3(0));
    Rigidbody* part = Box(Vec3(0, 0, 0), Vec3(1), 2);
    GameObject* arrow = GameObject::Create("Arrow", &part->transform());
    arrow->transform().SetLocalPosition(Vec3(0, 0, 0.8f));
    // A body on a child takes over the colliders of its own object, so the part above does not own
    // this one for now.
    auto* arrowBody = arrow->AddComponent<Rigidbody>();
    auto* arrowCol = arrow->AddComponent<BoxCollider>();
    arrowCol->SetSize(Vec3(0.1f, 0.1f, 0.6f));
    Simulate(0.04f);
    EXPECT_EQ(arrowCol->attachedRigidbody(), arrowBody);
    // Only the component is destroyed. The object and its collider stay, and the collider passes
    // to the nearest body above.
    Destroy(arrowBody);
    Simulate(0.04f);
    EXPECT_EQ(arrowCol->attachedRigidbody(), part);
    part->SetVelocity(Vec3(1, 0, 0));
    Simulate(1.0f);
    // The part moves at 1 m/s for 1 s. A collider left behind without a body would stay at x = 0;
    // the offset of 0.8 along Z must also hold.
    EXPECT_NEAR(arrow->transform().position().x, 1.0f, 0.02f) << "the arrow rides with the part";
    EXPECT_NEAR(arrow->transform().position().z, 0.8f, 0.02f);
}

TEST_F(PhysicsTest, MaterialBouncinessMakesABallBounceUnlessItLandsSlowly) {
    struct Case {
        float bounciness;
        // From 0.25 the ball falls 0.15 m, and sqrt(2 * 9.81 * 0.15) is about 1.7 m/s.
        float height;  // of the ball's centre; it rests at 0.1
        bool bounces;
    } cases[] = {
        {0, 2, false},
        {1, 2, true},
        {1, 0.25f, false},  // lands at 1.7 m/s, below the bounce threshold
    };
    for (const Case& c : cases) {
        SetUp();
        GameObject* ground = Ground();
        // Both surfaces get the same bounciness of 0 or 1, so averaging, multiplying or taking the
        // larger of the two gives the same value.
        ground->GetComponent<BoxCollider>()->SetMaterial({c.bounciness, 0.6f});
        Rigidbody* ball = Ball(Vec3(0, c.height, 0));
        ball->GetComponent<SphereCollider>()->SetMaterial({c.bounciness, 0.6f});
        float best = 0;
        bool landed = false;
        Simulate(1.5f, [&](int) {
            float y = ball->transform().position().y;
            // Heights count only once the ball has come within 0.05 of its resting height, so the
            // starting height is not taken for a bounce.
            if (y < 0.15f) landed = true;
            if (landed) best = std::max(best, y);
        });
        // A bounce must regain more than half of the drop: a peak above 1.05 from a height of 2,
        // or above 0.175 from 0.25.
        EXPECT_EQ(best > 0.1f + 0.5f * (c.height - 0.1f), c.bounces)
            << "bounciness " << c.bounciness << " height " << c.height << " peak " << best;
    }
}

} // namespace
} // namespace td::test
