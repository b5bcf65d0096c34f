// Ray casts, sphere overlaps, layer names and masks.
#include "PhysicsFixture.h"

namespace td::test {
namespace {

// Checks how layer names turn into bit masks and how rays, sphere overlaps and bounds pick out
// colliders. The name test needs no scene; the mask and distance tests share the three walls that
// QueryScene builds, and the others place their own objects. Expected distances follow from sizes
// and positions, measured to the near surface rather than the centre.
TEST_F(PhysicsTest, LayerNamesMakeMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
    ASSERT_TRUE(LayerMask::SetLayerName(8, "Ground"));
    ASSERT_TRUE(LayerMask::SetLayerName(15, "Vehicle"));
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Nope"));
    EXPECT_EQ(LayerMask::NameToLayer("Vehicle"), 15);
    EXPECT_EQ(LayerMask::LayerToName(8), "Ground");
    EXPECT_EQ(LayerMask::GetMask("Ground", "Vehicle"), (1u << 8) | (1u << 15));
    EXPECT_EQ(LayerMask::GetMask("Ground", "Missing"), 1u << 8);
}

class QueryScene : public PhysicsTest {
protected:
    void SetUp() override {
        // The base SetUp resets the world, so it has to run before any wall is made.
        PhysicsTest::SetUp();
        // Three walls across the +Z axis on layers 0, 8 and 9; the middle one is a trigger.
        for (int i = 0; i < 3; ++i) {
            GameObject* w = GameObject::Create("Wall" + std::to_string(i));
            // Gives layers 0, 8 and 9 for i = 0, 1 and 2.
            w->SetLayer(i == 0 ? 0 : 7 + i);
            w->transform().SetPosition(Vec3(0, 0, 2.0f + 2.0f * float(i)));
            auto* box = w->AddComponent<BoxCollider>();
            box->SetSize(Vec3(2, 2, 0.2f));
            box->SetTrigger(i == 1);
            walls[i] = w;
        }
        Simulate(0.02f);
    }
    GameObject* walls[3];
};

TEST_F(QueryScene, RaycastFindsNearestHitOnMaskedLayers) {
    // The walls are 0.2 thick and centred at z = 2, 4 and 6, so their near faces are at 1.9, 3.9
    // and 5.9. A reach of 1.5 therefore misses everything and 5 misses the last wall. Leaving
    // triggers out makes the ray pass wall 1 and hit wall 2.
    struct Case {
        uint32_t mask;
        float maxDistance;
        bool triggers;
        int wall;  // -1: no hit
    } cases[] = {
        {LayerMask::kEverything, 100, true, 0},
        {1u << 8 | 1u << 9, 100, true, 1},
        {1u << 8 | 1u << 9, 100, false, 2},
        {1u << 9, 5, true, -1},
        {LayerMask::kEverything, 1.5f, true, -1},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool found = Physics::Raycast(Ray(Vec3(0), Vec3(0, 0, 1)), hit, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(found, c.wall >= 0) << "mask " << c.mask;
        if (!found) continue;
        EXPECT_EQ(hit.gameObject, walls[c.wall]);
        EXPECT_NEAR(hit.distance, 1.9f + 2.0f * float(c.wall), 1e-3f);
        // The ray starts at the origin with a unit direction along z, so the hit's z equals its
        // distance.
        EXPECT_NEAR(hit.point.z, hit.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
        // The walls have a collider but no Rigidbody.
        EXPECT_EQ(hit.rigidbody, nullptr);
    }
}

TEST_F(QueryScene, RaycastAllReturnsEveryHitNearestFirst) {
    auto hits = Physics::RaycastAll(Ray(Vec3(0), Vec3(0, 0, 1)), 100);
    // The trigger wall counts too, as triggers are not excluded here.
    ASSERT_EQ(hits.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(hits[size_t(i)].gameObject, walls[i]);
    EXPECT_TRUE(Physics::RaycastAll(Ray(Vec3(0), Vec3(0, 0, -1)), 100).empty());
}

TEST_F(QueryScene, SphereOverlapAndCheckHonourTheMask) {
    // The sphere spans z 2 to 4, touching walls 0 and 1. With radius 0.5 it spans 2.5 to 3.5 and
    // fits in the gap between them.
    auto all = Physics::OverlapSphere(Vec3(0, 0, 3), 1.0f);
    EXPECT_EQ(all.size(), 2u);
    auto only8 = Physics::OverlapSphere(Vec3(0, 0, 3), 1.0f, 1u << 8);
    ASSERT_EQ(only8.size(), 1u);
    EXPECT_EQ(only8[0]->gameObject(), walls[1]);
    EXPECT_TRUE(Physics::CheckSphere(Vec3(0, 0, 6), 0.5f, 1u << 9));
    EXPECT_FALSE(Physics::CheckSphere(Vec3(0, 0, 6), 0.5f, 1u << 8));
    EXPECT_FALSE(Physics::CheckSphere(Vec3(0, 0, 3), 0.5f));
}

TEST_F(PhysicsTest, RayHitsAChildColliderOfACompoundBody) {
    Physics::SetGravity(Vec3(0));
    Rigidbody* rb = Box(Vec3(0, 0, 5), Vec3(1));
    GameObject* arm = GameObject::Create("Arm", &rb->transform());
    arm->transform().SetLocalPosition(Vec3(3, 0, 0));
    arm->AddComponent<SphereCollider>()->SetRadius(0.5f);
    Simulate(0.02f);
    RaycastHit hit;
    // At x = 3 the ray misses the main box and meets only the arm's sphere, at 5 - 0.5 = 4.5.
    ASSERT_TRUE(Physics::Raycast(Ray(Vec3(3, 0, 0), Vec3(0, 0, 1)), hit));
    // The hit names the child that owns the collider, but the body is the parent's.
    EXPECT_EQ(hit.gameObject, arm);
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST_F(PhysicsTest, BoundsGiveTheClosestPoint) {
    GameObject* g = GameObject::Create("Crate");
    g->transform().SetPosition(Vec3(1, 2, 3));
    auto* box = g->AddComponent<BoxCollider>();
    box->SetSize(Vec3(2, 4, 6));
    Bounds b = box->bounds();
    // Extents are half sizes. The box covers x from 0 to 2, so the point at x = 10 is clamped to
    // 2.
    EXPECT_NEAR(b.extents.x, 1, 1e-3f);
    EXPECT_NEAR(b.extents.z, 3, 1e-3f);
    Vec3 p = box->ClosestPointOnBounds(Vec3(10, 2, 3));
    EXPECT_NEAR(p.x, 2, 1e-3f);
    EXPECT_TRUE(b.Contains(Vec3(1, 2, 3)));
}

} // namespace
} // namespace td::test
