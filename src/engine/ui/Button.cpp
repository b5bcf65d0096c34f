/*
 * Turns pointer events into flags, a tint on the target graphic and handler calls. Methods that
 * change a flag end in or pass through ApplyTint, so the tint follows the flags.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace td {

void Button::Awake() {
    if (!targetGraphic) targetGraphic.Reset(GetComponent<Graphic>());
    ApplyTint();
}

void Button::OnDisable() {
    // Clears both so the button does not come back still tinted as held or hovered.
    pressed_ = hovered_ = false;
    ApplyTint();
}

void Button::SetInteractable(bool on) {
    interactable_ = on;
    // Hover is kept, so enabling again under the pointer shows the highlight.
    if (!on) pressed_ = false;
    ApplyTint();
}

// The first match wins: disabled over pressed, pressed over hovered.
void Button::ApplyTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    if (!interactable_) g->stateTint = disabledColor;
    else if (pressed_) g->stateTint = pressedColor;
    else if (hovered_) g->stateTint = highlightedColor;
    else g->stateTint = normalColor;
}

void Button::OnPointerClick(PointerEventData&) {
    if (!interactable_ || !isActiveAndEnabled()) return;
    if (onClick) {
        auto fn = onClick;  // the handler may replace itself
        fn();
    }
}

void Button::OnPointerDown(PointerEventData&) {
    if (!interactable_) return;
    pressed_ = true;
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ApplyTint();
    if (onPointerEnter) {
        // Copied so the handler may replace itself while running.
        auto fn = onPointerEnter;
        fn();
    }
}

void Button::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyTint();
    if (onPointerExit) {
        auto fn = onPointerExit;
        fn();
    }
}

} // namespace td
