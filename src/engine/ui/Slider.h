#pragma once
// Slider: a value between minValue and maxValue (0 and 1 by default) set by pressing or dragging
// along its track; shown by a fill rectangle and a handle.
// [X] left-to-right, right-to-left, bottom-to-top, top-to-bottom; whole numbers
// [X] a value-changed callback (not called by SetValueWithoutNotify); interactable
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

#include <functional>

namespace td {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component,
               public IPointerDownHandler,
               public IInitializePotentialDragHandler,
               public IDragHandler {
public:
    /// Stretched from the track's start to the value (its anchors are set).
    Ref<RectTransform> fillRect;
    /// Placed at the value along its parent, the handle's slide area.
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    std::function<void(float)> onValueChanged;

    float value() const { return value_; }
    /// Clamped (and rounded with wholeNumbers); calls onValueChanged when it changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// The value as 0..1 between the ends.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void Awake() override;
    void LateUpdate() override { UpdateVisuals(); }

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

    void UpdateVisuals();

private:
    void Set(float v, bool notify);
    void DragTo(Vec2 screen);
    float value_ = 0;
};

} // namespace td
