#include "engine/core/Engine.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/PlayerPrefs.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace td {

namespace {
struct HookEntry {
    int id;
    FramePhase phase;
    int order;
    // Shared so a running hook stays alive if it removes itself or the list grows.
    std::shared_ptr<Engine::Hook> fn;
    bool removed = false;
};
std::vector<HookEntry>& Hooks() {
    static std::vector<HookEntry> h;
    return h;
}
// Hooks added while hooks run wait here, so the running list never shifts under its loop.
std::vector<HookEntry>& PendingHooks() {
    static std::vector<HookEntry> h;
    return h;
}
int gNextHook = 1;
int gRunningHooks = 0;

void InsertSorted(HookEntry e) {
    auto& h = Hooks();
    // Equal orders keep the order they were added in.
    auto at = std::upper_bound(h.begin(), h.end(), e.order, [](int o, const HookEntry& x) { return o < x.order; });
    h.insert(at, std::move(e));
}

void Settle() {
    auto& h = Hooks();
    for (HookEntry& e : PendingHooks()) InsertSorted(std::move(e));
    PendingHooks().clear();
    h.erase(std::remove_if(h.begin(), h.end(), [](const HookEntry& e) { return e.removed; }), h.end());
}

void RunHooks(FramePhase phase, float dt) {
    auto& hooks = Hooks();
    ++gRunningHooks;
    // Hooks added while this runs wait for the next pass.
    size_t n = hooks.size();
    for (size_t i = 0; i < n; ++i) {
        if (hooks[i].removed || hooks[i].phase != phase) continue;
        std::shared_ptr<Engine::Hook> fn = hooks[i].fn;
        (*fn)(dt);
    }
    if (--gRunningHooks == 0) Settle();
}
} // namespace

int Engine::AddHook(FramePhase phase, Hook hook, int order) {
    int id = gNextHook++;
    HookEntry e{id, phase, order, std::make_shared<Hook>(std::move(hook))};
    if (gRunningHooks > 0) PendingHooks().push_back(std::move(e));
    else InsertSorted(std::move(e));
    return id;
}

void Engine::RemoveHook(int id) {
    for (auto* list : {&Hooks(), &PendingHooks()})
        for (HookEntry& e : *list)
            if (e.id == id) e.removed = true;
    if (gRunningHooks == 0) Settle();
}

bool Engine::HasHook(int id) {
    for (auto* list : {&Hooks(), &PendingHooks()})
        for (const HookEntry& e : *list)
            if (e.id == id && !e.removed) return true;
    return false;
}

void Engine::RunFrame(float realDelta) {
    Time::BeginFrame(realDelta);
    Input::BeginFrame();
    RunHooks(FramePhase::Input, Time::unscaledDeltaTime());
    World::RunStarts();

    accumulator_ += Time::deltaTime();
    int steps = 0;
    // A tiny tolerance so that 60 Hz frames owe exactly one 0.02 s step every 1.2 frames
    // without drifting a step late from rounding.
    while (accumulator_ + 1e-7 >= Time::fixedDeltaTime() && steps < kMaxFixedStepsPerFrame) {
        float step = Time::fixedDeltaTime();
        accumulator_ -= step;
        ++steps;
        Time::BeginFixedStep();
        World::RunFixedUpdate();
        RunHooks(FramePhase::PhysicsStep, step);
        World::RunRoutines(true);
        Time::EndFixedStep();
        World::RunStarts();
    }
    if (steps == kMaxFixedStepsPerFrame) accumulator_ = 0;

    World::RunStarts();
    World::RunUpdate();
    World::RunRoutines(false);
    World::RunInvokes();
    World::RunLateUpdate();
    RunHooks(FramePhase::Tweens, Time::deltaTime());
    RunHooks(FramePhase::CameraRigs, Time::deltaTime());
    RunHooks(FramePhase::Render, Time::unscaledDeltaTime());

    World::RunDelayedDestroys();
    World::FlushDestroys();
    SceneManager::Step();
    World::FlushDestroys();
    PlayerPrefs::Save();
    RunHooks(FramePhase::EndOfFrame, Time::unscaledDeltaTime());
}

void Engine::NotifyQuit() { World::SendApplicationQuit(); }

void Engine::Reset() {
    World::Clear();
    SceneManager::Reset();
    Time::Reset();
    Input::Reset();
    Hooks().clear();
    PendingHooks().clear();
    accumulator_ = 0;
    quit_ = false;
}

} // namespace td
