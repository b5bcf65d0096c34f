/*
 * Checks when particles are born, move and die, and how that shows in the playing, emitting and
 * alive states. Each test fills in settings, builds a system on a fresh object and then advances
 * it by whole engine frames, by a direct Simulate call or not at all. Lifetimes have equal ends,
 * so the expected counts follow from elapsed time.
 */
#include "RenderFixture.h"

#include "engine/render/ParticleSystem.h"

namespace td::test {
namespace {

class ParticleTest : public RenderTest {
protected:
    ParticleSystem* Make(ParticleSettings s) { return GameObject::Create("Fx")->AddComponent<ParticleSystem>(s); }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) Engine::RunFrame(dt);
    }
};

TEST_F(ParticleTest, OneShotBurstPlaysThenEndsOnItsOwn) {
    ParticleSettings s;
    s.duration = 0.5f;
    s.lifetime = {1, 1};
    s.bursts = {{0, 20}, {0.25f, 5}};
    ParticleSystem* ps = Make(s);
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 20);  // a burst at 0 is visible at once
    Frames(18);                          // 0.3 s
    EXPECT_EQ(ps->particleCount(), 25);
    Frames(30);  // past the cycle, first burst dead
    // 48 frames make 0.8 s: the 0.5 s cycle is over, but particles that live 1 s keep the system
    // playing. The later burst, born at 0.25 s, is gone by 1.25 s, before the next check at 1.3 s.
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    Frames(30);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, LoopingRateEmitsUntilStopped) {
    ParticleSettings s;
    s.looping = true;
    s.rateOverTime = 30;
    s.lifetime = {0.5f, 0.5f};
    ParticleSystem* ps = Make(s);
    ps->Play();
    Frames(120);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_NEAR(ps->particleCount(), 15, 2);  // rate x lifetime in steady state
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0);  // live ones finish their lives
    // 40 frames are 0.67 s, longer than the 0.5 s lifetime.
    Frames(40);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    Frames(10);
    // The second true also removes the live particles at once, with no frame in between.
    ps->Stop(true, true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, GravityAndSpreadShapeTheMotion) {
    ParticleSettings s;
    s.speed = {10, 10};
    s.angle = 20;
    s.radius = 0;
    s.gravity = 1;
    s.lifetime = {5, 5};
    ParticleSystem* ps = Make(s);
    ps->transform().SetEulerAngles({-90, 0, 0});  // forward = up
    ps->Emit(50);
    for (const Particle& p : ps->particles())
        EXPECT_GT(glm::dot(glm::normalize(p.velocity), Vec3(0, 1, 0)), std::cos(20 * kDeg2Rad) - 1e-4f);
    // One second is well within the 5 s lifetime, so the particles are still there to check. One
    // fired straight up slows from 10 to about 0.2; tilted ones start with less upward speed and
    // end lower.
    ps->Simulate(1.0f);
    for (const Particle& p : ps->particles()) EXPECT_LT(p.velocity.y, 10 - 9.8f + 0.01f);
}

TEST_F(ParticleTest, PlayAndStopReachChildSystems) {
    GameObject* host = GameObject::Create("Boom");
    ParticleSystem* root = ParticlePresets::Explosion(*host);
    auto all = host->GetComponentsInChildren<ParticleSystem>();
    // More than one means that at least one system besides the root is there to be reached.
    ASSERT_GT(all.size(), 1u);
    root->Play();
    for (ParticleSystem* ps : all) EXPECT_TRUE(ps->isPlaying());
    root->Stop();
    for (ParticleSystem* ps : all) EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(root->IsAlive());  // children's particles still flying
}

} // namespace
} // namespace td::test
