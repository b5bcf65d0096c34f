/*
 * Calls the contact handlers of touch-driven traps directly with prepared bodies, then steps
 * physics and reads the resulting velocities or states. The bodies float without gravity, so any
 * speed they gain comes from the trap under test. Each test follows one order: build the objects,
 * run a step, make the contact, and step again, because a push shows in a body's velocity only
 * after physics has run. Tests with a table call Fresh() for each row so that no body or speed
 * carries over.
 */
#include "character/CharacterFixture.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tweens.h"
#include "game/camera/CameraZoom.h"
#include "game/character/CharacterCollie.h"
#include "game/character/DollPart.h"
#include "game/traps/Boom.h"
#include "game/traps/Boxing.h"
#include "game/traps/BuffSpeed.h"
#include "game/traps/Glass.h"
#include "game/traps/Pike.h"
#include "game/traps/TurnItem.h"

namespace td::test {
namespace {

// Length of one frame and of one physics step, in seconds. An acceleration a therefore shows after
// one step as a speed of a x 0.02; 70 gives 1.4.
constexpr float kStep = 0.02f;

class ContactTrapsTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        Start();
    }
    void TearDown() override {
        // Tweens are stopped first, while the objects they move still exist.
        Tweens::KillAll();
        CharacterTest::TearDown();
    }
    /// A run in play with a follow camera that can shake.
    void Start() {
        StartRun();
        zoom_ = GameObject::Create("FollowCamera")->AddComponent<CameraZoom>();
        Steps(1);
    }
    void Fresh() {
        Reset();
        ResetCharacter();
        Start();
    }
    void Steps(int n) { Frames(n, kStep); }
    /// A TNT crate at `at`: two kinematic pieces and its touch sphere.
    static Boom* Crate(Vec3 at) {
        GameObject* crate = GameObject::Create("Crate");
        crate->transform().SetPosition(at);
        crate->AddComponent<SphereCollider>()->SetRadius(0.6f);
        // Two pieces 0.6 wide, centred at -0.3 and 0.3, meet in the middle and form a block 1.2 on
        // each side. They start kinematic, and losing that state is how the tests recognise a
        // crate broken open.
        for (float x : {-0.3f, 0.3f}) {
            GameObject* piece = GameObject::Create("Piece", &crate->transform());
            piece->transform().SetLocalPosition({x, 0, 0});
            piece->AddComponent<BoxCollider>()->SetSize({0.6f, 1.2f, 1.2f});
            auto* rb = piece->AddComponent<Rigidbody>();
            rb->SetKinematic(true);
            rb->SetUseGravity(false);
        }
        // Added last, so the sphere and the pieces are already there for Boom to collect.
        return crate->AddComponent<Boom>();
    }
    static GameObject* Floating(const char* name, Vec3 at, int layer) {
        GameObject* ob = Body(name, at, layer);
        ob->GetComponent<Rigidbody>()->SetUseGravity(false);
        return ob;
    }
    static Vec3 Velocity(GameObject* ob) { return ob->GetComponent<Rigidbody>()->velocity(); }

    // Belongs to the current run: Start() replaces it, so it must not be kept across Fresh().
    CameraZoom* zoom_ = nullptr;
};

