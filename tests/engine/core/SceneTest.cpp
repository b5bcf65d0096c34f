/*
 * Loads and unloads two small registered scenes and checks which objects exist, which scene they
 * belong to and what their components still hear. SetUp registers a builder for each scene and
 * loads scene 0, so scene 1 is added beside it by the tests. LoadScene has its objects ready on
 * return, while the async calls give back an operation that moves on only as Frames runs. Ref
 * handles turn false once their object is destroyed, which is how the tests see an unload finish.
 */
#include "CoreFixture.h"

#include "engine/core/SceneManager.h"

namespace td::test {
namespace {

struct Manager : Component {};

class SceneTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        SceneManager::Register(0, "Menu", [] { GameObject::Create("MenuRoot"); });
        // The builder runs again for a later load of the scene, so a reload gives new objects.
        SceneManager::Register(1, "Course", [] {
            GameObject* go = GameObject::Create("CourseRoot");
            go->AddComponent<Manager>();
            GameObject::Create("Child", &go->transform());
        });
        SceneManager::LoadScene(0);
    }
};

TEST_F(SceneTest, AdditiveLoadReportsProgressOverSeveralFrames) {
    auto op = SceneManager::LoadSceneAsync(1);
    std::vector<float> progress;
    int frames = 0;
    // The limit of 20 frames keeps a load that never finishes from hanging the run; the assertion
    // below then fails instead.
    while (!op->isDone && frames < 20) {
        Frames(1);
        ++frames;
        progress.push_back(op->progress);
    }
    ASSERT_TRUE(op->isDone);
    EXPECT_GE(frames, 3);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_NE(GameObject::Find("CourseRoot"), nullptr);
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("CourseRoot")->scene(), 1);
}

TEST_F(SceneTest, UnloadDestroysOnlyThatSceneAndSceneZeroStays) {
    SceneManager::LoadScene(1);
    Ref<Manager> m = FindObjectOfType<Manager>();
    ASSERT_TRUE(m);
    auto op = SceneManager::UnloadSceneAsync(1);
    ASSERT_TRUE(op);
    EXPECT_EQ(FindObjectOfType<Manager>(), nullptr) << "an unloading scene is no longer searched";
    Frames(2);
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(m);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    // Scene 0 is the only one left here; asking to unload it gives no operation and leaves its
    // objects alone.
    EXPECT_EQ(SceneManager::UnloadSceneAsync(0), nullptr);
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
}

// An unloading scene stops at once: its components are disabled when the unload starts, run
// no more in that frame and are not woken again by a later change of their hierarchy.
TEST_F(SceneTest, AnUnloadingSceneStopsAtOnce) {
    struct Probe : Component {
        std::vector<std::string>* log = nullptr;
        void Note(const char* what) {
            // The log is assigned only after AddComponent returns, so a callback made during that
            // call finds it null.
            if (log) log->push_back(what);
        }
        void Update() override { Note("Update"); }
        void OnDisable() override { Note("OnDisable"); }
        void OnEnable() override { Note("OnEnable"); }
    };
    SceneManager::LoadScene(1);
    std::vector<std::string> log;
    GameObject* child = GameObject::Find("CourseRoot")->transform().Find("Child")->gameObject();
    child->AddComponent<Probe>()->log = &log;
    Frames(1);
    // Drops the entries of normal running, so that what follows comes from the unload alone.
    log.clear();
    SceneManager::UnloadSceneAsync(1);
    EXPECT_EQ(log, std::vector<std::string>{"OnDisable"});
    // In a live scene this toggle would log OnDisable and OnEnable again; here the log must not
    // grow.
    child->SetActive(false);
    child->SetActive(true);
    Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"OnDisable"});
}

TEST_F(SceneTest, ReloadedSceneIsFoundAfresh) {
    SceneManager::LoadScene(1);
    Ref<Manager> first = FindObjectOfType<Manager>();
    SceneManager::UnloadSceneAsync(1);
    Frames(1);
    auto op = SceneManager::LoadSceneAsync(1);
    while (!op->isDone) Frames(1);
    Manager* second = FindObjectOfType<Manager>();
    // Checked through the old handle, not by comparing addresses, since a new object may reuse the
    // memory of the old one.
    EXPECT_FALSE(first);
    ASSERT_NE(second, nullptr);
}

TEST_F(SceneTest, ObjectsMadeAfterALoadGoToTheLoadedSceneAndPersistentOnesSurvive) {
    SceneManager::LoadScene(1);
    Ref<GameObject> course = GameObject::Create("made-in-course");
    Ref<GameObject> keep = GameObject::Create("keep");
    keep->DontDestroyOnLoad();
    EXPECT_EQ(course->scene(), 1);
    SceneManager::UnloadSceneAsync(1);
    Frames(2);
    EXPECT_FALSE(course);
    EXPECT_TRUE(keep);
    // With scene 1 gone, scene 0 is the active one again and receives new objects.
    EXPECT_EQ(GameObject::Create("after")->scene(), 0);
}

} // namespace
} // namespace td::test

namespace td::test {
namespace {

TEST_F(SceneTest, AnObjectTakenOutToTheRootStaysInItsScene) {
    GameObject* menuPanel = GameObject::Create("Panel");
    GameObject* row = GameObject::Create("Row", &menuPanel->transform());
    SceneManager::LoadScene(1);  // the course is now the active scene
    Ref<GameObject> kept = row;
    // Scene 1 is active at this point, so a new root that simply joined the active scene would
    // report 1 and be lost in the unload below.
    row->transform().SetParent(nullptr);
    EXPECT_EQ(row->scene(), 0);
    GameObject* courseChild = GameObject::Create("Child", &GameObject::Find("CourseRoot")->transform());
    courseChild->transform().SetParent(nullptr);
    EXPECT_EQ(courseChild->scene(), 1);
    SceneManager::UnloadSceneAsync(1);
    Frames(2);
    EXPECT_TRUE(kept);
}

} // namespace
} // namespace td::test
