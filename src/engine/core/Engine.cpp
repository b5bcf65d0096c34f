#include "engine/core/Engine.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/PlayerPrefs.h"

#include <algorithm>
#include <vector>

namespace td {

namespace {
struct HookEntry {
    int id;
    FramePhase phase;
    Engine::Hook fn;
};
std::vector<HookEntry>& Hooks() {
    static std::vector<HookEntry> h;
    return h;
}
int gNextHook = 1;

void RunHooks(FramePhase phase, float dt) {
    // Copy: a hook may add or remove hooks.
    std::vector<HookEntry> hooks = Hooks();
    for (auto& h : hooks)
        if (h.phase == phase) h.fn(dt);
}
} // namespace

int Engine::AddHook(FramePhase phase, Hook hook) {
    int id = gNextHook++;
    Hooks().push_back({id, phase, std::move(hook)});
    return id;
}

void Engine::RemoveHook(int id) {
    auto& h = Hooks();
    h.erase(std::remove_if(h.begin(), h.end(), [&](const HookEntry& e) { return e.id == id; }), h.end());
}

bool Engine::HasHook(int id) {
    for (const HookEntry& e : Hooks())
        if (e.id == id) return true;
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
    accumulator_ = 0;
    quit_ = false;
}

} // namespace td
