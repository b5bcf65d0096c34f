/*
 * Checks that moving a kinematic body with a tween goes through the physics, so a dynamic body in
 * its path is pushed instead of passed through.
 */
#include "TweenFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/RigidbodyTweens.h"

namespace td::test {

class RigidbodyTweenTest : public TweenTest {
protected:
    void SetUp() override {
        TweenTest::SetUp();
        Physics::Reset();
        Physics::Install();
    }
    void TearDown() override {
        // Tweens and objects go first, while the physics their bodies belong to is still there.
        TweenTest::TearDown();
        Physics::Reset();
    }
    static Rigidbody* Box(const char* name, Vec3 at, Vec3 size, bool kinematic) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetKinematic(kinematic);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return rb;
    }
};

TEST_F(RigidbodyTweenTest, KinematicBodyTweenedAlongPushesWhatIsInTheWay) {
    // Without gravity the crate does not fall out of the pusher's path, as there is no floor.
    Physics::SetGravity(Vec3(0));
    Rigidbody* pusher = Box("pusher", Vec3(0, 0, 0), Vec3(1), true);
    Rigidbody* crate = Box("crate", Vec3(2, 0, 0), Vec3(0.5f), false);
    RigidbodyTweens::Move(*pusher, Vec3(4, 0, 0), 1.0f)->SetEase(Ease::Linear);
    // Frames as long as the fixed step keep tween and physics in pace; half of a linear second
    // covers 2 of the 4 units.
    Run(0.5f, Time::fixedDeltaTime());
    EXPECT_NEAR(pusher->transform().position().x, 2.0f, 0.1f);
    Run(0.7f, Time::fixedDeltaTime());
    EXPECT_NEAR(pusher->transform().position().x, 4.0f, 1e-3f);
    // The crate started at x = 2, so it can only be beyond 4.2 if the pusher carried it along.
    EXPECT_GT(crate->transform().position().x, 4.2f);  // shoved ahead, not passed through
}

} // namespace td::test
