#include "engine/core/World.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cassert>
#include <memory>

namespace td {

namespace {

struct RoutineEntry {
    RoutineId id;
    Ref<Component> owner;
    Component* ownerRaw;                 // for matching only, never dereferenced
    std::vector<Routine::Handle> stack;  // outermost first; the top one runs
    bool stopped = false;
    bool running = false;
};

struct InvokeEntry {
    Ref<Component> owner;
    const Component* ownerRaw;
    std::function<void()> fn;
    double next;
    float period;  // < 0: once
    bool cancelled = false;
};

struct DelayedDestroy {
    double at;
    uint32_t index, generation;
    Object* target;
};

struct State {
    std::vector<Component*> components;
    // Per-step hook lists hold only the components whose class overrides the hook.
    std::vector<Component*> fixedList, updateList, lateList;
    std::vector<Component*> pendingStarts;
    std::vector<GameObject*> roots;
    std::vector<Object*> destroyQueue;
    std::vector<DelayedDestroy> delayed;
    std::vector<GameObject*> built;  // objects made during construction
    int constructionDepth = 0;
    int targetScene = 0;
    // Entries are boxed so a routine that starts or stops others never moves the one running.
    std::vector<std::unique_ptr<RoutineEntry>> routines;
    std::vector<InvokeEntry> invokes;
    RoutineId nextRoutineId = 1;
};

State& S() {
    static State s;
    return s;
}

void DestroyEntry(RoutineEntry& e) {
    for (auto it = e.stack.rbegin(); it != e.stack.rend(); ++it) it->destroy();
    e.stack.clear();
}

// Runs the top coroutine of `e` until it waits on something other than a new child.
void Drive(RoutineEntry& e) {
    e.running = true;
    while (!e.stack.empty() && !e.stopped) {
        Routine::Handle top = e.stack.back();
        top.resume();
        if (e.stopped) break;
        auto& p = top.promise();
        if (p.child) {
            e.stack.push_back(std::exchange(p.child, {}));
            p.wait = {RoutineWait::Kind::Child, 0, Time::frameCount(), {}};
            continue;  // a nested routine starts at once
        }
        if (!top.done()) break;
        top.destroy();
        e.stack.pop_back();
        if (e.stack.empty()) break;
        // The parent resumes in the same frame its child ended.
        e.stack.back().promise().wait.kind = RoutineWait::Kind::None;
    }
    e.running = false;
    if (e.stopped || e.stack.empty()) {
        e.stopped = true;
        DestroyEntry(e);
    }
}

bool WaitOver(const RoutineWait& w, bool fixedStep) {
    using K = RoutineWait::Kind;
    if (w.kind == K::FixedStep) return fixedStep;
    if (fixedStep) return false;
    if (w.frame >= Time::frameCount()) return false;  // never in the frame the wait began
    switch (w.kind) {
    case K::None: return true;
    case K::NextFrame: return true;
    case K::Seconds: return Time::timeDouble() >= w.until;
    case K::Realtime: return Time::realtimeDouble() >= w.until;
    case K::Until: return !w.predicate || w.predicate();
    case K::Child: return false;
    case K::FixedStep: return false;
    }
    return false;
}

void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* c : go->transform().children()) CollectSubtree(c->gameObject(), out);
}

} // namespace

const std::vector<Component*>& World::AllComponents() { return S().components; }
const std::vector<GameObject*>& World::Roots() { return S().roots; }

bool World::IsInLoadedScene(const GameObject* go) {
    int scene = go->scene();
    // Scene 0 is the base scene: never unloaded, so objects made before any load live there.
    return scene <= 0 || SceneManager::IsSceneLoaded(scene);
}

int World::TargetScene() { return S().targetScene; }
void World::SetTargetScene(int scene) { S().targetScene = scene; }

void World::BeginConstruction() { ++S().constructionDepth; }

void World::EndConstruction() {
    State& s = S();
    assert(s.constructionDepth > 0 && "EndConstruction without BeginConstruction");
    if (--s.constructionDepth > 0) return;
    std::vector<GameObject*> built;
    built.swap(s.built);
    std::vector<Ref<GameObject>> refs(built.begin(), built.end());
    for (auto& r : refs) {
        GameObject* go = r.Get();
        if (!go) continue;
        for (size_t i = 0; i < go->components_.size(); ++i) RefreshComponent(go->components_[i].get());
    }
}

