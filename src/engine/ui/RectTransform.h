#pragma once
// RectTransform: the place and size of a UI element, laid out by anchors inside its parent's
// rectangle, in canvas units (the reference resolution's units, see Canvas).
// [X] anchors min / max in the parent's rectangle, pivot, anchored position, size delta
// [X] the object's Transform stays in step: its local position is the pivot's place relative
//     to the parent's pivot, so moving the local position moves the anchored position too;
//     local scale and local rotation (about Z) apply to the element and its children
// [X] screen mapping: corners in screen pixels, screen point to local point, point tests
// Move UI objects under a new parent with SetParent(parent, false) or Instantiate(prefab,
// parent): they keep their anchored layout. Keeping the world pose (the default of SetParent)
// keeps a 3D place that means nothing on a canvas.
// [ ] no 3D canvases: the depth of the local position and X / Y rotations are ignored
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace td {

class Canvas;

/// An axis-aligned rectangle: its lower-left corner and its size.
struct Rect {
    Vec2 min{0};
    Vec2 size{0};
    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

enum class Axis { Horizontal, Vertical };

class RectTransform : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    /// The pivot's offset from the anchors' reference point, in the parent's units.
    Vec2 anchoredPosition() const;

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    /// Sets the size along one axis keeping the anchors (the usual way to size content).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors, pivot, position and size in one call: a fixed-size box anchored at `anchor`.
    void SetBox(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);
    /// Stretches over the parent, inset by `insetMin` (left, bottom) and `insetMax` (right, top).
    void SetStretch(Vec2 insetMin = Vec2(0), Vec2 insetMax = Vec2(0));

    /// The rectangle in its own units, relative to the pivot.
    Rect rect() const;
    Vec2 size() const { return rect().size; }

    /// Own units to screen pixels (origin bottom left, as Input gives pointer positions).
    Mat4 LocalToScreen() const;
    Vec2 LocalToScreenPoint(Vec2 local) const;
    /// Screen pixels to own units; false if the element is squashed flat.
    bool ScreenToLocalPoint(Vec2 screen, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screen) const;
    /// Corners in screen pixels: lower left, upper left, upper right, lower right.
    void GetScreenCorners(Vec2 out[4]) const;
    /// The screen-aligned box around the element, in pixels.
    Rect ScreenBounds() const;

    /// The nearest ancestor's RectTransform: plain objects in between are groupings that add
    /// only their local pose.
    RectTransform* parentRect() const;
    /// The root canvas this element is drawn on (null outside any canvas).
    Canvas* canvas() const;

private:
    friend class Canvas;
    /// The canvas on this object when it is a root canvas.
    Canvas* RootCanvasHere() const;
    /// Takes in moves made to the local position by others and writes the anchored layout
    /// back into the Transform.
    void Sync() const;
    Rect ParentRect() const;

    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 sizeDelta_{100.0f};
    mutable Vec2 anchoredPosition_{0};
    mutable Vec3 lastWritten_{0};
    mutable bool written_ = false;
    Ref<Canvas> ownCanvas_;  // set by the canvas on this object
    mutable Transform* cachedParent_ = nullptr;
    mutable Ref<RectTransform> cachedParentRect_;
};

} // namespace td
