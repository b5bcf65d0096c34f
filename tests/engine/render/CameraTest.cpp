#include "RenderFixture.h"

namespace td::test {
namespace {

class CameraTest : public RenderTest {
protected:
    Camera* MakeCamera(Vec3 pos, Vec3 euler) {
        GameObject* go = GameObject::Create("Cam");
        go->transform().SetPosition(pos);
        go->transform().SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, ScreenToWorldAndBackRoundTrip) {
    struct Case { bool ortho; Vec3 pos; Vec3 euler; Vec3 screen; } cases[] = {
        {false, {0, 0, 0}, {0, 0, 0}, {640, 360, 10}},
        {false, {3, 5, -8}, {20, 35, 0}, {0, 0, 4}},
        {false, {3, 5, -8}, {20, 35, 0}, {1280, 720, 55}},
        {true, {-10, 2, 0}, {0, 90, 0}, {100, 650, 10}},
        {true, {0, 30, 0}, {90, 0, 0}, {1200, 20, 30}},
    };
    for (const Case& c : cases) {
        Camera* cam = MakeCamera(c.pos, c.euler);
        cam->orthographic = c.ortho;
        cam->orthographicSize = 7;
        Vec3 world = cam->ScreenToWorldPoint(c.screen);
        Vec3 back = cam->WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
        EXPECT_NEAR(back.z, c.screen.z, 1e-3f);
        // The ray through the pixel passes through that world point.
        Ray ray = cam->ScreenPointToRay(Vec2(c.screen));
        Vec3 toPoint = world - ray.origin;
        EXPECT_NEAR(glm::length(glm::cross(toPoint, ray.direction)), 0, 1e-3f * glm::length(toPoint) + 1e-4f);
        EXPECT_GT(glm::dot(toPoint, ray.direction), 0);
    }
}

TEST_F(CameraTest, ScreenAxesMatchTheWorld) {
    // Looking along +Z: right of the screen is +X, top is +Y, the centre is straight ahead.
    Camera* cam = MakeCamera(Vec3(0), Vec3(0));
    Vec3 centre = cam->ScreenToWorldPoint({640, 360, 5});
    EXPECT_NEAR(glm::distance(centre, Vec3(0, 0, 5)), 0, 1e-4f);
    EXPECT_GT(cam->ScreenToWorldPoint({1280, 360, 5}).x, 0.5f);
    EXPECT_GT(cam->ScreenToWorldPoint({640, 720, 5}).y, 0.5f);
    // 60 degrees vertical: the top edge at 5 m is 5 * tan(30°) up.
    EXPECT_NEAR(cam->ScreenToWorldPoint({640, 720, 5}).y, 5 * std::tan(30 * kDeg2Rad), 1e-4f);
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}).z, 0);  // behind: negative depth
}

TEST_F(CameraTest, OrthographicSizeFramesARectangle) {
    // A 512 x 512 picture of a rectangle 100 wide and 25 high seen from the side (x axis):
    // wider than the picture, so size = width * h / w, and half of it is the orthographic size.
    struct Case { float w, h; int pw, ph; float size; } cases[] = {
        {100, 25, 512, 512, 50}, {20, 40, 512, 512, 20}, {40, 10, 1024, 512, 10}, {10, 40, 1024, 512, 20},
    };
    for (const Case& c : cases) {
        Camera* cam = MakeCamera({-20, 3, 7}, {0, 90, 0});
        cam->orthographic = true;
        cam->SetTargetSize(c.pw, c.ph);
        float size = c.w / c.h <= float(c.pw) / float(c.ph) ? c.h : c.w * float(c.ph) / float(c.pw);
        cam->orthographicSize = size / 2;
        EXPECT_NEAR(cam->orthographicSize, c.size, 1e-4f);
        // Corners of the rectangle (z along the picture's x, y up) land inside, one side touching.
        float maxX = 0, maxY = 0;
        for (float sz : {-0.5f, 0.5f})
            for (float sy : {-0.5f, 0.5f}) {
                Vec3 v = cam->WorldToViewportPoint({0, 3 + sy * c.h, 7 + sz * c.w});
                EXPECT_GE(v.x, -1e-4f);
                EXPECT_LE(v.x, 1 + 1e-4f);
                EXPECT_GE(v.y, -1e-4f);
                EXPECT_LE(v.y, 1 + 1e-4f);
                maxX = std::max(maxX, v.x);
                maxY = std::max(maxY, v.y);
            }
        EXPECT_NEAR(std::max(maxX, maxY), 1, 1e-4f);
    }
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheLowestDepth) {
    Camera* a = MakeCamera(Vec3(0), Vec3(0));
    a->depth = 5;
    Camera* b = MakeCamera(Vec3(0), Vec3(0));
    b->depth = -1;
    EXPECT_EQ(Camera::main(), b);
    a->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), a);
    a->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), b);
    EXPECT_EQ(Camera::allCameras().size(), 1u);
    Destroy(b->gameObject());
    Engine::RunFrame(1.0f / 60);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ViewportRectMapsScreenPixels) {
    Camera* cam = MakeCamera(Vec3(0), Vec3(0));
    cam->rect = Vec4(0.5f, 0, 0.5f, 1);  // right half of the screen
    EXPECT_EQ(cam->pixelWidth(), 640);
    Vec3 centre = cam->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 960, 1e-3f);
    EXPECT_NEAR(centre.y, 360, 1e-3f);
}

} // namespace
} // namespace td::test
