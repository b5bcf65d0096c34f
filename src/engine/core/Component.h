#pragma once
// Component: a piece of behaviour on a GameObject, driven by the frame loop.
// [X] hooks in order of life: Awake (once, when the object is first active), OnEnable, Start
//     (before the first Update), FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy
// [X] physics callbacks (collision begin, trigger enter / stay / exit, joint break) and a
//     parent-changed hook, all virtual no-ops here
// [X] routines and timed calls owned by the component; they stop when it is disabled or
//     destroyed (timed calls only on destroy or CancelInvoke)
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace td {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object active in the hierarchy, and awake.
    bool isActiveAndEnabled() const { return live_; }

    // Life hooks
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// The object or one of its ancestors was moved to a new parent.
    virtual void OnTransformParentChanged() {}
    /// The program is about to end (sent to every live component, before anything is freed).
    virtual void OnApplicationQuit() {}

    // Physics callbacks (delivered by the physics module)
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    /// A joint on this object broke under `breakForce` (the force or torque it exceeded).
    virtual void OnJointBreak(float breakForce) {}

    // Routines: started at once, run to their first wait, then resumed by the frame loop.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    /// Calls `fn` after `delay` seconds of game time.
    void Invoke(std::function<void()> fn, float delay);
    /// Calls `fn` after `delay` seconds, then every `period` seconds of game time.
    void InvokeRepeating(std::function<void()> fn, float delay, float period);
    void CancelInvoke();
    bool IsInvoking() const;

    // Shortcuts to the object's components
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    uint8_t hookBits() const { return hooks_; }
    /// Which per-step hooks a class overrides, so the frame loop calls only those.
    enum HookBits : uint8_t { kHookFixedUpdate = 1, kHookUpdate = 2, kHookLateUpdate = 4 };
    template <class T> static constexpr uint8_t HooksOf() {
        using Fn = void (Component::*)();
        return uint8_t((std::is_same_v<decltype(&T::FixedUpdate), Fn> ? 0 : kHookFixedUpdate) |
                       (std::is_same_v<decltype(&T::Update), Fn> ? 0 : kHookUpdate) |
                       (std::is_same_v<decltype(&T::LateUpdate), Fn> ? 0 : kHookLateUpdate));
    }

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    uint8_t hooks_ = kHookFixedUpdate | kHookUpdate | kHookLateUpdate;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    bool freed_ = false;  // going away in the current end-of-frame flush
};

} // namespace td
