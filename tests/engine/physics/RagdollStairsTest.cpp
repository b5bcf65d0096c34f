// The demo scene: a ragdoll tumbling down 30 stairs for 20 simulated seconds.
#include "PhysicsFixture.h"
#include "RagdollStairs.h"

#include "engine/physics/CharacterJoint.h"

#include <cmath>

namespace td::test {
namespace {

TEST_F(PhysicsTest, RagdollTumblesDownStairsIntact) {
    bench::EngineRagdoll doll = bench::BuildEngineRagdollStairs(true);
    const auto& defs = bench::RagdollParts();
    std::vector<Ref<CharacterJoint>> joints(doll.joints.begin(), doll.joints.end());
    std::vector<float> peakForce(joints.size(), 0), peakTorque(joints.size(), 0);
    std::vector<bool> wasBroken(joints.size(), false);
    float deepest = 0;
    bool finite = true;
    Simulate(20.0f, [&](int) {
        for (size_t i = 0; i < doll.parts.size(); ++i) {
            Vec3 p = doll.parts[i]->transform().position();
            finite = finite && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
            // A centre deeper inside a step than its own radius went through the surface.
            deepest = std::max(deepest, bench::DepthInsideSteps(p) - defs[i].radius);
        }
        for (size_t i = 0; i < joints.size(); ++i) {
            CharacterJoint* j = joints[i].Get();
            if (!j || j->isBroken()) {
                wasBroken[i] = true;
                continue;
            }
            peakForce[i] = std::max(peakForce[i], glm::length(j->currentForce()));
            peakTorque[i] = std::max(peakTorque[i], glm::length(j->currentTorque()));
        }
    });
    EXPECT_TRUE(finite);
    EXPECT_LE(deepest, 0.0f) << "a part passed into a step";
    Vec3 pelvis = doll.parts[0]->transform().position();
    const bench::StairsDef& stairs = bench::Stairs();
    EXPECT_GT(pelvis.z, float(stairs.steps) * stairs.run) << "it went all the way down";
    EXPECT_LT(pelvis.y, 1.0f);
    for (size_t i = 0; i < joints.size(); ++i) {
        // An intact joint never felt more than its thresholds; a broken one did, once.
        if (wasBroken[i]) continue;
        EXPECT_LE(peakForce[i], bench::kJointBreakForce) << defs[i + 1].name;
        EXPECT_LE(peakTorque[i], bench::kJointBreakTorque) << defs[i + 1].name;
        EXPECT_TRUE(joints[i]) << defs[i + 1].name;
    }
}

} // namespace
} // namespace td::test

namespace td::test {
namespace {

TEST_F(PhysicsTest, GameLikeTumbleMatchesItsMirrorStraightOnBullet) {
    // The benchmark's game-like scene (spin cap, sleep test, launch push) and its direct copy:
    // built flat they must agree to the bit, or the benchmark compares different work.
    bench::EngineRagdoll doll = bench::BuildEngineRagdollStairs(false, bench::SceneStyle::GameLike);
    bench::LaunchEngineRagdoll(doll);
    bench::DirectRagdollStairs direct(bench::SceneStyle::GameLike);
    Simulate(20.0f, [&](int) { direct.Step(Time::fixedDeltaTime()); });
    int asleep = 0;
    for (size_t i = 0; i < doll.parts.size(); ++i) {
        Vec3 a = doll.parts[i]->transform().position();
        Vec3 b = direct.positions()[i];
        EXPECT_EQ(a, b) << bench::RagdollParts()[i].name;
        asleep += doll.parts[i]->IsSleeping() ? 1 : 0;
    }
    EXPECT_EQ(asleep, int(doll.parts.size())) << "the launched doll comes to rest and sleeps";
}

TEST_F(PhysicsTest, EngineTumbleMatchesTheSameSceneStraightOnBullet) {
    // Built flat, the engine's scene is the direct one to the last bit: the wrapper adds
    // bookkeeping, not physics.
    bench::EngineRagdoll doll = bench::BuildEngineRagdollStairs(false);
    bench::DirectRagdollStairs direct;
    Simulate(20.0f, [&](int) { direct.Step(Time::fixedDeltaTime()); });
    for (size_t i = 0; i < doll.parts.size(); ++i) {
        Vec3 a = doll.parts[i]->transform().position();
        Vec3 b = direct.positions()[i];
        EXPECT_EQ(a, b) << bench::RagdollParts()[i].name;
    }
}

} // namespace
} // namespace td::test