bool World::Constructing() { return S().constructionDepth > 0; }

void World::RegisterObject(GameObject* go) {
    State& s = S();
    if (s.constructionDepth > 0) s.built.push_back(go);
}

void World::RegisterComponent(Component* c) {
    State& s = S();
    s.components.push_back(c);
    if (c->hooks_ & Component::kHookFixedUpdate) s.fixedList.push_back(c);
    if (c->hooks_ & Component::kHookUpdate) s.updateList.push_back(c);
    if (c->hooks_ & Component::kHookLateUpdate) s.lateList.push_back(c);
    if (S().constructionDepth == 0) RefreshComponent(c);
}

void World::RefreshComponent(Component* c) {
    if (!c || S().constructionDepth > 0) return;
    GameObject* go = c->gameObject();
    bool active = go->activeInHierarchy() && !c->destroying_ && !go->destroying_;
    if (active && !c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        if (!Object::IsAlive(c->HandleIndex(), c->HandleGeneration())) return;
        active = go->activeInHierarchy() && !c->destroying_;
    }
    bool want = active && c->enabled_ && c->awoken_;
    if (want && !c->live_) {
        c->live_ = true;
        c->OnEnable();
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            S().pendingStarts.push_back(c);
        }
    } else if (!want && c->live_) {
        c->live_ = false;
        c->OnDisable();
        StopAllRoutines(c);
    }
}

void World::RefreshActive(GameObject* root) {
    // First settle the flags of the whole subtree, then dispatch in hierarchy order, so a
    // handler sees a consistent hierarchy.
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    std::vector<GameObject*> changed;
    for (GameObject* go : subtree) {
        Transform* p = go->transform().parent();
        bool now = go->activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
        if (now != go->activeInHierarchy_) {
            go->activeInHierarchy_ = now;
            changed.push_back(go);
        }
    }
    if (S().constructionDepth > 0) return;
    std::vector<Ref<GameObject>> refs(changed.begin(), changed.end());
    for (auto& r : refs) {
        GameObject* go = r.Get();
        if (!go) continue;
        for (size_t i = 0; i < go->components_.size(); ++i) RefreshComponent(go->components_[i].get());
    }
}

// ---- Destruction ---------------------------------------------------------------------------

void World::Destroy(Object* target, float delay) {
    if (!target) return;
    if (delay > 0) {
        S().delayed.push_back({Time::timeDouble() + delay, target->HandleIndex(),
                               target->HandleGeneration(), target});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        if (go->destroying_) return;
        go->destroying_ = true;
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (c->destroying_) return;
        c->destroying_ = true;
    }
    S().destroyQueue.push_back(target);
}

void World::RunDelayedDestroys() {
    State& s = S();
    double now = Time::timeDouble();
    std::vector<DelayedDestroy> due;
    for (size_t i = 0; i < s.delayed.size();) {
        if (s.delayed[i].at <= now) {
            due.push_back(s.delayed[i]);
            s.delayed[i] = s.delayed.back();
            s.delayed.pop_back();
        } else {
            ++i;
        }
    }
    for (auto& d : due)
        if (Object::IsAlive(d.index, d.generation)) Destroy(d.target, 0);
}

void World::DisableForDestroy(Component* c) {
    if (!c->live_) return;
    c->live_ = false;
    c->OnDisable();
    StopAllRoutines(c);
}

// Everything freed in one flush is marked first and dropped from the lists in one pass, so
// unloading a scene of thousands of objects stays linear.
void World::MarkFreed(Component* c) {
    c->freed_ = true;
    StopAllRoutines(c);
    CancelInvoke(c);
}

void World::DestroyComponentNow(Component* c, std::vector<Component*>& freedComponents) {
    DisableForDestroy(c);
    if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
    }
    MarkFreed(c);
    freedComponents.push_back(c);
}

