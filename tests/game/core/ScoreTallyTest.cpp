/*
 * Checks the run's score totals in SummaryScore and the counting popups of UIDamage, both living
 * in the course scene. The fixture registers a popup prefab and a course that wires it up, then
 * loads the course on top of an empty menu. Tests set the game state, report events through
 * ShowItem and read the popup's label, icon, scale and place among its siblings while frames
 * advance the fade. Reloading the course is what starts a new run.
 */
#include "core/GameFixture.h"

#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/run/SummaryScore.h"
#include "game/run/UIDamage.h"

namespace td::test {
namespace {

using DamageType = UIDamage::DamageType;

class ScoreTallyTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The child names matter: Label and Icon below look up "xdamage" and "icon" by name and
        // use the result without a null check, so a rename here must be made there too.
        Resources::RegisterPrefab("UI/DamageItem", [] {
            GameObject* item = DefaultControls::CreateUIObject("DamageItem", nullptr, {300, 110});
            DefaultControls::CreateImage(item, "icon", {100, 100});
            DefaultControls::CreateText(item, "xdamage", "x0", {190, 100});
            return item;
        });
        SceneManager::Register(0, "Menu", [] {});
        SceneManager::Register(1, "Course", [] {
            GameObject::Create("GamePlay")->AddComponent<SummaryScore>();
            GameObject* popups = GameObject::Create("UIDamage");
            GameObject* content = GameObject::Create("Content", &popups->transform());
            auto* damage = popups->AddComponent<UIDamage>();
            damage->Content = content;
            // The template sits under Content like the popups made from it, and the first test
            // expects it to be hidden once the course has started.
            damage->ItemTemplate = Instantiate("UI/DamageItem", &content->transform());
        });
        SceneManager::LoadScene(0);
        LoadCourse();
    }

    // Also used after an unload, when the old damage pointer refers to a destroyed component and
    // must be fetched again. The frame comes first so that the new components have started before
    // they are used. A failed ASSERT leaves only this helper, not the calling test.
    void LoadCourse() {
        SceneManager::LoadScene(1);
        Frames(1);
        damage = UIDamage::Instance();
        ASSERT_NE(damage, nullptr);
    }

    // at() throws for a type without a popup, such as DamageScore, so these helpers take only the
    // five types that have one.
    GameObject* Popup(DamageType type) { return damage->dictDamageItem.at(type).ItemTransform.Get(); }
    Text* Label(DamageType type) { return Popup(type)->transform().Find("xdamage")->gameObject()->GetComponent<Text>(); }
    Image* Icon(DamageType type) { return Popup(type)->transform().Find("icon")->gameObject()->GetComponent<Image>(); }

    UIDamage* damage = nullptr;
};

TEST_F(ScoreTallyTest, FivePopupsAreCreatedHiddenAndTheTemplateIsHidden) {
    EXPECT_EQ(damage->dictDamageItem.size(), 5u);
    EXPECT_EQ(damage->dictDamageItem.count(DamageType::DamageScore), 0u) << "plain damage has no popup";
    EXPECT_FALSE(damage->ItemTemplate->activeSelf());
    for (auto& [type, item] : damage->dictDamageItem) {
        ASSERT_NE(item.ItemTransform.Get(), nullptr);
        EXPECT_FALSE(item.ItemTransform->activeSelf());
        EXPECT_EQ(item.ItemTransform->transform().parent(), &damage->Content->transform());
        EXPECT_EQ(item.xDamage, 0);
    }
}

