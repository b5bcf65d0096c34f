/*
 * Drives LevelLoader through whole scene changes on a small set of registered scenes: a menu at
 * index 0 that holds the loader with its screen and slider, a course at 1 and an editor at 2. A
 * load or unload does part of its work inside the call and the rest over later frames, so the
 * tests look once straight after the call and again after RunLoad has stepped the frames. The
 * number padding at the end is a static function and needs no scene.
 */
#include "core/GameFixture.h"

#include "engine/ui/DefaultControls.h"
#include "engine/ui/Slider.h"
#include "game/core/LevelLoader.h"

#include <vector>

namespace td::test {
namespace {

class LevelLoaderTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The builder runs when scene 0 is loaded, not here, so the fixture's pointers are null
        // until the LoadScene(0) that ends SetUp. It captures this to hand the created objects
        // back to the tests.
        SceneManager::Register(0, "Menu", [this] {
            screen = GameObject::Create("LoadingScreen");
            screen->SetActive(false);
            loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
            loader->loadingScreen = screen;
            slider = DefaultControls::CreateSlider(screen, "Slider", {600, 40})->GetComponent<Slider>();
            loader->slider = slider;
            menu = AddMenu();
        });
        SceneManager::Register(1, "Course", [] { GameObject::Create("Course"); });
        SceneManager::Register(2, "Editor", [] { GameObject::Create("Editor"); });
        SceneManager::LoadScene(0);
    }

    /// Runs frames until the loader is idle; returns the slider values seen on the way.
    std::vector<float> RunLoad() {
        std::vector<float> values;
        // The 60 frames are the whole budget: the load and the short delay before the screen hides
        // must both fit in them.
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            values.push_back(slider->value());
        }
        return values;
    }

    GameObject* screen = nullptr;
    LevelLoader* loader = nullptr;
    Slider* slider = nullptr;
    UIMainMenu* menu = nullptr;
};

TEST_F(LevelLoaderTest, LoadShowsTheLoadingScreenAndFillsTheBar) {
    loader->LoadLevel(1);
    EXPECT_TRUE(screen->activeSelf());
    std::vector<float> values = RunLoad();
    EXPECT_TRUE(SceneManager::IsSceneLoaded(1));
    EXPECT_FALSE(screen->activeSelf()) << "hidden 0.1 s after the load is done";
    EXPECT_FALSE(menu->MenuCamera->activeSelf()) << "the course's cameras take over";
    // Equal neighbours are allowed, because the bar stays at its final value for the frames left
    // after the load.
    for (size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i], values[i - 1]);
    EXPECT_FLOAT_EQ(values.back(), 1.0f);
    // The first sample is taken after one frame, so this fails if the bar jumps to full at once.
    EXPECT_LT(values.front(), 1.0f);
}

struct SwitchCase {
    const char* name;
    int loaded;        // scene loaded on top of the menu before the call
    GameState state;   // game state at the call
    int target;
    int unloaded;      // the scene the call unloads
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of its raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class LevelSwitchTest : public LevelLoaderTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(LevelSwitchTest, UnloadsTheOtherSceneFirst) {
    const SwitchCase& c = GetParam();
    SceneManager::LoadScene(c.loaded);
    GameManager::gameState = c.state;
    loader->LoadLevel(c.target);
    // No frame has run since the call, so the old scene must be gone by the time LoadLevel
    // returns. CourseReset relies on this: its target is the scene it unloads, so scene 1 has to
    // read as absent here and as loaded after RunLoad.
    EXPECT_FALSE(SceneManager::IsSceneLoaded(c.unloaded));
    RunLoad();
    EXPECT_TRUE(SceneManager::IsSceneLoaded(c.target));
    EXPECT_TRUE(SceneManager::IsSceneLoaded(0));
    // Exactly the menu and the target remain. A count of 3 would mean that the old scene stayed or
    // the target was loaded twice.
    EXPECT_EQ(SceneManager::sceneCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelSwitchTest,
                         ::testing::Values(SwitchCase{"CourseToEditor", 1, GameState::Menu, 2, 1},
                                           SwitchCase{"EditorToCourse", 2, GameState::Editor, 1, 2},
                                           SwitchCase{"CourseReset", 1, GameState::GameOver, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelLoaderTest, UnloadHidesTheLoadingScreenWhenDone) {
    SceneManager::LoadScene(2);
    loader->UnLoadLevel(2);
    EXPECT_TRUE(screen->activeSelf());
    RunLoad();
    EXPECT_FALSE(SceneManager::IsSceneLoaded(2));
    EXPECT_FALSE(screen->activeSelf());
}

TEST(MordifyNumberTest, PadsToThreeDigits) {
    const std::pair<int, const char*> cases[] = {{0, "000"}, {5, "005"},  {9, "009"},   {10, "010"},
                                                 {42, "042"}, {99, "099"}, {100, "100"}, {123, "123"}};
    for (auto [input, text] : cases) EXPECT_EQ(LevelLoader::MordifyNumber(input), text) << input;
}

} // namespace
} // namespace td::test
