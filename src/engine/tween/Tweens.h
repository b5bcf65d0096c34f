#pragma once
// Tweens: where tweens are made and run. Every tween made here runs in the frame loop's
// tween phase (after LateUpdate) until it ends, is killed or loses its target.
//
//   Tweens::LocalMove(transform(), Vec3(0, 2, 0), 0.5f)->SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
//   auto s = Tweens::NewSequence();
//   s->Append(Tweens::Scale(transform(), 1.2f, 0.2f)).Append(Tweens::Scale(transform(), 1.0f, 0.2f));
//
// [X] generic tweens of float / Vec2 / Vec3 / Vec4 / Quat through a getter and a setter
// [X] transforms: world and local position, local scale, world and local rotation
// [X] kill or complete every tween of a target; a count of running tweens
// [ ] UI tweens (anchored position, colour, fade) live with the UI (engine/ui/UITweens.h)
#include "engine/core/MathTypes.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ValueTween.h"

#include <memory>

namespace td {

class Object;
class Transform;

class Tweens {
public:
    template <class T>
    static std::shared_ptr<ValueTween<T>> To(typename ValueTween<T>::Getter get, typename ValueTween<T>::Setter set,
                                             T end, float duration) {
        auto t = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, duration);
        Add(t);
        return t;
    }

    static std::shared_ptr<ValueTween<Vec3>> Move(Transform& t, Vec3 end, float duration);
    static std::shared_ptr<ValueTween<Vec3>> LocalMove(Transform& t, Vec3 end, float duration);
    static std::shared_ptr<ValueTween<Vec3>> Scale(Transform& t, Vec3 end, float duration);
    static std::shared_ptr<ValueTween<Vec3>> Scale(Transform& t, float end, float duration) {
        return Scale(t, Vec3(end), duration);
    }
    /// To a world rotation given as Euler degrees, the shortest way round.
    static std::shared_ptr<ValueTween<Quat>> Rotate(Transform& t, Vec3 eulerDegrees, float duration);
    static std::shared_ptr<ValueTween<Quat>> LocalRotate(Transform& t, Vec3 eulerDegrees, float duration);

    static SequencePtr NewSequence();

    /// Kills every running tween whose target is `target` (completing them first if asked);
    /// returns how many.
    static int Kill(const Object* target, bool complete = false);
    static void KillAll();
    static bool IsTweening(const Object* target);
    /// Tweens still running (a sequence counts as one).
    static int ActiveCount();

    /// Starts running a tween made by hand.
    static void Add(const TweenPtr& tween);
    /// Takes a tween out of the running list (a sequence adopts it).
    static void Detach(const TweenPtr& tween);
    /// Steps every tween: `dt` game seconds, or `unscaledDt` real seconds for unscaled ones.
    static void Update(float dt, float unscaledDt);
};

} // namespace td
