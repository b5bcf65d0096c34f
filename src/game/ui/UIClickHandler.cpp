/*
 * Turns a pointer entering an editor element into static flags; the zoom flag needs "Slider"
 * somewhere in the object's name.
 */
#include "game/ui/UIClickHandler.h"

#include "engine/core/GameObject.h"
#include "game/editor/CameraEditor.h"
#include "game/editor/EditorManager.h"

namespace td {

void UIClickHandler::OnPointerEnter(PointerEventData& eventData) {
    if (!eventData.pointerEnter) return;
    CameraEditor::IsMoveCamera = false;
    EditorManager::isSelectTrap = true;
    if (name().find("Slider") != std::string::npos) CameraEditor::zoomBySlider = true;
}

} // namespace td