void World::DestroyObjectNow(GameObject* go, std::vector<GameObject*>& freedRoots) {
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    for (GameObject* g : subtree) g->destroying_ = true;
    // Disable everything first (OnDisable top-down), then OnDestroy top-down.
    for (GameObject* g : subtree)
        for (size_t i = 0; i < g->components_.size(); ++i) DisableForDestroy(g->components_[i].get());
    for (GameObject* g : subtree)
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->awoken_) {
                c->awoken_ = false;
                c->OnDestroy();
            }
        }
    // OnDestroy may have attached children; take the tree as it is now.
    subtree.clear();
    CollectSubtree(go, subtree);
    for (GameObject* g : subtree) {
        g->destroying_ = true;
        g->freed_ = true;
        for (auto& c : g->components_) MarkFreed(c.get());
    }
    go->transform_.DetachFromParent();
    freedRoots.push_back(go);
}

void World::FlushDestroys() {
    State& s = S();
    std::vector<GameObject*> freedRoots;
    std::vector<Component*> freedComponents;
    int guard = 0;
    while (!s.destroyQueue.empty() && guard++ < 64) {
        std::vector<Object*> queue;
        queue.swap(s.destroyQueue);
        for (Object* o : queue) {
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                if (!go->freed_) DestroyObjectNow(go, freedRoots);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                if (!c->freed_) DestroyComponentNow(c, freedComponents);
            }
        }
    }
    if (freedRoots.empty() && freedComponents.empty()) return;
    auto freedC = [](Component* c) { return !c || c->freed_; };
    for (auto* list : {&s.components, &s.fixedList, &s.updateList, &s.lateList, &s.pendingStarts})
        list->erase(std::remove_if(list->begin(), list->end(), freedC), list->end());
    s.roots.erase(std::remove_if(s.roots.begin(), s.roots.end(), [](GameObject* g) { return g->freed_; }),
                  s.roots.end());
    s.built.erase(std::remove_if(s.built.begin(), s.built.end(), [](GameObject* g) { return g->freed_; }),
                  s.built.end());
    for (Component* c : freedComponents) {
        if (c->gameObject_->freed_) continue;  // freed with its object below
        auto& list = c->gameObject_->components_;
        list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }), list.end());
    }
    // Children are owned through the tree: deleting a root deletes its subtree.
    for (GameObject* go : freedRoots) delete go;
}

void World::DestroyScene(int scene) {
    for (GameObject* go : std::vector<GameObject*>(S().roots)) {
        if (go->scene() != scene) continue;
        Destroy(go, 0);
        // An unloading scene stops at once rather than at the end of the frame: its cameras,
        // lights and renderers leave the frame still to be drawn, and nothing of it updates.
        std::vector<GameObject*> subtree;
        CollectSubtree(go, subtree);
        for (GameObject* g : subtree) g->destroying_ = true;
        for (GameObject* g : subtree)
            for (size_t i = 0; i < g->components_.size(); ++i) DisableForDestroy(g->components_[i].get());
    }
}

void World::Clear() {
    State& s = S();
    for (auto& e : s.routines) DestroyEntry(*e);
    s.routines.clear();
    s.invokes.clear();
    s.delayed.clear();
    // Objects destroyed earlier in this frame stay queued: Destroy skips them as already
    // destroying, so dropping the queue would leak them.
    for (GameObject* go : std::vector<GameObject*>(s.roots)) Destroy(go, 0);
    FlushDestroys();
    s.built.clear();
    s.constructionDepth = 0;
    s.targetScene = 0;
}

// ---- Frame phases --------------------------------------------------------------------------

void World::RunStarts() {
    State& s = S();
    if (s.pendingStarts.empty()) return;
    // Start may create components that queue their own Start; they run in this pass too.
    for (size_t i = 0; i < s.pendingStarts.size(); ++i) {
        Component* c = s.pendingStarts[i];
        if (!c || !c->live_ || c->started_) continue;
        c->started_ = true;
        c->startQueued_ = false;
        c->Start();
    }
    // Keep only the live ones not started yet (enabled by a Start later in the pass). One
    // disabled before its Start leaves the list and is queued again when it is enabled, so
    // inactive templates and pooled copies cost nothing frame after frame.
    size_t kept = 0;
    for (Component* c : s.pendingStarts) {
        if (!c) continue;
        if (c->live_ && !c->started_) s.pendingStarts[kept++] = c;
        else c->startQueued_ = false;
    }
    s.pendingStarts.resize(kept);
}

// Components added during a pass are not started yet, so they wait for the next one; the
// bound is taken up front because a hook may grow the list.
#define TD_RUN_HOOK_LIST(list, hook)                              \
    do {                                                          \
        size_t n_ = (list).size();                                \
        for (size_t i_ = 0; i_ < n_; ++i_) {                      \
            Component* c_ = (list)[i_];                           \
            if (c_ && c_->live_ && c_->started_) c_->hook();      \
        }                                                         \
    } while (0)

