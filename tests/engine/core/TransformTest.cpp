/*
 * Checks rotation conversion and the rules of the transform tree: world against local pose,
 * reparenting, lookup, sibling order and change versions. The first test uses the quaternion
 * helpers alone; the others build a small tree, change a node and read the effect on it and its
 * relatives. Vectors are compared within a small tolerance because rotations leave rounding
 * errors.
 */
#include "CoreFixture.h"

namespace td::test {
namespace {

class TransformTest : public CoreTest {};

void ExpectVec(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TransformTest, EulerRoundTripsAndAppliesZThenXThenY) {
    const Vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {10, 200, 350}, {80, 10, 5}, {0, 90, 0}, {270, 0, 0}};
    for (const Vec3& e : cases) {
        Quat q = EulerDegrees(e);
        // Compares rotations, not angles: at x = 270 the y and z turns share an axis, so different
        // angle triples can describe the same rotation.
        float angle = AngleBetween(q, EulerDegrees(ToEulerDegrees(q)));
        EXPECT_LT(angle, 0.05f) << e.x << " " << e.y << " " << e.z;
    }
    // 90 about y turns forward (+z) to +x.
    ExpectVec(EulerDegrees({0, 90, 0}) * Vec3(0, 0, 1), {1, 0, 0});
    // z is applied before x: (90, 0, 90) sends +x to +z.
    ExpectVec(EulerDegrees({90, 0, 90}) * Vec3(1, 0, 0), {0, 0, 1});
}

TEST_F(TransformTest, WorldPoseFollowsParentAndSetParentKeepsWorldPose) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c", &p->transform());
    p->transform().SetPosition({1, 0, 0});
    p->transform().SetEulerAngles({0, 90, 0});
    p->transform().SetLocalScale({2, 2, 2});
    c->transform().SetLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and then moved by the
    // parent's (1, 0, 0).
    ExpectVec(c->transform().position(), {3, 0, 0});
    ExpectVec(c->transform().forward(), {1, 0, 0});
    ExpectVec(c->transform().lossyScale(), {2, 2, 2});

    c->transform().SetParent(nullptr, true);
    ExpectVec(c->transform().position(), {3, 0, 0});
    ExpectVec(c->transform().lossyScale(), {2, 2, 2});
    // With false the local numbers are kept and the world pose changes, here to (1, 0, -6).
    c->transform().SetParent(&p->transform(), false);
    ExpectVec(c->transform().localPosition(), {3, 0, 0});

    c->transform().SetPosition({1, 5, 0});
    ExpectVec(c->transform().position(), {1, 5, 0});
    ExpectVec(p->transform().InverseTransformPoint(c->transform().position()), c->transform().localPosition());
}

TEST_F(TransformTest, LookupByNameAndPathAndSiblingOrder) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("Content", &root->transform());
    GameObject* b = GameObject::Create("SelectBtn", &a->transform());
    GameObject* c = GameObject::Create("Other", &root->transform());
    EXPECT_EQ(root->transform().Find("Content/SelectBtn"), &b->transform());
    EXPECT_EQ(root->transform().Find("Content/Missing"), nullptr);
    // Find starts at the direct children and follows the given path; only FindDeep looks further
    // down by a bare name.
    EXPECT_EQ(root->transform().Find("SelectBtn"), nullptr);
    EXPECT_EQ(root->transform().FindDeep("SelectBtn"), &b->transform());
    EXPECT_EQ(c->transform().GetSiblingIndex(), 1);
    c->transform().SetAsFirstSibling();
    EXPECT_EQ(c->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(root->transform().GetChild(1), &a->transform());
}

TEST_F(TransformTest, ParentCannotBecomeItsOwnDescendant) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", &a->transform());
    // The request is refused and both links stay as they were; a cycle would leave walks up the
    // parents without an end.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().parent(), &a->transform());
}

TEST_F(TransformTest, VersionBumpsWhenAnAncestorMoves) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", &a->transform());
    uint32_t v = b->transform().version();
    a->transform().SetPosition({0, 1, 0});
    // Nothing was written to the child itself. Only a difference is required, not a particular
    // step in the number.
    EXPECT_NE(b->transform().version(), v);
}

} // namespace
} // namespace td::test
