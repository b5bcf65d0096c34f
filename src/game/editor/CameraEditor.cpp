/*
 * Moves and zooms the editor camera each frame from touch, mouse and wheel, and from the slider
 * through CameraScaleZoom. orthographicSize is the zoom target: Zoom changes it and copies it to
 * the camera and the slider, while the slider path sets the camera first and copies the size back.
 * The static flags of EditorManager, set while an object or handle is in use, hold back panning
 * and the wheel.
 */
#include "game/editor/CameraEditor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "game/editor/EditorManager.h"
#include "game/editor/EditorPointer.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace td {

namespace {
// At the smallest size the slider sits a little below its own mark for that size.
constexpr float kSliderAtMostZoomedIn = 0.25f;
}

void CameraEditor::Start() {
    editorCamera.Reset(GetComponent<Camera>());
    if (Camera* cam = editorCamera.Get()) orthographicSize = cam->orthographicSize;
    EditorManager* editor = EditorManager::Instance();
    GameObject* character = editor ? editor->currentCharacter.Get() : nullptr;
    if (character) {
        Vec3 at = character->transform().position();
        Vec3 p = transform().position();
        transform().SetPosition(Vec3(p.x, at.y, at.z));
    }
}

void CameraEditor::Update() {
    // Ends a pinch: isZoom stays set after the second finger lifts and would go on blocking the
    // pan without this reset.
    if (Input::GetMouseButtonUp(0) || Input::touchCount() == 1) {
        isZoom = false;
        zoomBySlider = true;
        IsMoveCamera = true;
    }
    if (editorpointer::MultiTouch()) {
        isZoom = true;
        IsMoveCamera = false;
        PinchZoom();
    }
    if (EditorManager::isSelectTrap || EditorManager::isMoveObject || EditorManager::isRotateOb ||
        EditorManager::isScale || isZoom || EventSystem::IsPointerOverGameObject() || editorpointer::MultiTouch())
        return;
    // The desktop's wheel over the view: away from the player zooms in.
    float wheel = Input::mouseScrollDelta().y;
    if (wheel != 0 && Input::touchCount() == 0) {
        zoomBySlider = false;
        // A smaller size shows less and so looks closer, hence the turned sign: one step up takes
        // size 10 to 9.
        Zoom(-wheel * kWheelZoom);
    }
    if (editorpointer::Down()) {
        Vec3 p = editorpointer::WorldPoint();
        startPos_ = Vec3(0, p.y, p.z);
        return;
    }
    if (editorpointer::Held() && IsMoveCamera) Pan();
}

void CameraEditor::PinchZoom() {
    Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    float before = glm::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    float now = glm::distance(a.position, b.position);
    if (before - now != 0) {
        zoomBySlider = false;
        // Fingers moving apart from 200 to 300 pixels give -100 * 0.015 = -1.5, so size 10 becomes
        // 8.5.
        Zoom((before - now) * kPinchZoom);
    }
    float s = Input::mouseScrollDelta().y;
    if (s != 0) {
        zoomBySlider = false;
        Zoom(s);
    }
}

void CameraEditor::Zoom(float v) {
    orthographicSize = std::clamp(orthographicSize + v, maxZoomIn, maxZoomOut);
    if (Camera* cam = editorCamera.Get()) cam->orthographicSize = orthographicSize;
    float value = orthographicSize / kSliderSpan;
    if (orthographicSize == maxZoomIn) value -= kSliderAtMostZoomedIn;
    // Without notify, so that showing the new size does not come back through CameraScaleZoom as a
    // slider change.
    if (Slider* bar = slider.Get()) bar->SetValueWithoutNotify(value);
}

void CameraEditor::Pan() {
    zoomBySlider = true;
    Vec3 p = editorpointer::WorldPoint();
    Vec3 at = transform().position();
    // At 60 frames per second k is 15 / 60 = 0.25: each frame moves the camera by a quarter of the
    // gap, against the drag.
    float k = Time::deltaTime() * kPanRate;
    float y = at.y - (p.y - startPos_.y) * k;
    float z = at.z - (p.z - startPos_.z) * k;
    // The negated test refuses a NaN too; a step that breaks the limit on one axis is dropped on
    // both.
    if (!(y > -kPanLimit && y < kPanLimit && z > -kPanLimit && z < kPanLimit)) return;
    transform().SetPosition(Vec3(at.x, y, z));
}

void CameraEditor::CameraScaleZoom() {
    if (!zoomBySlider) return;
    isZoom = false;
    Slider* bar = slider.Get();
    Camera* cam = editorCamera.Get();
    if (!bar || !cam) return;
    cam->orthographicSize = bar->value() * kSliderSpan + maxZoomIn;
    // The zoom target follows, so a later pinch or wheel step goes on from what is shown.
    orthographicSize = cam->orthographicSize;
}

} // namespace td
