#pragma once
// ValueTween<T>: the base of every property tween, a value read through a getter when the
// tween starts and written through a setter on each step. T is float, Vec2, Vec3, Vec4 or Quat
// (rotations take the shortest way round).
#include "engine/core/MathTypes.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace td {

inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 TweenLerp(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }
inline Vec3 TweenLerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
inline Vec4 TweenLerp(const Vec4& a, const Vec4& b, float t) { return a + (b - a) * t; }
inline Quat TweenLerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, t); }

template <class T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter get, Setter set, T end, float duration)
        : Tween(duration), get_(std::move(get)), set_(std::move(set)), to_(end) {}

    const T& startValue() const { return from_; }
    const T& endValue() const { return to_; }

protected:
    void Startup() override { from_ = get_(); }
    void ApplyAt(float position, int) override { set_(TweenLerp(from_, to_, EasedProgress(position))); }

private:
    Getter get_;
    Setter set_;
    T from_{};
    T to_;
};

} // namespace td
