#pragma once
// Pointer events and the handler interfaces components implement to receive them. An event goes
// to the nearest object, from the widget under the pointer up through its parents, that has an
// enabled component implementing the handler; every such component of that object receives it.
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace td {

struct PointerEventData {
    /// Pointer position in screen pixels (origin bottom left) and its movement this frame.
    Vec2 position{0};
    Vec2 delta{0};
    Vec2 pressPosition{0};
    Vec2 scrollDelta{0};
    /// The object the pointer is over (the entered object during enter events).
    Ref<GameObject> pointerEnter;
    /// The object under the pointer as the hit test found it.
    Ref<GameObject> pointerCurrentRaycast;
    /// The object that received the press, the one under the pointer when it went down, and the
    /// one being dragged.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    bool dragging = false;
    bool eligibleForClick = false;
    /// A drag handler may turn this off when the press begins to drag at once (sliders).
    bool useDragThreshold = true;
    int clickCount = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
/// Selection: a text field takes the keyboard while selected.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

/// The nearest object from `go` up through its parents with an enabled handler H.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    for (; go; go = go->transform().parent() ? go->transform().parent()->gameObject() : nullptr) {
        for (const auto& c : go->components())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return go;
    }
    return nullptr;
}

/// Calls `fn` on every enabled handler H of `go`; returns whether there was one.
template <class H, class Fn>
bool Execute(GameObject* go, Fn&& fn) {
    if (!go) return false;
    std::vector<H*> handlers;
    for (const auto& c : go->components())
        if (c->isActiveAndEnabled())
            if (H* h = dynamic_cast<H*>(c.get())) handlers.push_back(h);
    for (H* h : handlers) fn(*h);
    return !handlers.empty();
}

/// Execute on the nearest handler from `go` upward; returns the object that handled it.
template <class H, class Fn>
GameObject* ExecuteHierarchy(GameObject* go, Fn&& fn) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, fn);
    return target;
}

} // namespace td