TEST_F(ScoreTallyTest, EachEventCountsAndRestartsItsPopupFirstInLine) {
    GameManager::gameState = GameState::Playing;
    damage->ShowItem(DamageType::FlipScore);
    Frames(60);  // a second into the fade
    GameObject* flip = Popup(DamageType::FlipScore);
    // At 60 frames a second the popup is a third of the way through its 3 s fade, so both scale
    // and alpha must have left 1 but not reached their ends.
    EXPECT_LT(flip->transform().localScale().x, 1.0f);
    EXPECT_LT(Label(DamageType::FlipScore)->color.a, 1.0f);
    damage->ShowItem(DamageType::AirTimeScore);
    // AirTimeScore is shown in between so that the flip popup has to move back to the front. With
    // FlipScore alone, sibling index 0 would prove nothing.
    damage->ShowItem(DamageType::FlipScore);

    EXPECT_EQ(damage->Count(DamageType::FlipScore), 2);
    EXPECT_EQ(Label(DamageType::FlipScore)->text(), "x2");
    EXPECT_EQ(Label(DamageType::AirTimeScore)->text(), "x1");
    EXPECT_EQ(flip->transform().GetSiblingIndex(), 0) << "the newest popup stands first";
    EXPECT_EQ(flip->transform().localScale(), Vec3(1.0f)) << "restarts at full size";
    EXPECT_EQ(Label(DamageType::FlipScore)->color.a, 1.0f);
    EXPECT_EQ(Icon(DamageType::FlipScore)->color.a, 1.0f);

    // 200 frames are about 3.3 s, counted from the second flip event. The fade ends at half size
    // and zero alpha, not at zero size.
    Frames(200);  // past the 3 s fade
    EXPECT_TRUE(flip->activeSelf()) << "stays active, invisible, until the next event";
    EXPECT_NEAR(flip->transform().localScale().x, 0.5f, 1e-5f);
    EXPECT_NEAR(Label(DamageType::FlipScore)->color.a, 0.0f, 1e-5f);
    EXPECT_NEAR(Icon(DamageType::FlipScore)->color.a, 0.0f, 1e-5f);
}

class ShowItemOutsidePlayTest : public ScoreTallyTest, public ::testing::WithParamInterface<GameState> {};

TEST_P(ShowItemOutsidePlayTest, ChangesNothing) {
    GameManager::gameState = GetParam();
    damage->ShowItem(DamageType::BoneBreakingScore);
    EXPECT_EQ(damage->Count(DamageType::BoneBreakingScore), 0);
    EXPECT_FALSE(Popup(DamageType::BoneBreakingScore)->activeSelf());
}

// Each of these states must make ShowItem return without counting or showing anything; the other
// tests set Playing first for that reason.
INSTANTIATE_TEST_SUITE_P(States, ShowItemOutsidePlayTest,
                         ::testing::Values(GameState::Menu, GameState::GameOver, GameState::Editor));

TEST_F(ScoreTallyTest, ANewRunStartsEveryCountAndTotalAtZero) {
    GameManager::gameState = GameState::Playing;
    SummaryScore* score = SummaryScore::Instance();
    score->UpdateFlipScore(300);
    // The second call shows that the updates add up: 300 + 300 gives 600, where a plain assignment
    // would leave 300.
    score->UpdateFlipScore(300);
    score->UpdateDamageScore(45);
    score->UpdateAirTimeScore(500);
    score->UpdateBoneBreakingScore(120);
    score->UpdateVehicleBreakingScore(500);
    score->UpdateDismemberScore(80);
    EXPECT_EQ(score->FlipScore, 600);
    EXPECT_EQ(score->DamageScore, 45);
    damage->ShowItem(DamageType::DismemberScore);
    damage->ShowItem(DamageType::DismemberScore);

    // Reset reloads the course scene.
    SceneManager::UnloadSceneAsync(1);
    // The old course has to be gone before the new one is loaded, or Instance() could still give
    // the previous run's objects.
    Frames(1);
    LoadCourse();
    score = SummaryScore::Instance();
    // No update passes a negative score, so a sum of zero cannot come from totals that cancel out.
    EXPECT_EQ(score->FlipScore + score->DamageScore + score->AirTimeScore + score->BoneBreakingScore +
                  score->VehicleBreakingScore + score->DismemberScore,
              0);
    damage->ShowItem(DamageType::DismemberScore);
    // The two events before the reload must not carry over, which would show "x3".
    EXPECT_EQ(Label(DamageType::DismemberScore)->text(), "x1");
}

} // namespace
} // namespace td::test
