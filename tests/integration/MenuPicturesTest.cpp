// What the menu scene puts on screen besides its buttons: the score-category pictures and the
// 3D backdrop behind the main menu.
#include "app/Boot.h"
#include "app/PlayRun.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sky.h"
#include "engine/ui/Sprite.h"
#include "game/character/PoseAnimator.h"
#include "game/run/UIGamePlay.h"
#include "engine/core/Resources.h"
#include "game/save/GameAsset.h"
#include "game/save/MainMenuAsset.h"
#include "game/ui/UIMainMenu.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <unistd.h>

namespace td::test {
namespace {

class MenuPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        dir_ = (std::filesystem::temp_directory_path() / ("td-menu-pics-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(dir_);
        o_.headless = true;
        o_.play = std::string(1, '0');  // (assigning the literal trips a false -Wrestrict in GCC 12)
        o_.seed = 3;
        o_.hasSeed = true;
        o_.dataDir = dir_;
        Boot(o_);
    }
    void TearDown() override {
        Shutdown();
        DataFolder::Set("");
        std::filesystem::remove_all(dir_);
        Log::SetQuiet(false);
    }
    AppOptions o_;
    std::string dir_;
};

// Each category has a picture of its own that is a drawing, not a filled square or a blank.
TEST_F(MenuPicturesTest, EveryScoreCategoryHasItsOwnPicture) {
    GameAsset* assets = GameAsset::Instance();
    ASSERT_NE(assets, nullptr);
    std::set<uint64_t> seen;  // the pictures by a hash of their pixels
    for (const char* slot : {"DamageScore", "AirTimeScore", "FlipScore", "BoneBreakingScore", "VehicleBreakingScore",
                             "DismemberScore"}) {
        SCOPED_TRACE(slot);
        Picture* picture = assets->Slot(slot);
        ASSERT_TRUE(picture && *picture && (*picture)->texture);
        (*picture)->texture->MakePixels();
        const std::vector<uint8_t>& px = (*picture)->texture->pixels();
        ASSERT_FALSE(px.empty());
        size_t opaque = 0;
        std::set<uint32_t> colours;
        for (size_t i = 0; i + 3 < px.size(); i += 4)
            if (px[i + 3] > 200) {
                ++opaque;
                colours.insert(uint32_t(px[i] >> 4) << 8 | uint32_t(px[i + 1] >> 4) << 4 | uint32_t(px[i + 2] >> 4));
            }
        size_t total = px.size() / 4;
        EXPECT_GT(opaque * 100, total * 15) << "mostly blank";
        EXPECT_LT(opaque * 100, total * 85) << "a filled square";
        EXPECT_GE(colours.size(), 3u) << "one flat colour";
        uint64_t hash = 1469598103934665603ull;
        for (uint8_t b : px) hash = (hash ^ b) * 1099511628211ull;
        EXPECT_TRUE(seen.insert(hash).second) << "the same picture as another category";
    }
}

// Without a renderer the item and course slots show their cards and nothing is drawn or kept.
TEST_F(MenuPicturesTest, HeadlessTheItemSlotsShowCardsAndNothingIsDrawn) {
    ASSERT_TRUE(Renderer::IsNull());
    for (int i = 0; i < 10; ++i) Engine::RunFrame(1.0f / 60.0f);
    GameAsset* items = GameAsset::Instance();
    MainMenuAsset* menu = MainMenuAsset::Instance();
    ASSERT_TRUE(items && menu);
    for (const char* slot : {"Stickman", "Ironman", "Wheelchair", "RocketTurret", "PinWheel"}) {
        SCOPED_TRACE(slot);
        Picture* p = items->Slot(slot);
        ASSERT_TRUE(p && *p && (*p)->texture);
        (*p)->texture->MakePixels();
        const std::vector<uint8_t>& px = (*p)->texture->pixels();
        ASSERT_EQ(px.size(), size_t(256 * 256 * 4));
        EXPECT_EQ(px[3], 255);
        size_t unlike = 0;  // pixels not of the card's colour
        for (size_t i = 4; i < px.size(); i += 4) unlike += !std::equal(px.begin(), px.begin() + 4, px.begin() + long(i));
        EXPECT_EQ(unlike, 0u);
    }
    ASSERT_TRUE(menu->MapPreview(7) && *menu->MapPreview(7));
    EXPECT_EQ((*menu->MapPreview(7))->size(), Vec2(480, 270));
    EXPECT_EQ(*menu->Slot("Boxer"), *items->Slot("StickBoxer")) << "a reward shows its item's picture";
    EXPECT_TRUE(Resources::Has<Sprite>("ScreenShotLevel0")) << "the built-in custom maps have pictures";
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/pictures"));
}

// The posed figures stand behind the menu, leave with the menu camera when a course loads and
// come back, under the menu's sky, when the player returns to the menu.
TEST_F(MenuPicturesTest, TheBackdropShowsOnlyWithTheMenu) {
    UIMainMenu* menu = UIMainMenu::Instance();
    ASSERT_NE(menu, nullptr);
    GameObject* camera = menu->MenuCamera.Get();
    ASSERT_NE(camera, nullptr);
    EXPECT_GE(camera->GetComponentsInChildren<PoseAnimator>().size(), 3u);
    EXPECT_FALSE(camera->GetComponentsInChildren<MeshRenderer>().empty());
    EXPECT_EQ(RenderSettings::skybox(), Sky::Get(0));

    RunReport report;
    std::string error;
    ASSERT_TRUE(PlayRun(o_, report, error)) << error;
    EXPECT_FALSE(camera->activeInHierarchy());
    EXPECT_NE(RenderSettings::skybox(), Sky::Get(0)) << "the course has its own sky";

    menu->MenuBtn();
    for (int i = 0; i < 5; ++i) Engine::RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(camera->activeInHierarchy());
    EXPECT_EQ(RenderSettings::skybox(), Sky::Get(0));
}

// The frame in which MENU is pressed draws the menu, not the course under the menu's daylight:
// the course's cameras, lights and meshes leave at once while its objects wait for the end of
// the frame to be freed.
TEST_F(MenuPicturesTest, LeavingARunDrawsOnlyTheMenu) {
    RunReport report;
    std::string error;
    ASSERT_TRUE(PlayRun(o_, report, error)) << error;
    UIGamePlay* screen = UIGamePlay::Instance();
    ASSERT_NE(screen, nullptr);
    screen->MenuBtn();
    auto inCourse = [](const Component* c) { return c->gameObject()->scene() == 1; };
    for (Camera* c : Camera::allCameras()) EXPECT_FALSE(inCourse(c)) << c->gameObject()->name();
    ASSERT_NE(Light::main(), nullptr);
    EXPECT_FALSE(inCourse(Light::main())) << "the menu is lit by its own sun";
    for (MeshRenderer* r : MeshRenderer::All()) EXPECT_FALSE(inCourse(r)) << r->gameObject()->name();
    EXPECT_EQ(RenderSettings::skybox(), Sky::Get(0));
}

} // namespace
} // namespace td::test
