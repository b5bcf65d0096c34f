/*
 * The order and timing of component hooks, object activation, deferred destruction, prefab
 * creation and engine frame hooks are pinned down here. Most tests attach Recorder components that
 * write to the shared journal, run a few frames and compare the whole journal, so a missing,
 * repeated or misplaced hook fails the test. Others use small local components that count calls or
 * act during Update. Creating and activating take effect at once, while Start, Update and
 * destruction need a frame to run.
 */
#include "CoreFixture.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace td::test {
namespace {

using Journal = std::vector<std::string>;

class LifecycleTest : public CoreTest {
protected:
    // Outlives the objects of a test: they are destroyed in TearDown and still log there.
    Journal j{};
};

TEST_F(LifecycleTest, HooksRunInOrderAndStartPrecedesFirstUpdate) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>(&j, "a");
    r->logUpdates = true;
    // Awake and OnEnable run inside AddComponent on an active object, before any frame; Start
    // waits for the first frame.
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
    Frames(1);
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
    Destroy(go);
    Frames(1);
    EXPECT_EQ(j.back(), "a.OnDestroy");
    EXPECT_EQ(j[j.size() - 2], "a.OnDisable");
}

TEST_F(LifecycleTest, InstantiatedPrefabWakesOnlyWhenComplete) {
    // The factory sets a field after AddComponent; Awake must already see it.
    struct Reader : Component {
        // The values tell the failures apart: -1 means Awake never ran, 0 that it ran before the
        // factory set the field, and 7 that it ran after.
        int value = 0, seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    Resources::RegisterPrefab("Thing", [] {
        GameObject* go = GameObject::Create("Thing");
        go->AddComponent<Reader>()->value = 7;
        return go;
    });
    // Outside a prefab, AddComponent wakes a component at once. Instantiate has to hold Awake back
    // until the factory has returned, so that the field is already set.
    GameObject* a = Instantiate(Resources::LoadPrefab("Thing"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetComponent<Reader>()->seenInAwake, 7);
}

TEST_F(LifecycleTest, ObjectCreatedMidFrameStartsNextFrame) {
    struct Spawner : Component {
        Journal* j;
        Recorder* spawned = nullptr;
        void Update() override {
            if (!spawned) {
                // Awake and OnEnable run right here, in the middle of the frame, but Start and
                // Update must wait for the next one, even though this frame's updates are still
                // going on.
                spawned = GameObject::Create("b")->AddComponent<Recorder>(j, "b");
                spawned->logUpdates = true;
            }
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<Spawner>();
    s->j = &j;
    Frames(1);
    EXPECT_EQ(j, (Journal{"b.Awake", "b.OnEnable"}));
    Frames(1);
    EXPECT_EQ(j, (Journal{"b.Awake", "b.OnEnable", "b.Start", "b.Update"}));
}

TEST_F(LifecycleTest, DisabledBeforeItsStartStartsOnceWhenEnabledAgain) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>(&j, "a")->logUpdates = true;
    // OnEnable has already run while Start is still pending. The pending Start must neither run
    // while the object is inactive nor be lost: it comes once, after the second OnEnable.
    go->SetActive(false);
    Frames(2);
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    j.clear();
    go->SetActive(true);
    Frames(2);
    EXPECT_EQ(j, (Journal{"a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesSubtreeAndReactivationEnablesAgain) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", &parent->transform());
    parent->AddComponent<Recorder>(&j, "p");
    child->AddComponent<Recorder>(&j, "c");
    j.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    // The parent's hook comes before the child's, both when disabling and when enabling. The
    // child's own flag stays true, which is how it comes back with its parent.
    EXPECT_EQ(j, (Journal{"p.OnDisable", "c.OnDisable"}));
    j.clear();
    parent->SetActive(true);
    EXPECT_EQ(j, (Journal{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, AwakeWaitsUntilObjectIsFirstActiveAndRunsOnce) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    // A component added to an inactive object gets no hooks yet. The first activation brings Awake
    // and OnEnable; later ones bring only OnEnable.
    go->AddComponent<Recorder>(&j, "a");
    EXPECT_TRUE(j.empty());
    go->SetActive(true);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveComponentsGetNoUpdates) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>(&j, "a");
    Frames(2);
    EXPECT_EQ(r->updates, 2);
    // Two separate switches are tried: first the component is off on an active object, then it is
    // on but its object is inactive. Either one alone must stop the updates, so the count stays at
    // 2 over four more frames.
    r->SetEnabled(false);
    Frames(2);
    go->SetActive(false);
    r->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(r->updates, 2);
    EXPECT_EQ(r->lateUpdates, 2);
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsReadEmptyAfterwards) {
    GameObject* go = GameObject::Create("a");
    GameObject* child = GameObject::Create("c", &go->transform());
    // The reference is to a component on the child, so it also shows that destroying a parent
    // takes the whole subtree along.
    Ref<Recorder> r = child->AddComponent<Recorder>(&j, "c");
    Ref<GameObject> ref = go;
    Destroy(go);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    EXPECT_TRUE(r);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyDuringIterationIsSafe) {
    // Every object destroys the next one in its Update; nothing dangles, nothing is skipped
    // before its own destruction takes effect.
    struct Killer : Component {
        // A Ref reads empty once its object is gone, so the check in Update keeps the second frame
        // from destroying the same victim again.
        Ref<GameObject> victim;
        int updates = 0;
        void Update() override {
            ++updates;
            if (victim) Destroy(victim.Get());
        }
    };
    std::vector<Ref<Killer>> killers;
    GameObject* prev = nullptr;
    for (int i = 0; i < 10; ++i) {
        std::string name = "k";
        name += std::to_string(i);
        GameObject* go = GameObject::Create(name);
        auto* k = go->AddComponent<Killer>();
        // Builds a chain: k0 destroys k1, k1 destroys k2, and so on. Only k0 is nobody's victim,
        // so it alone survives.
        if (prev) prev->GetComponent<Killer>()->victim = go;
        killers.push_back(k);
        prev = go;
    }
    Frames(1);
    // Destroy is deferred, so every killer still ran this frame and every victim is gone.
    EXPECT_TRUE(killers[0]);
    for (size_t i = 1; i < killers.size(); ++i) EXPECT_FALSE(killers[i]) << i;
    EXPECT_EQ(killers[0]->updates, 1);
    Frames(1);
    EXPECT_EQ(killers[0]->updates, 2);
}

TEST_F(LifecycleTest, ResetFreesObjectsDestroyedEarlierInTheFrame) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>(&j, "a");
    Ref<GameObject> ref(go);
    Destroy(go);
    // No frame runs between Destroy and Reset, so Reset itself must finish the pending
    // destruction, including the OnDestroy hook.
    Engine::Reset();
    EXPECT_FALSE(ref);
    EXPECT_EQ(j.back(), "a.OnDestroy");
}

TEST_F(LifecycleTest, DestroyComponentLeavesObject) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>(&j, "a");
    // A delay of zero still means the end of the frame, not at once, so the component can be found
    // until a frame has run.
    Destroy(r, 0);
    EXPECT_NE(go->GetComponent<Recorder>(), nullptr);
    Frames(1);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(j.back(), "a.OnDestroy");
}

TEST_F(LifecycleTest, DelayedDestroyUsesGameTime) {
    Ref<GameObject> go = GameObject::Create("a");
    Destroy(go.Get(), 0.5f);
    Frames(20);  // 0.33 s
    EXPECT_TRUE(go);
    // Now 40 frames, about 0.67 s, have passed, which is beyond the delay of 0.5 s.
    Frames(20);
    EXPECT_FALSE(go);
}

TEST_F(LifecycleTest, FindingFollowsHierarchyOrderAndActiveState) {
    struct Marker : Component {
        int id = 0;
    };
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", &root->transform());
    GameObject* b = GameObject::Create("b", &root->transform());
    GameObject* a1 = GameObject::Create("a1", &a->transform());
    // Markers are added in the reverse of hierarchy order so that the two search orders give
    // different answers. The walk through children visits a, a1, b and yields 1, 2, 3.
    // FindObjectOfType goes by when the components were added, so it yields 3 first, and 2 once b
    // is inactive.
    b->AddComponent<Marker>()->id = 3;
    a1->AddComponent<Marker>()->id = 2;
    a->AddComponent<Marker>()->id = 1;
    std::vector<int> ids;
    for (Marker* m : root->GetComponentsInChildren<Marker>()) ids.push_back(m->id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(FindObjectOfType<Marker>()->id, 3);  // creation order
    b->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Marker>()->id, 2);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u);
    // Passing true includes components on inactive objects; without it, b's marker is left out.
    // Find by name skips inactive objects as well.
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 3u);
    EXPECT_EQ(GameObject::Find("a1"), a1);
    EXPECT_EQ(GameObject::Find("b"), nullptr);
}

TEST_F(LifecycleTest, MissingPrefabIsLoggedAndNull) {
    LogCapture log;
    // A missing prefab gives null rather than an exception, and the log names the path, so callers
    // have to check the result.
    EXPECT_EQ(Instantiate("Maps/99"), nullptr);
    EXPECT_FALSE(Resources::LoadPrefab("Nope"));
    EXPECT_TRUE(log.Contains("Maps/99"));
    EXPECT_TRUE(log.Contains("Nope"));
}

TEST_F(LifecycleTest, InstantiateUnderParentKeepsLocalPose) {
    Resources::RegisterPrefab("Box", [] {
        GameObject* go = GameObject::Create("Box");
        go->transform().SetLocalPosition(Vec3(1, 2, 3));
        return go;
    });
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition(Vec3(10, 0, 0));
    GameObject* box = Instantiate("Box", &parent->transform());
    EXPECT_EQ(box->transform().parent(), &parent->transform());
    // The factory's position is kept as local to the parent, not as a world position: 10 + 1 = 11.
    EXPECT_NEAR(box->transform().position().x, 11, 1e-5);
    EXPECT_EQ(box->prefabPath(), "Box");
}

} // namespace
} // namespace td::test

