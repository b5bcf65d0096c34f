// The menus' pictures of items and courses, drawn from the game's own models in a real window:
// nothing before the first menu frame, then one a frame, each once, kept and read back at the
// next start instead of drawn again.
#include "RenderFixture.h"

#include "app/Boot.h"
#include "content/pictures/Pictures.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/ui/PictureBaker.h"
#include "engine/ui/Sprite.h"
#include "game/save/GameAsset.h"
#include "game/save/MainMenuAsset.h"

#include <filesystem>
#include <set>
#include <unistd.h>

namespace td::test {
namespace {

// The slots whose pictures are drawn, and each picture's size.
struct Drawn {
    std::string name;
    int width, height;
};
std::vector<Drawn> DrawnPictures() {
    std::vector<Drawn> out;
    for (std::string_view slot : GameAsset::SlotNames()) {
        const std::string s(slot);
        if (s == "None" || s.find("Score") != std::string::npos) continue;
        out.push_back({s, kItemPictureSize, kItemPictureSize});
    }
    for (int map = 0; map < 20; ++map) out.push_back({"Map" + std::to_string(map), kCoursePictureWidth, kCoursePictureHeight});
    for (int stt = 0; stt < 4; ++stt)
        out.push_back({"ScreenShotLevel" + std::to_string(stt), kCustomMapPictureSize, kCustomMapPictureSize});
    return out;
}

class ItemPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!GlAvailable()) GTEST_SKIP() << "no display or no OpenGL 3.3 context";
        Log::SetQuiet(true);
        dir_ = (std::filesystem::temp_directory_path() / ("td-item-pics-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(dir_);
        o_.headless = true;  // no sound device; the GL window is the fixture's
        o_.dataDir = dir_;
        Renderer::UseGl();
    }
    void TearDown() override {
        if (!GlAvailable()) return;
        Shutdown();  // back to the null renderer, as the headless tests here expect
        DataFolder::Set("");
        std::filesystem::remove_all(dir_);
        Log::SetQuiet(false);
    }
    void Frame() { Engine::RunFrame(1.0f / 60.0f); }
    AppOptions o_;
    std::string dir_;
};

TEST_F(ItemPicturesTest, EachPictureIsDrawnOnceAfterTheFirstFrameAndReadBackNextStart) {
    Boot(o_);
    PictureBaker* baker = ItemPictureBaker();
    ASSERT_NE(baker, nullptr);
    Frame();
    EXPECT_EQ(baker->stats().rendered, 0) << "the first menu frame waits for no picture";
    EXPECT_TRUE(baker->folder().empty());
    int frames = 1;
    while (baker->undrawn() > 0 && frames < 400) {
        Frame();
        ++frames;
        ASSERT_LE(baker->stats().rendered, frames) << "at most one picture a frame";
    }
    EXPECT_EQ(baker->undrawn(), 0);
    EXPECT_EQ(baker->stats().failed, 0);

    // Each is a real picture of its own size, not a card, and no two are alike.
    std::set<uint64_t> seen;
    for (const Drawn& d : DrawnPictures()) {
        SCOPED_TRACE(d.name);
        PixelImage img;
        ASSERT_TRUE(img.LoadPng(baker->folder() + "/" + d.name + ".png"));
        EXPECT_EQ(img.width(), d.width);
        EXPECT_EQ(img.height(), d.height);
        const Color corner = img.GetPixel(0, 0);
        int differ = 0, total = 0;
        for (int y = 0; y < img.height(); y += 4)
            for (int x = 0; x < img.width(); x += 4, ++total) {
                Color c = img.GetPixel(x, y);
                differ += std::abs(c.r - corner.r) + std::abs(c.g - corner.g) + std::abs(c.b - corner.b) > 0.15f;
            }
        EXPECT_GT(differ * 100, total * 3) << "hardly anything on the stage";
        uint64_t hash = 1469598103934665603ull;
        for (uint8_t b : img.pixels()) hash = (hash ^ b) * 1099511628211ull;
        EXPECT_TRUE(seen.insert(hash).second) << "the same picture as another";
    }

    // The next start reads the pictures it shows and draws none.
    Shutdown();
    Renderer::UseGl();  // Shutdown dropped it; the fixture's window is still open
    Boot(o_);
    baker = ItemPictureBaker();
    for (int i = 0; i < 5; ++i) Frame();
    GameAsset* items = GameAsset::Instance();
    ASSERT_NE(items, nullptr);
    for (const char* slot : {"Stickman", "Motorbike", "Saw", "Missile"}) (*items->Slot(slot))->texture->MakePixels();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(baker->stats().rendered, 0);
    EXPECT_EQ(baker->stats().loaded, 4);
}

} // namespace
} // namespace td::test
