#pragma once
// PressRelay: hands a widget's pointer press and release to the game (the launch button is held,
// not clicked).
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

#include <functional>

namespace td {

class PressRelay : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    std::function<void()> onDown;
    std::function<void()> onUp;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
};

} // namespace td