void World::SendApplicationQuit() {
    State& s = S();
    for (size_t i = 0; i < s.components.size(); ++i)
        if (Component* c = s.components[i]; c && c->live_) c->OnApplicationQuit();
}

void World::RunFixedUpdate() { TD_RUN_HOOK_LIST(S().fixedList, FixedUpdate); }
void World::RunUpdate() { TD_RUN_HOOK_LIST(S().updateList, Update); }
void World::RunLateUpdate() { TD_RUN_HOOK_LIST(S().lateList, LateUpdate); }

#undef TD_RUN_HOOK_LIST

// ---- Routines ------------------------------------------------------------------------------

RoutineId World::StartRoutine(Component* owner, Routine routine) {
    if (!routine) return 0;
    if (!owner || !owner->isActiveAndEnabled()) {
        // Like a routine started on an inactive object: it never runs.
        Log::Warn("routine", "routine not started: its owner is inactive");
        return 0;
    }
    State& s = S();
    RoutineId id = s.nextRoutineId++;
    auto e = std::make_unique<RoutineEntry>();
    e->id = id;
    e->owner = owner;
    e->ownerRaw = owner;
    e->stack.push_back(routine.Release());
    RoutineEntry* raw = e.get();
    s.routines.push_back(std::move(e));
    Drive(*raw);  // up to its first wait
    return id;
}

static void StopWhere(const Component* owner, RoutineId id) {
    for (auto& e : S().routines)
        if (e->ownerRaw == owner && (id == 0 || e->id == id) && !e->stopped) {
            e->stopped = true;
            if (!e->running) DestroyEntry(*e);
        }
}

void World::StopRoutine(Component* owner, RoutineId id) {
    if (id != 0) StopWhere(owner, id);
}

void World::StopAllRoutines(Component* owner) { StopWhere(owner, 0); }

int World::RoutineCount() {
    int n = 0;
    for (auto& e : S().routines) n += e->stopped ? 0 : 1;
    return n;
}

void World::RunRoutines(bool fixedStep) {
    State& s = S();
    // Routines started while this runs are appended and wait for the next pass.
    size_t n = s.routines.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *s.routines[i];
        if (e.stopped) continue;
        Component* owner = e.owner.Get();
        if (!owner || !owner->isActiveAndEnabled()) {
            e.stopped = true;
            DestroyEntry(e);
            continue;
        }
        if (!WaitOver(e.stack.back().promise().wait, fixedStep)) continue;
        Drive(e);
    }
    s.routines.erase(std::remove_if(s.routines.begin(), s.routines.end(),
                                    [](const std::unique_ptr<RoutineEntry>& e) { return e->stopped; }),
                     s.routines.end());
}

void World::Invoke(Component* owner, std::function<void()> fn, float delay, float period) {
    if (!owner) return;
    S().invokes.push_back({Ref<Component>(owner), owner, std::move(fn),
                           Time::timeDouble() + (delay > 0 ? delay : 0), period});
}

void World::CancelInvoke(Component* owner) {
    for (auto& i : S().invokes)
        if (i.ownerRaw == owner) i.cancelled = true;
}

bool World::IsInvoking(const Component* owner) {
    for (auto& i : S().invokes)
        if (i.ownerRaw == owner && !i.cancelled) return true;
    return false;
}

void World::RunInvokes() {
    State& s = S();
    double now = Time::timeDouble();
    size_t n = s.invokes.size();
    for (size_t i = 0; i < n; ++i) {
        if (s.invokes[i].cancelled || s.invokes[i].next > now) continue;
        if (!s.invokes[i].owner) {
            s.invokes[i].cancelled = true;
            continue;
        }
        std::function<void()> fn = s.invokes[i].fn;  // the call may grow the list
        if (s.invokes[i].period > 0) s.invokes[i].next += s.invokes[i].period;
        else s.invokes[i].cancelled = true;
        fn();
    }
    s.invokes.erase(std::remove_if(s.invokes.begin(), s.invokes.end(),
                                   [](const InvokeEntry& e) { return e.cancelled; }),
                    s.invokes.end());
}

} // namespace td
