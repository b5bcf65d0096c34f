#pragma once
// EventSystem: sends the primary pointer's events to the UI once a frame (in its Update).
// [X] the top-most graphic under the pointer that takes hits gets the events, clipped by
//     scroll view viewports; canvases by sort order
// [X] enter / exit along the hierarchy (an object is entered once while the pointer is over it
//     or any of its children; every enter is paired with one exit), down, up, click (released
//     over what was pressed), drag with a threshold (begin, drag, end; a drag taken by a parent
//     cancels the press), scroll wheel, selection for text fields
// [X] mouse and touch alike (Input maps the first touch to the primary pointer); when a touch
//     ends the pointer leaves everything it was over
// [X] IsPointerOverGameObject() for game code
// [X] a shown ModalPanel takes every hit from what is drawn before it (ModalPanel::Top())
// [ ] one pointer only: other touches do not reach the UI
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

#include <vector>

namespace td {

class EventSystem : public Component {
public:
    /// Pixels the pointer must travel before a press becomes a drag.
    float dragThreshold = 10.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// The live event system (the canvas makes one when there is none).
    static EventSystem* current();
    /// True while the primary pointer is over a UI graphic that takes hits.
    static bool IsPointerOverGameObject();
    /// The top-most hit graphic's object at a screen point (null over no UI).
    static GameObject* Raycast(Vec2 screen);
    /// Every hit graphic's object at a screen point, top-most first.
    static std::vector<GameObject*> RaycastAll(Vec2 screen);

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    /// Moves the selection (deselecting the old object, selecting the new one).
    void SetSelectedGameObject(GameObject* go);
    /// The state of the primary pointer as the last Update left it.
    const PointerEventData& pointer() const { return pointer_; }

private:
    void HandleEnterExit(GameObject* hit);
    void HandlePress(GameObject* hit);
    void HandleDrag();
    void HandleRelease(GameObject* hit);

    PointerEventData pointer_;
    std::vector<Ref<GameObject>> hovered_;
    Ref<GameObject> selected_;
    Vec2 lastPosition_{0};
    bool hasLast_ = false;
    bool wasTouch_ = false;
};

} // namespace td
