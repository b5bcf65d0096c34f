#pragma once
// The order in which the UI is drawn and hit: canvases by sort order, then each tree depth first
// with children in order, so later graphics lie on top. Inactive objects and disabled graphics
// are skipped with their subtrees; RectMask2D clips what lies below it. On one object a
// ModalPanel comes before the other graphics.
#include "engine/ui/RectTransform.h"

#include <functional>

namespace td {

class Graphic;

struct UIClip {
    bool clipped = false;
    Rect rect;  // screen pixels
    bool Contains(Vec2 p) const { return !clipped || rect.Contains(p); }
};

/// Calls `fn` for every drawable graphic, bottom first.
void ForEachGraphic(const std::function<void(Graphic&, const UIClip&)>& fn);

} // namespace td
