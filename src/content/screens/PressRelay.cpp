/*
 * Passes pointer press and release to optional callbacks; unset ones do nothing.
 */
#include "content/screens/PressRelay.h"

namespace td {

void PressRelay::OnPointerDown(PointerEventData&) {
    if (onDown) onDown();
}

void PressRelay::OnPointerUp(PointerEventData&) {
    if (onUp) onUp();
}

} // namespace td
