/*
 * Holds the registered scene builders and the set of loaded scenes, and turns load and unload
 * requests into World calls. LoadScene builds at once; the async calls queue a PendingOp whose
 * SceneOperation is shared with the caller, who polls it while Step advances the queue. Building,
 * unloading the active scene and SetActiveScene each update both the active index here and World's
 * target scene.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <map>
#include <set>
#include <vector>

namespace td {

namespace {

struct SceneDef {
    std::string name;
    SceneManager::Builder build;
};

struct PendingOp {
    int index;
    bool load;
    int frames;  // frames already spent
    std::shared_ptr<SceneOperation> op;
};

struct State {
    std::map<int, SceneDef> defs;
    std::set<int> loaded;
    std::vector<PendingOp> ops;
    int active = 0;
};

State& S() {
    static State s;
    return s;
}

// A load spends this many frames before the build, reporting progress on the way.
constexpr int kLoadFrames = 3;

// An index with no registered builder still ends up loaded and active, as an empty scene; the
// callers only log the error.
void Build(int index) {
    State& s = S();
    auto it = s.defs.find(index);
    // Marked loaded before the builder runs, so IsSceneLoaded and World::IsInLoadedScene already
    // hold for this scene in the builder and in any Awake.
    s.loaded.insert(index);
    int previousTarget = World::TargetScene();
    World::SetTargetScene(index);
    // Holds back Awake and OnEnable until the outermost EndConstruction, so components wake with
    // the whole scene in place.
    World::BeginConstruction();
    if (it != s.defs.end() && it->second.build) it->second.build();
    World::EndConstruction();
    World::SetTargetScene(previousTarget);
    s.active = index;
    World::SetTargetScene(index);
}

} // namespace

void SceneManager::Register(int index, std::string name, Builder build) {
    S().defs[index] = {std::move(name), std::move(build)};
}

void SceneManager::LoadScene(int index) {
    if (IsSceneLoaded(index)) {
        Log::Warn("scene", "scene " + std::to_string(index) + " is already loaded");
        return;
    }
    if (!S().defs.count(index)) Log::Error("scene", "no scene registered at index " + std::to_string(index));
    Build(index);
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(int index) {
    auto op = std::make_shared<SceneOperation>();
    if (!S().defs.count(index)) Log::Error("scene", "no scene registered at index " + std::to_string(index));
    S().ops.push_back({index, true, 0, op});
    return op;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(int index) {
    if (index == 0 || !IsSceneLoaded(index)) return nullptr;
    auto op = std::make_shared<SceneOperation>();
    // The scene stops counting as loaded at once: nothing finds its objects any more.
    S().loaded.erase(index);
    World::DestroyScene(index);
    if (S().active == index) {
        // The set is ordered, so rbegin is the highest index: with 0, 2 and 5 loaded, unloading
        // active scene 5 makes 2 active.
        S().active = S().loaded.empty() ? 0 : *S().loaded.rbegin();
        World::SetTargetScene(S().active);
    }
    S().ops.push_back({index, false, 0, op});
    return op;
}

bool SceneManager::IsSceneLoaded(int index) { return S().loaded.count(index) != 0; }
int SceneManager::sceneCount() { return int(S().loaded.size()); }
int SceneManager::activeScene() { return S().active; }

void SceneManager::SetActiveScene(int index) {
    if (!IsSceneLoaded(index)) return;
    S().active = index;
    World::SetTargetScene(index);
}

std::string SceneManager::SceneName(int index) {
    auto it = S().defs.find(index);
    return it == S().defs.end() ? std::string() : it->second.name;
}

void SceneManager::Step() {
    State& s = S();
    std::vector<PendingOp> ops;
    // Builders run inside this loop and may queue operations; those go to the emptied s.ops and
    // first advance on the next Step.
    ops.swap(s.ops);
    for (auto& p : ops) {
        ++p.frames;
        if (p.load) {
            // Successive steps report 0.3 and 0.6, the third builds at 0.9, and the fourth reports
            // 1 and drops the operation.
            if (p.frames < kLoadFrames) {
                p.op->progress = 0.9f * float(p.frames) / float(kLoadFrames);
            } else if (p.frames == kLoadFrames) {
                p.op->progress = 0.9f;
                // Another load may have brought the scene in while this one waited; the operation
                // then finishes without building twice.
                if (!IsSceneLoaded(p.index)) Build(p.index);
            } else {
                p.op->progress = 1.0f;
                p.op->isDone = true;
                continue;
            }
        } else {
            // Roots were destroyed when the unload started; they are freed by now.
            p.op->progress = 1.0f;
            p.op->isDone = true;
            continue;
        }
        s.ops.push_back(p);
    }
}

// Leaves World's objects and target scene alone; World::Clear handles those.
void SceneManager::Reset() {
    S().loaded.clear();
    S().ops.clear();
    S().active = 0;
}

} // namespace td
