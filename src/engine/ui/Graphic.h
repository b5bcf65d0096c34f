#pragma once
// Graphic: the base of everything on a canvas that draws (Image, Text) and can be hit by the
// pointer.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/RectTransform.h"

namespace td {

class UIDrawList;

class Graphic : public Component {
public:
    /// Colour and opacity, multiplied with the picture.
    Vec4 color{1};
    /// Pointer hits stop at this graphic (and go to its handlers or its parents').
    bool raycastTarget = true;
    /// Multiplied into the colour by a button's state; kept apart so colour tweens and button
    /// tints do not fight.
    Vec4 stateTint{1};

    void Awake() override;

    void SetAlpha(float a) { color.a = a; }
    Vec4 drawColor() const { return color * stateTint; }
    RectTransform* rectTransform() const;

    /// Adds the graphic's triangles in screen pixels.
    virtual void Populate(UIDrawList& list) const = 0;
    /// Whether a screen point hits the graphic (its rectangle by default).
    virtual bool Raycast(Vec2 screen) const;

private:
    mutable Ref<RectTransform> rect_;
};

} // namespace td
