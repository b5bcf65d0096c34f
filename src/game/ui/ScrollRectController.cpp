/*
 * Pushes the scroll view on its own object sideways; a press adds to the present velocity, so
 * quick presses build up.
 */
#include "game/ui/ScrollRectController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"

namespace td {

void ScrollRectController::Start() { mapScrollRect = GetComponent<ScrollRect>(); }

void ScrollRectController::NextBtn() {
    if (ScrollRect* view = mapScrollRect.Get()) view->velocity.x -= kPush;
}

void ScrollRectController::BackBtn() {
    if (ScrollRect* view = mapScrollRect.Get()) view->velocity.x += kPush;
}

} // namespace td
