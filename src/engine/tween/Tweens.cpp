/*
 * Owns the one list of running tweens and steps it from a frame hook. The factories wrap a
 * transform property in a getter and a setter, and To passes the tween to Add, which installs the
 * hook if needed. Update steps a snapshot, then sweeps out what is no longer active. A tween
 * killed on its own stays listed until the next sweep, so queries test IsActive too.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <vector>

namespace td {

namespace {
struct Registry {
    std::vector<TweenPtr> running;
    int hookId = 0;
};

Registry& R() {
    static Registry r;
    return r;
}

// The tween phase hook is installed with the first tween; an engine reset removes every hook,
// and with it the tweens of the world that was reset.
void EnsureHook() {
    Registry& r = R();
    // Id 0 means no hook yet. An id the engine no longer knows means a reset, so the stale list is
    // dropped before hooking in again.
    if (r.hookId && Engine::HasHook(r.hookId)) return;
    r.running.clear();
    r.hookId = Engine::AddHook(FramePhase::Tweens, [](float dt) { Tweens::Update(dt, Time::unscaledDeltaTime()); });
}
} // namespace

void Tweens::Add(const TweenPtr& tween) {
    if (!tween) return;
    EnsureHook();
    R().running.push_back(tween);
}

// Without this an adopted tween would stay listed here although its sequence now drives it.
void Tweens::Detach(const TweenPtr& tween) {
    auto& v = R().running;
    v.erase(std::remove(v.begin(), v.end(), tween), v.end());
}

void Tweens::Update(float dt, float unscaledDt) {
    // A copy: callbacks may start or kill tweens.
    std::vector<TweenPtr> now = R().running;
    for (const TweenPtr& t : now)
        if (!t->inSequence()) t->Advance(t->unscaled() ? unscaledDt : dt);  // adopted meanwhile: skip
    // Fetched afresh because callbacks may have changed the list; tweens they added get their
    // first step in the next update.
    auto& v = R().running;
    v.erase(std::remove_if(v.begin(), v.end(), [](const TweenPtr& t) { return !t->IsActive(); }), v.end());
}

int Tweens::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    std::vector<TweenPtr> now = R().running;
    int n = 0;
    for (const TweenPtr& t : now) {
        // Checked on each turn, since a completion callback may have ended a later tween of the
        // snapshot.
        if (!t->IsActive() || t->target() != target) continue;
        if (complete) t->Complete();
        else t->Kill();
        ++n;
    }
    auto& v = R().running;
    v.erase(std::remove_if(v.begin(), v.end(), [](const TweenPtr& t) { return !t->IsActive(); }), v.end());
    return n;
}

void Tweens::KillAll() {
    // Kill only sets a state and runs no callback, so the live list can be walked without a copy.
    for (const TweenPtr& t : R().running) t->Kill();
    R().running.clear();
}

bool Tweens::IsTweening(const Object* target) {
    for (const TweenPtr& t : R().running)
        if (t->IsActive() && target && t->target() == target) return true;
    return false;
}

int Tweens::ActiveCount() {
    int n = 0;
    for (const TweenPtr& t : R().running) n += t->IsActive() ? 1 : 0;
    return n;
}

SequencePtr Tweens::NewSequence() {
    auto s = std::make_shared<Sequence>();
    // Registered while empty: without a delay, a sequence still empty at the next update has zero
    // length and completes at once.
    Add(s);
    return s;
}

// Transform tweens target the transform's object, so they stop when it is destroyed.
std::shared_ptr<ValueTween<Vec3>> Tweens::Move(Transform& t, Vec3 end, float duration) {
    Transform* p = &t;
    auto tw = To<Vec3>([p] { return p->position(); }, [p](const Vec3& v) { p->SetPosition(v); }, end, duration);
    // The target is checked before either lambda runs, so p is not used once the object is
    // destroyed.
    tw->SetTarget(t.gameObject());
    return tw;
}

std::shared_ptr<ValueTween<Vec3>> Tweens::LocalMove(Transform& t, Vec3 end, float duration) {
    Transform* p = &t;
    auto tw = To<Vec3>([p] { return p->localPosition(); }, [p](const Vec3& v) { p->SetLocalPosition(v); }, end,
                       duration);
    tw->SetTarget(t.gameObject());
    return tw;
}

std::shared_ptr<ValueTween<Vec3>> Tweens::Scale(Transform& t, Vec3 end, float duration) {
    Transform* p = &t;
    auto tw = To<Vec3>([p] { return p->localScale(); }, [p](const Vec3& v) { p->SetLocalScale(v); }, end, duration);
    tw->SetTarget(t.gameObject());
    return tw;
}

// Blends quaternions, so full turns are lost: 350 degrees from 0 runs 10 degrees back, and 360
// does not move.
std::shared_ptr<ValueTween<Quat>> Tweens::Rotate(Transform& t, Vec3 eulerDegrees, float duration) {
    Transform* p = &t;
    auto tw = To<Quat>([p] { return p->rotation(); }, [p](const Quat& q) { p->SetRotation(q); },
                       EulerDegrees(eulerDegrees), duration);
    tw->SetTarget(t.gameObject());
    return tw;
}

std::shared_ptr<ValueTween<Quat>> Tweens::LocalRotate(Transform& t, Vec3 eulerDegrees, float duration) {
    Transform* p = &t;
    auto tw = To<Quat>([p] { return p->localRotation(); }, [p](const Quat& q) { p->SetLocalRotation(q); },
                       EulerDegrees(eulerDegrees), duration);
    tw->SetTarget(t.gameObject());
    return tw;
}

} // namespace td
