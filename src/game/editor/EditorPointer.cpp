/*
 * Folds mouse button 0 and a lone touch into one set of press, hold and release queries, and turns
 * the pointer's screen position into a world point.
 */
#include "game/editor/EditorPointer.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace td::editorpointer {

namespace {

// The count is tested first, so touch 0 is read only when it exists.
bool SingleTouchIn(TouchPhase phase) { return Input::touchCount() == 1 && Input::GetTouch(0).phase == phase; }

} // namespace

bool Down() { return SingleTouchIn(TouchPhase::Began) || Input::GetMouseButtonDown(0); }

bool Held() { return SingleTouchIn(TouchPhase::Moved) || Input::GetMouseButton(0); }

bool Up() { return SingleTouchIn(TouchPhase::Ended) || Input::GetMouseButtonUp(0); }

bool MultiTouch() { return Input::touchCount() > 1; }

Vec3 WorldPoint() {
    Camera* camera = Camera::main();
    if (!camera) return Vec3(0);
    Vec2 p = Input::mousePosition();
    return camera->ScreenToWorldPoint(Vec3(p.x, p.y, 0.0f));
}

} // namespace td::editorpointer
