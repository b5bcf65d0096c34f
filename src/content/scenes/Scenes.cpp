#include "content/scenes/Scenes.h"

#include "content/editor/EditorScene.h"
#include "content/editor/EditorTemplates.h"
#include "content/icons/RewardIcons.h"
#include "content/icons/ScoreIcons.h"
#include "content/pictures/Pictures.h"
#include "content/screens/GamePlayScreen.h"
#include "content/screens/MenuScreens.h"
#include "content/screens/ServicesContent.h"
#include "content/screens/TutorialHand.h"
#include "content/traps/TrapTemplates.h"
#include "content/vehicles/VehicleContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/GameManager.h"
#include "game/core/LevelLoader.h"
#include "game/editor/ScreenshotController.h"
#include "game/run/SummaryScore.h"
#include "game/run/UIDamage.h"
#include "game/save/GameAsset.h"
#include "game/save/GamePlayInit.h"
#include "game/save/MainMenuAsset.h"
#include "game/ui/KeyboardController.h"

namespace td {

namespace {

// A plain score popup: the category's icon with its count beside it.
GameObject* BuildDamageItem() {
    GameObject* item = DefaultControls::CreateUIObject("DamageItem", nullptr, {300, 110});
    GameObject* icon = DefaultControls::CreateImage(item, "icon", {100, 100});
    icon->GetComponent<RectTransform>()->SetBox({0, 0.5f}, {0, 0.5f}, {0, 0}, {100, 100});
    GameObject* count = DefaultControls::CreateText(item, "xdamage", "x0", {190, 100}, 60, UIStyle::kYellow);
    count->GetComponent<RectTransform>()->SetBox({1, 0.5f}, {1, 0.5f}, {0, 0}, {190, 100});
    count->GetComponent<Text>()->alignment = TextAnchor::MiddleLeft;
    return item;
}

// The loading panel over the whole screen, with its progress bar.
Slider* BuildLoadingScreen(GameObject*& screen) {
    screen = DefaultControls::CreateCanvas("LoadingScreen", 100);
    GameObject* back = DefaultControls::CreateImage(screen, "Background", {1920, 1080}, UIStyle::kPanel);
    back->GetComponent<RectTransform>()->SetStretch();
    GameObject* label = DefaultControls::CreateText(screen, "Loading", "LOADING", {900, 140}, 90);
    label->GetComponent<RectTransform>()->SetAnchoredPosition({0, 120});
    GameObject* bar = DefaultControls::CreateSlider(screen, "Slider", {1100, 60});
    bar->GetComponent<RectTransform>()->SetAnchoredPosition({0, -60});
    auto* slider = bar->GetComponent<Slider>();
    slider->interactable = false;
    screen->SetActive(false);
    return slider;
}

void BuildMenu() {
    // The catalogue lives here rather than in the course: its position tables must be ready
    // before the course's character rig is created.
    GameObject* managers = GameObject::Create("GameManager");
    managers->AddComponent<GameManager>();
    FillScoreIcons(*managers->AddComponent<GameAsset>());
    auto* menuPictures = managers->AddComponent<MainMenuAsset>();
    FillMenuIcons(*menuPictures);
    // Rendered pictures first: the painted reward icons only fill what they leave empty.
    FillItemPictures(*managers->GetComponent<GameAsset>(), *menuPictures);
    FillRewardIcons(*menuPictures);
    managers->AddComponent<GamePlayInit>();
    managers->AddComponent<ScreenshotController>();

    GameObject* loading = nullptr;
    Slider* bar = BuildLoadingScreen(loading);
    auto* loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    loader->loadingScreen = loading;
    loader->slider = bar;

    if (Resources::HasPrefab("AudioManager")) Instantiate("AudioManager");
    BuildServicesBridge();
    BuildMenuScreens();
    GameObject::Create("Keyboard")->AddComponent<KeyboardController>();
}

void BuildCourse() {
    GameObject* run = GameObject::Create("GamePlay");
    run->AddComponent<SummaryScore>();

    // The course content goes under the object tagged "pool" (placed by the gameplay screen).
    GameObject::Create("Pool")->SetTag("pool");
    if (Resources::HasPrefab("ObjectPool")) Instantiate("ObjectPool");
    BuildCourseCameras();
    Instantiate(kClickSetTrapPrefab);
    if (Resources::HasPrefab("CharacterController")) Instantiate("CharacterController");
    // After the character rig: the vehicle seats the character that exists.
    if (Resources::HasPrefab("VehicleController")) Instantiate("VehicleController");

    // The popups stack down the left edge, newest first.
    GameObject* popups = DefaultControls::CreateCanvas("UIDamage", 10);
    GameObject* content = DefaultControls::CreateUIObject("Content", popups, {300, 700});
    content->GetComponent<RectTransform>()->SetBox({0, 0.75f}, {0, 1}, {40, 0}, {300, 700});
    content->AddComponent<VerticalLayoutGroup>()->spacing = 12;
    GameObject* tmpl = Instantiate(kDamageItemPrefab, &content->transform());
    auto* damage = popups->AddComponent<UIDamage>();
    damage->Content = content;
    damage->ItemTemplate = tmpl;

    GameObject* gamePlay = BuildGamePlayScreen();
    BuildTutorialHand(*gamePlay);
}


} // namespace

void RegisterScenes() {
    // The course scene's vehicles come with it.
    RegisterVehicleContent();
    Resources::RegisterPrefab(kDamageItemPrefab, BuildDamageItem);
    RegisterTrapContent();
    RegisterEditorTemplates();
    SceneManager::Register(0, "Menu", BuildMenu);
    SceneManager::Register(1, "Course", BuildCourse);
    SceneManager::Register(2, "Editor", BuildEditorScene);
}

} // namespace td
