#pragma once
// Tweens of UI elements: anchored position, size, colour and fade of graphics. Each targets the
// component it changes (Tweens::Kill(component) stops it), so it stops silently once that
// component or its object is destroyed. Scale and rotation of a
// UI element are the Transform tweens of engine/tween.
#include "engine/tween/Tweens.h"

namespace td {

class Graphic;
class RectTransform;

class UITweens {
public:
    static std::shared_ptr<ValueTween<Vec2>> AnchorPos(RectTransform& rt, Vec2 end, float duration);
    static std::shared_ptr<ValueTween<Vec2>> SizeDelta(RectTransform& rt, Vec2 end, float duration);
    static std::shared_ptr<ValueTween<Vec4>> Color(Graphic& g, Vec4 end, float duration);
    /// Opacity only.
    static std::shared_ptr<ValueTween<float>> Fade(Graphic& g, float alpha, float duration);
};

} // namespace td
