#pragma once
// ScrollRect: a scroll view. Its content moves inside the viewport by dragging, by the wheel (and
// whatever the game sends as wheel steps), or by a velocity the game sets; after a release the
// content keeps gliding and slows down.
// [X] horizontal and / or vertical; clamped (stops at the ends) or elastic (springs back)
// [X] inertia with a deceleration rate (velocity kept per second), settable velocity
// [X] normalized position (0..1, vertical 1 = top); runs on unscaled time, so menus scroll in
//     slow motion too
// [X] the viewport clips its children (RectMask2D is added to it)
// [ ] no scrollbars
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace td {

enum class MovementType {
    Unrestricted,  // no limits
    Elastic,       // may be pulled past the ends and springs back
    Clamped,       // never past the ends
};

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<RectTransform> content;
    /// The visible area (this object's rectangle when unset).
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    /// Seconds an elastic pull takes to settle.
    float elasticity = 0.1f;
    bool inertia = true;
    /// The share of the velocity kept after one second.
    float decelerationRate = 0.135f;
    /// Canvas units per wheel step: about one row of the game's lists, so a step shows a new row.
    float scrollSensitivity = 100.0f;

    /// Content velocity in units per second; the game may set it to fling the list.
    Vec2 velocity{0};

    void Awake() override;
    /// Makes the viewport clip (a RectMask2D) if it does not yet.
    void Start() override;
    void LateUpdate() override;

    /// 0..1 per axis: x 0 = left end, y 0 = bottom end.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    /// The offset that would bring the content inside its limits (zero when it is inside).
    Vec2 BoundsOffset() const;
    bool isDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

private:
    RectTransform* View() const;
    /// The content's rectangle in the viewport's units.
    Rect ContentBounds() const;
    /// Moves the content by `delta` viewport units.
    void MoveContent(Vec2 delta);
    Vec2 ContentPosition() const;
    Vec2 ClampDelta(Vec2 delta) const;

    bool dragging_ = false;
    Vec2 pointerStart_{0};
    Vec2 contentStart_{0};
    Vec2 prevPosition_{0};
    bool hasPrev_ = false;
};

} // namespace td