namespace td::test {
namespace {

TEST_F(LifecycleTest, QuitReachesLiveComponentsOnly) {
    struct Quitter : Component {
        int* count;
        void OnApplicationQuit() override { ++*count; }
    };
    int count = 0;
    GameObject::Create("a")->AddComponent<Quitter>()->count = &count;
    GameObject* off = GameObject::Create("b");
    off->AddComponent<Quitter>()->count = &count;
    off->SetActive(false);
    // Only the active object's component is told, so the shared count ends at 1 and not 2.
    Engine::NotifyQuit();
    EXPECT_EQ(count, 1);
}

} // namespace
} // namespace td::test

namespace td::test {
namespace {

TEST_F(LifecycleTest, HooksRunByOrderAndMayRemoveThemselves) {
    std::vector<std::string> ran;
    // Registered first but with order 1000, so it must run after the hooks that use the default
    // order.
    int late = Engine::AddHook(FramePhase::Render, [&](float) { ran.push_back("overlay"); }, 1000);
    int self = 0;
    // `self` is captured by reference because the id exists only once AddHook has returned, which
    // is before any frame calls the hook.
    self = Engine::AddHook(FramePhase::Render, [&](float) {
        ran.push_back("once");
        // The hook goes on using its captures after removing itself, so the engine must keep the
        // function alive until the call returns.
        Engine::RemoveHook(self);
        // A hook added while its phase is running waits for the next frame. There it follows
        // "scene", because hooks of equal order run as they were registered.
        Engine::AddHook(FramePhase::Render, [&](float) { ran.push_back("added"); });
    });
    Engine::AddHook(FramePhase::Render, [&](float) { ran.push_back("scene"); });
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"once", "scene", "overlay"}));
    ran.clear();
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"scene", "added", "overlay"}));
    EXPECT_FALSE(Engine::HasHook(self));
    EXPECT_TRUE(Engine::HasHook(late));
}

} // namespace
} // namespace td::test
