/*
 * Turns a UI component's value into a tween: a getter reads it, a setter writes it back, and the
 * tween layer drives both towards the end value over the duration.
 */
#include "engine/ui/UITweens.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace td {

std::shared_ptr<ValueTween<Vec2>> UITweens::AnchorPos(RectTransform& rt, Vec2 end, float duration) {
    RectTransform* p = &rt;
    auto t = Tweens::To<Vec2>([p] { return p->anchoredPosition(); }, [p](const Vec2& v) { p->SetAnchoredPosition(v); },
                              end, duration);
    // Both lambdas hold a bare pointer, so without this target they could run on a destroyed
    // component.
    t->SetTarget(p);
    return t;
}

std::shared_ptr<ValueTween<Vec2>> UITweens::SizeDelta(RectTransform& rt, Vec2 end, float duration) {
    RectTransform* p = &rt;
    auto t = Tweens::To<Vec2>([p] { return p->sizeDelta(); }, [p](const Vec2& v) { p->SetSizeDelta(v); }, end,
                              duration);
    t->SetTarget(p);
    return t;
}

std::shared_ptr<ValueTween<Vec4>> UITweens::Color(Graphic& g, Vec4 end, float duration) {
    Graphic* p = &g;
    auto t = Tweens::To<Vec4>([p] { return p->color; }, [p](const Vec4& v) { p->color = v; }, end, duration);
    t->SetTarget(p);
    return t;
}

std::shared_ptr<ValueTween<float>> UITweens::Fade(Graphic& g, float alpha, float duration) {
    Graphic* p = &g;
    // Touches alpha alone, so red, green and blue changed meanwhile are kept, whereas Color writes
    // all four.
    auto t = Tweens::To<float>([p] { return p->color.a; }, [p](const float& a) { p->color.a = a; }, alpha, duration);
    t->SetTarget(p);
    return t;
}

} // namespace td
