// Map pictures: taken from the side into the data folder, shown again, and what stands in for
// one that is missing or damaged.
#include "RenderFixture.h"

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileIO.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/editor/ScreenshotController.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <unistd.h>

namespace td::test {
namespace {

class ScreenshotTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Log::SetQuiet(true);
        dir_ = (std::filesystem::temp_directory_path() / ("td-shots-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(dir_);
        DataFolder::Set(dir_);
        shots_ = GameObject::Create("Screenshots")->AddComponent<ScreenshotController>();
    }
    void TearDown() override {
        RenderTest::TearDown();
        DataFolder::Set("");
        std::filesystem::remove_all(dir_);
        Log::SetQuiet(false);
    }
    /// The editor's camera: off to the side of the course, looking across it.
    Camera* SideCamera() {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform().SetPosition({-30, 3, 7});
        go->transform().SetEulerAngles({0, 90, 0});
        auto* cam = go->AddComponent<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 8;
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Color(0, 0, 1);
        return cam;
    }
    static std::shared_ptr<Sprite> Plain(Color c) {
        PixelImage img(4, 4, c);
        return Sprite::FromTexture(UITexture::FromPixels(4, 4, std::move(img.pixels())));
    }
    std::string dir_;
    ScreenshotController* shots_ = nullptr;
};

TEST_F(ScreenshotTest, APictureIsWrittenAt512AndTheCameraIsPutBack) {
    Camera* cam = SideCamera();
    // Traps from z -40 to 40 and y 0 to 5 with the editor's margin of 10.
    ASSERT_TRUE(shots_->ScreenShot(512, 512, 3, -50, 50, -10, 15));
    EXPECT_EQ(shots_->levelCurrent, 3);
    const std::string path = dir_ + "/ScreenShotLevel3.png";
    PixelImage back;
    ASSERT_TRUE(back.LoadPng(path));
    EXPECT_EQ(back.width(), 512);
    EXPECT_EQ(back.height(), 512);
    EXPECT_EQ(cam->transform().position(), Vec3(-30, 3, 7));
    EXPECT_EQ(cam->orthographicSize, 8);
    EXPECT_TRUE(cam->orthographic);

    // A second picture of the same map replaces the first.
    ASSERT_TRUE(shots_->ScreenShot(256, 128, 3, 0, 10, 0, 10));
    ASSERT_TRUE(back.LoadPng(path));
    EXPECT_EQ(back.width(), 256);
}

TEST_F(ScreenshotTest, BadSizesAndBoundsTakeNoPicture) {
    SideCamera();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        int w, h;
        float x0, x1, y0, y1;
        const char* logged;
    } cases[] = {
        {"no width", 0, 512, -5, 5, -5, 5, "out of range"},
        {"too tall", 512, 100000, -5, 5, -5, 5, "out of range"},
        {"not a number", 512, 512, nan, 5, -5, 5, "enclose nothing"},
        {"no height", 512, 512, -5, 5, 2, 2, "enclose nothing"},
        {"the wrong way round", 512, 512, 5, -5, -5, 5, "enclose nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_FALSE(shots_->ScreenShot(c.w, c.h, 7, c.x0, c.x1, c.y0, c.y1));
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_FALSE(FileExists(dir_ + "/ScreenShotLevel7.png"));
    }
}

// The rectangle asked for fills the picture: 100 wide and 25 high in a square picture shows
// 100 by 100 about the rectangle's centre, so marks near its ends and 45 above its middle
// land near the picture's edges.
TEST_F(ScreenshotTest, TheBoundsAreWhatThePictureShows) {
    if (!GlAvailable()) GTEST_SKIP() << "no display or no OpenGL 3.3 context";
    RenderSettings::fog = false;
    SideCamera();
    auto unlit = std::make_shared<Material>(Color(1, 0, 0));
    unlit->shader = ShaderKind::Unlit;
    for (Vec3 at : {Vec3(0, 2.5f, -45), Vec3(0, 2.5f, 45), Vec3(0, 47.5f, 0)})
        GameObject::Create("Mark")->AddComponent<MeshRenderer>(Mesh::Box(Vec3(4)), unlit)->transform().SetPosition(at);
    ASSERT_TRUE(shots_->ScreenShot(512, 512, 1, -50, 50, -10, 15));
    PixelImage img;
    ASSERT_TRUE(img.LoadPng(dir_ + "/ScreenShotLevel1.png"));
    auto red = [&](int x, int y) { return img.GetPixel(x, y).r > 0.9f; };
    // 5.12 pixels a metre; z runs across, one way or the other.
    EXPECT_TRUE(red(26, 256) && red(486, 256));
    EXPECT_TRUE(red(256, 26)) << "the mark 45 m above the middle is at the top";
    EXPECT_FALSE(red(256, 256));
    EXPECT_FALSE(red(5, 256) || red(507, 256));
}

TEST_F(ScreenshotTest, APictureFileIsShownAndTheBuiltInOneStandsInForAMissingOrDamagedFile) {
    SideCamera();
    auto builtIn = Plain(Color(0, 1, 0));
    Resources::RegisterAsset<Sprite>("ScreenShotLevel2", builtIn);
    Image* image = GameObject::Create("avatarImg")->AddComponent<Image>();

    shots_->LoadScreenShot(2, image);  // no file yet
    EXPECT_EQ(image->sprite, builtIn);

    ASSERT_TRUE(shots_->ScreenShot(512, 512, 2, -5, 5, -5, 5));
    shots_->LoadScreenShot(2, image);
    ASSERT_NE(image->sprite, builtIn);
    ASSERT_TRUE(image->sprite && image->sprite->texture);
    EXPECT_EQ(image->sprite->texture, shots_->myGUITexture);
    EXPECT_EQ(image->sprite->size(), Vec2(512, 512));

    ASSERT_TRUE(WriteFileAtomic(dir_ + "/ScreenShotLevel2.png", "\x89PNG but cut off"));
    {
        LogCapture log;
        shots_->LoadScreenShot(2, image);
        EXPECT_EQ(image->sprite, builtIn);
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("ScreenShotLevel2.png"));
    }
    EXPECT_TRUE(FileExists(dir_ + "/ScreenShotLevel2.png")) << "a damaged picture is left for the next one";

    // Neither a file nor a built-in picture: the image keeps what it had.
    auto kept = Plain(Color(1, 1, 0));
    image->SetSprite(kept);
    shots_->LoadScreenShot(9, image);
    EXPECT_EQ(image->sprite, kept);
    shots_->LoadScreenShot(2, nullptr);  // no image: nothing to do, nothing breaks
}

} // namespace
} // namespace td::test
