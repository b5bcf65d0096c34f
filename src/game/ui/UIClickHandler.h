#pragma once
// UIClickHandler: on the map editor's UI elements. When the pointer enters one, the editor
// camera stops taking the touch and the editor treats it as picking a trap; entering a slider
// lets it drive the camera zoom.
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace td {

class UIClickHandler : public Component, public IPointerEnterHandler {
public:
    void OnPointerEnter(PointerEventData& eventData) override;
};

} // namespace td