TEST_F(ContactTrapsTest, TNTExplodesOnVehiclesAndBodyPartsButThrowsOnlyBodyPartsInReach) {
    struct Case {
        const char* what;
        int touchLayer;
        bool explodes;
    };
    // Layer 15 stands for vehicles, 9 for body parts and 14 for scenery throughout these tests.
    const Case cases[] = {
        {"a vehicle", 15, true},
        {"a body part", 9, true},
        {"scenery", 14, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Boom* boom = Crate({0, 10, 0});
        // Distance and layer are tested apart. Near, 2 away, is in reach and Far, 3.5 away, is
        // not, though both are body parts; Vehicle is as close as Near, so only its layer can
        // spare it.
        GameObject* near = Floating("Near", {2, 10, 0}, 9);
        GameObject* far = Floating("Far", {0, 10, 3.5f}, 9);
        GameObject* crateNearby = Floating("Vehicle", {-2, 10, 0}, 15);
        Steps(1);
        boom->OnCollisionEnter(Contact(5, c.touchLayer));
        // The shake starts within the contact call itself, whereas the thrown body needs the step
        // below before its speed can be read.
        EXPECT_EQ(zoom_->shakeTimer > 0, c.explodes);
        Steps(1);
        if (c.explodes) {
            EXPECT_NEAR(Velocity(near).x, Explode::kDefaultForce, 0.5f) << "thrown away from the crate";
        } else {
            EXPECT_NEAR(glm::length(Velocity(near)), 0, 1e-3f);
        }
        EXPECT_NEAR(glm::length(Velocity(far)), 0, 1e-3f) << "out of reach";
        EXPECT_NEAR(glm::length(Velocity(crateNearby)), 0, 1e-3f) << "only body parts are thrown";
    }
}

TEST_F(ContactTrapsTest, TNTWithNoForceThrowsByThree) {
    Boom* boom = Crate({0, 10, 0});
    // Zero does not mean a blast without effect: the crate falls back to kFallbackForce. The body
    // hangs straight above the crate, so the whole throw appears in y.
    boom->force = 0;
    GameObject* near = Floating("Near", {0, 12, 0}, 9);
    Steps(1);
    boom->OnCollisionEnter(Contact(5, 9));
    Steps(1);
    EXPECT_NEAR(Velocity(near).y, Boom::kFallbackForce, 0.05f);
}

TEST_F(ContactTrapsTest, ABlastBreaksOpenTheCratesInReachWithoutSettingThemOff) {
    Boom* first = Crate({0, 10, 0});
    // The second crate is 2.5 from the first and gets broken open; the third, 4 away on the other
    // side, must stay whole.
    Boom* second = Crate({2.5f, 10, 0});
    Boom* outOfReach = Crate({-4, 10, 0});
    // In reach of the second crate only: thrown if the second went off too.
    GameObject* beyond = Floating("Beyond", {5, 10, 0}, 9);
    Steps(1);
    first->OnCollisionEnter(Contact(5, 15));
    Steps(1);
    // Broken open means that no piece is kinematic any longer. An empty list counts as not loose,
    // so a crate that collected no pieces cannot pass as broken.
    auto loose = [](Boom* b) {
        for (const Ref<Rigidbody>& rb : b->listRb)
            if (rb->isKinematic()) return false;
        return !b->listRb.empty();
    };
    EXPECT_TRUE(loose(first)) << "a crate breaks itself open";
    EXPECT_TRUE(loose(second));
    EXPECT_FALSE(loose(outOfReach));
    EXPECT_NEAR(glm::length(Velocity(beyond)), 0, 1e-3f);
    // 40 frames at 60 per second are about 0.67 s. The 130 below bring the total to about 2.8 s,
    // so the first check falls between the loss of the sphere and the vanishing of the pieces.
    Frames(40, 1.0f / 60.0f);  // past half a second
    EXPECT_FALSE(second->sphereCollider) << "the touch sphere goes after half a second";
    EXPECT_TRUE(second->listRb[0]->gameObject()->activeSelf());
    Frames(130, 1.0f / 60.0f);  // past two and a half seconds
    EXPECT_FALSE(second->listRb[0]->gameObject()->activeSelf()) << "the pieces vanish";
    EXPECT_TRUE(outOfReach->listRb[0]->gameObject()->activeSelf());
}

TEST_F(ContactTrapsTest, SpikesHurtAndDriveOnlyTheMainBodyAlongWorldZByTheirTurn) {
    struct Case {
        const char* what;
        bool mainBody;
        bool reversed;
        float expectedVz;  // m/s after one step
    };
    const Case cases[] = {
        {"main body, turning forward", true, false, 70 * kStep},
        {"main body, reversed", true, true, -70 * kStep},
        {"another body part", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        ClearTally();
        GameObject* trap = GameObject::Create("Pike");
        // With this quarter turn a push along the trap's own axes would show up in x, so a speed
        // in z proves that the world axis is used.
        trap->transform().SetEulerAngles({0, 90, 0});  // its own axes do not matter
        auto* turn = trap->AddComponent<TurnItem>();
        turn->IsPrevert = c.reversed;
        auto* pike = trap->AddComponent<Pike>();
        GameObject* part = Floating("Hips", {0, 10, 0}, 9);
        auto* doll = part->AddComponent<DollPart>();
        doll->delayTime = 0;
        // CharacterCollie is what makes a part the main body here. The row without it has the same
        // layer and speed, yet must be neither driven nor hurt.
        if (c.mainBody) part->AddComponent<CharacterCollie>();
        Steps(1);
        // Gives the spikes a speed to base damage on. It points along y, so it does not disturb
        // the z speed checked below.
        part->GetComponent<Rigidbody>()->SetVelocity({0, 10, 0});
        pike->OnTriggerStay(*part->GetComponent<Collider>());
        Steps(1);
        EXPECT_NEAR(Velocity(part).z, c.expectedVz, 1e-3f);
        EXPECT_EQ(tally().DamageScore > 0, c.mainBody) << "damage by its speed, main body only";
    }
}

TEST_F(ContactTrapsTest, ASpeedPadPushesAlongItsDirectionAndAVehicleFlattensIt) {
    struct Case {
        const char* what;
        Vec3 direction;
        int power;
        Vec3 push;  // acceleration expected on the first contact
    };
    // A zero direction means the pad's own back, hence -10 in z. A direction that is set is
    // multiplied by the power without being normalised: (0, 1, 1) x 10 gives (0, 10, 10), not a
    // push of total length 10.
    const Case cases[] = {
        {"no direction: its own back", Vec3(0), 10, {0, 0, -10}},
        {"a direction of its own", {0, 1, 1}, 10, {0, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        auto* pad = GameObject::Create("Pad")->AddComponent<BuffSpeed>();
        pad->trapType = TrapType::BuffSpeed;
        pad->direction = c.direction;
        pad->power = c.power;
        GameObject* part = Floating("Part", {0, 10, 0}, 9);
        GameObject* car = Floating("Car", {5, 10, 0}, 15);
        Steps(1);
        pad->OnTriggerStay(*part->GetComponent<Collider>());
        Steps(1);
        EXPECT_NEAR(glm::length(Velocity(part) - c.push * kStep), 0, 1e-3f);
        pad->OnTriggerStay(*car->GetComponent<Collider>());
        pad->OnTriggerStay(*part->GetComponent<Collider>());
        Steps(1);
        // The second contact, after the car's, may add only the level part of the push. In the
        // second row the part has 0.2 in both y and z after the first contact; y then stays at 0.2
        // while z grows to 0.4.
        Vec3 flat = c.push * kStep;
        flat.y = 0;
        EXPECT_NEAR(Velocity(part).y, c.push.y * kStep, 1e-3f) << "no more lift after a vehicle";
        EXPECT_NEAR(Velocity(part).z, c.push.z * kStep + flat.z, 1e-3f);
    }
}

TEST_F(ContactTrapsTest, AFanLiftsStraightUp) {
    GameObject* fanOb = GameObject::Create("Fan");
    // The tilt would lean a push along the fan's own up axis; the expected speed is purely
    // vertical, 20 x 0.02 = 0.4.
    fanOb->transform().SetEulerAngles({40, 0, 0});
    auto* fan = fanOb->AddComponent<BuffSpeed>();
    fan->trapType = TrapType::Fan;
    fan->power = 20;
    GameObject* part = Floating("Part", {0, 10, 0}, 9);
    Steps(1);
    fan->OnTriggerStay(*part->GetComponent<Collider>());
    Steps(1);
    EXPECT_NEAR(glm::length(Velocity(part) - Vec3(0, 20 * kStep, 0)), 0, 1e-3f);
}

TEST_F(ContactTrapsTest, TheGloveJabsOnceToTheLaneMiddleAtTheFirstPart) {
    GameObject* gloveOb = GameObject::Create("Glove");
    gloveOb->transform().SetPosition({2, 1, 0});
    gloveOb->AddComponent<SphereCollider>()->SetRadius(0.4f);
    auto* rb = gloveOb->AddComponent<Rigidbody>();
    rb->SetKinematic(true);
    auto* glove = gloveOb->AddComponent<Boxing>();
    GameObject* first = Floating("First", {1.5f, 1.4f, 0.3f}, 9);
    // Placed well away from the first part in height and depth, so a glove that aimed again would
    // end somewhere else.
    GameObject* second = Floating("Second", {-1, 3, 2}, 9);
    GameObject* scenery = Floating("Rock", {1, 2, 1}, 14);
    Steps(1);
    EXPECT_EQ(rb->mass(), Boxing::kMass);
    glove->OnTriggerEnter(*scenery->GetComponent<Collider>());
    EXPECT_FALSE(glove->isPunch);
    glove->OnTriggerEnter(*first->GetComponent<Collider>());
    glove->OnTriggerEnter(*second->GetComponent<Collider>());
    Steps(20);
    EXPECT_TRUE(glove->isPunch);
    // The target mixes two sources: x is the lane's middle, 0, while y and z are those of the
    // first part, 1.4 and 0.3. The 20 steps before this give the jab 0.4 s to finish.
    EXPECT_NEAR(glm::length(gloveOb->transform().position() - Vec3(0, 1.4f, 0.3f)), 0, 1e-3f);
}

TEST_F(ContactTrapsTest, GlassShattersUnlessTheSurfaceIsGlassProof) {
    // Layer 11 is the glass-proof one; the other two must break the pane.
    for (int layer : {11, 9, 14}) {
        SCOPED_TRACE("layer " + std::to_string(layer));
        Fresh();
        GameObject* pane = GameObject::Create("Glass");
        pane->transform().SetPosition({0, 10, 0});
        auto* solid = pane->AddComponent<BoxCollider>();
        solid->SetSize({4, 3, 0.1f});
        GameObject* shard = GameObject::Create("Shard", &pane->transform());
        shard->AddComponent<BoxCollider>()->SetSize({1, 1, 0.1f});
        auto* shardBody = shard->AddComponent<Rigidbody>();
        shardBody->SetKinematic(true);
        auto* glass = pane->AddComponent<Glass>();
        GameObject* other = Floating("Other", {0, 20, 0}, layer);
        Steps(1);
        glass->OnTriggerEnter(*shard->GetComponent<Collider>());
        EXPECT_FALSE(glass->broken()) << "its own pieces do not break it";
        // The ground has the same layer as the body that follows, so in the breaking rows it is
        // its being part of the still course, not its layer, that keeps the pane whole.
        glass->OnTriggerEnter(*Ground({0, 9, 0}, {10, 1, 10}, layer)->GetComponent<Collider>());
        EXPECT_FALSE(glass->broken()) << "nor the still course it stands on";
        glass->OnTriggerEnter(*other->GetComponent<Collider>());
        const bool breaks = layer != 11;
        EXPECT_EQ(glass->broken(), breaks);
        EXPECT_EQ(solid->enabled(), !breaks);
        EXPECT_EQ(shardBody->isKinematic(), !breaks);
        // 130 frames at 60 per second are about 2.2 s, just past the two seconds after which the
        // pieces go.
        Frames(130, 1.0f / 60.0f);
        EXPECT_EQ(shard->activeSelf(), !breaks) << "the pieces go two seconds later";
    }
}

} // namespace
} // namespace td::test
