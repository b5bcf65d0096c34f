#include "content/scenes/Scenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelLoader.h"
#include "game/run/SummaryScore.h"
#include "game/run/UIDamage.h"
#include "game/save/GameAsset.h"
#include "game/save/GamePlayInit.h"
#include "game/save/MainMenuAsset.h"

namespace td {

namespace {

GameObject* BuildDamageItem() {
    GameObject* item = GameObject::Create("DamageItem");
    GameObject::Create("icon", &item->transform());
    GameObject::Create("xdamage", &item->transform());
    return item;
}

void BuildMenu() {
    // The catalogue lives here rather than in the course: its position tables must be ready
    // before the course's character rig is created.
    GameObject* managers = GameObject::Create("GameManager");
    managers->AddComponent<GameManager>();
    managers->AddComponent<GameAsset>();
    managers->AddComponent<MainMenuAsset>();
    managers->AddComponent<GamePlayInit>();

    GameObject* loading = GameObject::Create("LoadingScreen");
    loading->SetActive(false);
    GameObject* loader = GameObject::Create("LevelLoader");
    loader->AddComponent<LevelLoader>()->loadingScreen = loading;
}

void BuildCourse() {
    GameObject* run = GameObject::Create("GamePlay");
    run->AddComponent<SummaryScore>();

    GameObject* popups = GameObject::Create("UIDamage");
    GameObject* content = GameObject::Create("Content", &popups->transform());
    GameObject* tmpl = Instantiate(kDamageItemPrefab, &content->transform());
    auto* damage = popups->AddComponent<UIDamage>();
    damage->Content = content;
    damage->ItemTemplate = tmpl;
}

void BuildEditor() { GameObject::Create("EditorScene"); }

} // namespace

void RegisterScenes() {
    Resources::RegisterPrefab(kDamageItemPrefab, BuildDamageItem);
    SceneManager::Register(0, "Menu", BuildMenu);
    SceneManager::Register(1, "Course", BuildCourse);
    SceneManager::Register(2, "Editor", BuildEditor);
}

} // namespace td
