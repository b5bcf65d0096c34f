#pragma once
// World: the engine's registry of live objects and components, their life-cycle dispatch,
// the deferred destroys and the routine scheduler. Game code does not call it directly; the
// frame loop (Engine), GameObject, SceneManager and Resources do.
#include "engine/core/Routine.h"

#include <vector>

namespace td {

class Component;
class GameObject;
class Object;

class World {
public:
    /// Every component ever attached and not yet freed, in creation order (holes are null).
    static const std::vector<Component*>& AllComponents();
    /// Root objects in creation order.
    static const std::vector<GameObject*>& Roots();
    static bool IsInLoadedScene(const GameObject* go);

    /// The scene new root objects go to.
    static int TargetScene();
    static void SetTargetScene(int scene);

    // Construction: while a scope is open, new components are not woken; when the outermost
    // scope closes, everything built inside it is woken in creation order. Instantiate and
    // scene builds open one so a factory can finish setting fields before Awake runs.
    static void BeginConstruction();
    static void EndConstruction();
    static bool Constructing();

    // Life-cycle dispatch
    static void RegisterObject(GameObject* go);
    static void RegisterComponent(Component* c);
    /// Recomputes active-in-hierarchy below `go` and sends Awake / OnEnable / OnDisable.
    static void RefreshActive(GameObject* go);
    static void RefreshComponent(Component* c);

    // Destruction
    static void Destroy(Object* target, float delay);
    /// Frees every object destroyed so far (the end-of-frame step).
    static void FlushDestroys();
    /// Destroys every root of `scene` at the end of the frame.
    static void DestroyScene(int scene);
    /// Frees everything at once, scenes and routines included (tests, shutdown).
    static void Clear();

    // Frame phases
    static void RunStarts();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    static void RunDelayedDestroys();
    /// Resumes routines whose waits are over (kind FixedStep only when `fixedStep`).
    static void RunRoutines(bool fixedStep);
    static void RunInvokes();
    /// Sends OnApplicationQuit to every live component.
    static void SendApplicationQuit();

    // Routines and timed calls
    static RoutineId StartRoutine(Component* owner, Routine routine);
    static void StopRoutine(Component* owner, RoutineId id);
    static void StopAllRoutines(Component* owner);
    static int RoutineCount();
    static void Invoke(Component* owner, std::function<void()> fn, float delay, float period);
    static void CancelInvoke(Component* owner);
    static bool IsInvoking(const Component* owner);

private:
    static void DisableForDestroy(Component* c);
    static void MarkFreed(Component* c);
    static void DestroyComponentNow(Component* c, std::vector<Component*>& freedComponents);
    static void DestroyObjectNow(GameObject* go, std::vector<GameObject*>& freedRoots);
};

} // namespace td
