/*
 * Keeps a value within a range, turns pointer positions along a track into that value and shows it
 * by setting anchors. Changes to the value end in Set, which limits it, updates the visuals and
 * then calls the listener if asked. LateUpdate refreshes the visuals as well, so a changed range
 * or direction shows without a call.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace td {

void Slider::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Works for a reversed range too: from 10 to 0, the value 4 gives -6 / -10 = 0.6.
    return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) { SetValue(Lerp(minValue, maxValue, Clamp01(t))); }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = v < lo ? lo : (v > hi ? hi : v);
    if (wholeNumbers) v = std::round(v);
    // Stops here on an equal value, so dragging within one whole number does not call the listener
    // again.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify && onValueChanged) {
        // Calls a copy, so the listener may replace or clear onValueChanged while it runs.
        auto fn = onValueChanged;
        fn(value_);
    }
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = vertical ? 1 : 0;
    if (RectTransform* fill = fillRect.Get()) {
        Vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
        // Only the slider's axis is changed. At 0.3 a reversed fill spans anchors 0.7 to 1.
        lo[axis] = reverse ? 1 - t : 0;
        hi[axis] = reverse ? 1 : t;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
        lo[axis] = hi[axis] = reverse ? 1 - t : t;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::DragTo(Vec2 screen) {
    // The track is the handle's slide area, else the fill's area, else the slider itself.
    RectTransform* track = nullptr;
    if (RectTransform* h = handleRect.Get()) track = h->parentRect();
    if (!track)
        if (RectTransform* f = fillRect.Get()) track = f->parentRect();
    if (!track) track = GetComponent<RectTransform>();
    Vec2 local;
    if (!track || !track->ScreenToLocalPoint(screen, local)) return;
    Rect r = track->rect();
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = vertical ? 1 : 0;
    if (r.size[axis] <= 0) return;
    // On a track from -100 to 100, a press at 50 gives 0.75, or 0.25 when reversed. Presses beyond
    // the ends count as the ends.
    float t = Clamp01((local[axis] - r.min[axis]) / r.size[axis]);
    SetNormalizedValue(reverse ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (interactable) DragTo(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& e) {
    if (interactable) DragTo(e.position);
}

} // namespace td
