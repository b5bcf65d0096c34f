#pragma once
// Button: a pressable widget with click, pointer-enter and pointer-exit callbacks. Assigning a
// callback replaces the one before. Enter and exit are reported even when not interactable. Its target graphic is tinted by state: normal, highlighted
// (pointer over it), pressed, disabled (not interactable).
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

#include <functional>

namespace td {

class Button : public Component,
               public IPointerClickHandler,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    std::function<void()> onClick;
    std::function<void()> onPointerEnter;
    std::function<void()> onPointerExit;

    /// The graphic the state tints apply to (the Image on the same object unless set).
    Ref<Graphic> targetGraphic;
    Vec4 normalColor{1, 1, 1, 1};
    Vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
    Vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }

    void Awake() override;
    void OnDisable() override;

    void OnPointerClick(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

private:
    void ApplyTint();
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
};

} // namespace td
