/*
 * Checks how MonoSingleton finds its instance when managers come and go with their scenes.
 * Instance() gives the component registered at creation while that one lives, and otherwise
 * searches the active components, returning null if there is none. The two manager types cover
 * both ways in: one keeps the base's creation step, the other replaces it and can only be found by
 * the search.
 */
#include "core/GameFixture.h"

#include "game/core/MonoSingleton.h"

namespace td::test {
namespace {

class CourseManager : public MonoSingleton<CourseManager> {};

// A manager with a creation step of its own: it does not register, the search finds it.
class OwnAwakeManager : public MonoSingleton<OwnAwakeManager> {
public:
    // Overriding Awake without calling the base version is what skips the registration.
    void Awake() override { awoken = true; }
    bool awoken = false;
};

using MonoSingletonTest = GameTest;

TEST_F(MonoSingletonTest, RefindsTheManagerAfterItsSceneIsReloaded) {
    SceneManager::Register(0, "Menu", [] {});
    SceneManager::Register(1, "Course", [] { GameObject::Create("Manager")->AddComponent<CourseManager>(); });
    SceneManager::LoadScene(0);
    SceneManager::LoadScene(1);
    CourseManager* first = CourseManager::Instance();
    ASSERT_NE(first, nullptr);

    SceneManager::UnloadSceneAsync(1);
    // The unload is asynchronous, so a frame passes before the manager is expected to be gone.
    Frames(1);
    EXPECT_EQ(CourseManager::Instance(), nullptr) << "a manager of an unloaded scene reads as absent";

    SceneManager::LoadScene(1);
    CourseManager* second = CourseManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isActiveAndEnabled());
    // The first manager must not survive beside the second, or a search could return either.
    EXPECT_EQ(FindObjectsOfType<CourseManager>().size(), 1u);
}

TEST_F(MonoSingletonTest, CreationRegistersTheNewestAndOwnAwakeIsFoundBySearch) {
    SceneManager::Register(0, "Menu", [] {});
    SceneManager::LoadScene(0);
    auto* a = GameObject::Create("A")->AddComponent<CourseManager>();
    auto* b = GameObject::Create("B")->AddComponent<CourseManager>();
    EXPECT_EQ(CourseManager::Instance(), b) << "each creation replaces the registered instance";
    Destroy(b->gameObject());
    // Destruction takes effect with the frame; after it the registered b is gone and a is the only
    // one left to find.
    Frames(1);
    EXPECT_EQ(CourseManager::Instance(), a) << "a destroyed instance is replaced by a search";

    EXPECT_EQ(OwnAwakeManager::Instance(), nullptr);
    GameObject* inactive = GameObject::Create("Inactive");
    // The object is switched off before the component is added, so the manager is never active at
    // any point.
    inactive->SetActive(false);
    inactive->AddComponent<OwnAwakeManager>();
    EXPECT_EQ(OwnAwakeManager::Instance(), nullptr) << "only active components are found";
    auto* own = GameObject::Create("Own")->AddComponent<OwnAwakeManager>();
    EXPECT_TRUE(own->awoken);
    EXPECT_EQ(OwnAwakeManager::Instance(), own);
}

} // namespace
} // namespace td::test
