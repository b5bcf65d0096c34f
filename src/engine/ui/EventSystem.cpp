/*
 * Turns the state of the mouse or finger into pointer events on UI objects, once per frame. Update
 * lays out the canvases, finds the topmost graphic under the pointer and passes it to the hover,
 * press, drag and release steps in that order. These steps share one PointerEventData, which
 * remembers the pressed and dragged objects between frames, and handlers receive that same object.
 * Selection is kept apart from it and changes through SetSelectedGameObject. Only the current
 * event system does this work; others return at once.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIWalk.h"

#include <algorithm>

namespace td {

namespace {
Ref<EventSystem> gCurrent;

// Lists the object and its ancestors, deepest first; null gives an empty list.
std::vector<GameObject*> Chain(GameObject* go) {
    std::vector<GameObject*> out;
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) out.push_back(t->gameObject());
    return out;
}
} // namespace

void EventSystem::OnEnable() {
    // The first system enabled stays current, and a later one does not displace it.
    if (!gCurrent) gCurrent.Reset(this);
}

void EventSystem::OnDisable() {
    if (gCurrent.Get() == this) gCurrent.Reset();
}

EventSystem* EventSystem::current() {
    if (!gCurrent) {
        if (EventSystem* es = FindObjectOfType<EventSystem>()) gCurrent.Reset(es);
    }
    return gCurrent.Get();
}

std::vector<GameObject*> EventSystem::RaycastAll(Vec2 screen) {
    std::vector<GameObject*> hits;
    ForEachGraphic([&](Graphic& g, const UIClip& clip) {
        if (g.raycastTarget && clip.Contains(screen) && g.Raycast(screen)) hits.push_back(g.gameObject());
    });
    // Graphics are visited in drawing order, bottom first, so reversing puts the topmost hit at
    // the front.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

GameObject* EventSystem::Raycast(Vec2 screen) {
    GameObject* top = nullptr;
    ForEachGraphic([&](Graphic& g, const UIClip& clip) {
        // Each later hit replaces the earlier one, which leaves the graphic drawn last, the one on
        // top.
        if (g.raycastTarget && clip.Contains(screen) && g.Raycast(screen)) top = g.gameObject();
    });
    return top;
}

bool EventSystem::IsPointerOverGameObject() {
    // No pointer yet, or a lifted finger, is over nothing.
    if (!Input::pointerSeen()) return false;
    EventSystem* es = current();
    if (es && es->wasTouch_ && Input::touchCount() == 0) return false;
    return Raycast(Input::mousePosition()) != nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selected_.Get() == go) return;
    GameObject* old = selected_.Get();
    // The new selection is stored before either callback runs, so a handler that asks for the
    // selection already sees the new object.
    selected_.Reset(go);
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (go) Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Update() {
    if (current() != this) return;
    // Layout comes before the hit test, so that the pointer is tested against this frame's
    // rectangles.
    Canvas::UpdateAllLayouts();
    bool touch = Input::touchCount() > 0;
    // Touches also show up as mouse button 0. Movement while that button is held or being released
    // may therefore still be the finger's and does not switch back to mouse mode.
    if (touch) wasTouch_ = true;
    else if (Input::GetMouseButtonDown(0) || (!Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0) &&
                                               Input::mousePosition() != lastPosition_))
        wasTouch_ = false;  // the mouse moved or pressed by itself: a mouse again

    Vec2 pos = Input::mousePosition();
    // There is no earlier position on the first frame, so the movement is zero instead of a jump
    // from the origin.
    pointer_.delta = hasLast_ ? pos - lastPosition_ : Vec2(0);
    pointer_.position = pos;
    pointer_.scrollDelta = Input::mouseScrollDelta();
    lastPosition_ = pos;
    hasLast_ = true;

    // With touch, the pointer exists only while a finger is down (or lifting this frame).
    // Without any pointer yet there is nothing to hit-test (every graphic would be walked).
    bool present = Input::pointerSeen() && (!wasTouch_ || touch || Input::GetMouseButtonUp(0));
    GameObject* hit = present ? Raycast(pos) : nullptr;
    pointer_.pointerCurrentRaycast.Reset(hit);

    HandleEnterExit(hit);
    // Press, drag and release are tested separately, not as alternatives, so a tap that starts and
    // ends within one frame still gets both its press and its release.
    if (Input::GetMouseButtonDown(0)) HandlePress(hit);
    if (Input::GetMouseButton(0)) HandleDrag();
    if (Input::GetMouseButtonUp(0)) {
        HandleRelease(hit);
        // A lifted finger hovers over nothing, so everything it had entered is told to exit.
        if (wasTouch_) HandleEnterExit(nullptr);
    }
    if (hit && pointer_.scrollDelta != Vec2(0))
        ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(pointer_); });
}

void EventSystem::HandleEnterExit(GameObject* hit) {
    GameObject* old = pointer_.pointerEnter.Get();
    // Drop hovered objects that were destroyed in the meantime.
    hovered_.erase(std::remove_if(hovered_.begin(), hovered_.end(), [](const Ref<GameObject>& r) { return !r; }),
                   hovered_.end());
    // An unchanged target needs no events. If the hovered object was destroyed, old reads as null,
    // and with no new hit both are equal; ancestors left in hovered_ must still get their exit,
    // hence the extra test.
    if (old == hit && (hit || hovered_.empty())) return;
    std::vector<GameObject*> next = Chain(hit);
    auto inNext = [&](GameObject* g) { return std::find(next.begin(), next.end(), g) != next.end(); };
    // Exits: what was hovered and is not on the new chain, deepest first.
    std::vector<Ref<GameObject>> keep;
    // Moving from button A to button B in the same panel sends exit to A and enter to B. The panel
    // is on both chains, so it is kept and hears nothing.
    for (const Ref<GameObject>& r : hovered_) {
        GameObject* g = r.Get();
        if (inNext(g)) {
            keep.push_back(r);
            continue;
        }
        Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(pointer_); });
    }
    // Set between the two rounds: exit handlers still see the old object here, enter handlers the
    // new one.
    pointer_.pointerEnter.Reset(hit);
    // Enters: the new chain's objects that were not hovered, from the root down.
    std::vector<Ref<GameObject>> entered;
    for (auto it = next.rbegin(); it != next.rend(); ++it) {
        GameObject* g = *it;
        bool was = std::any_of(keep.begin(), keep.end(), [&](const Ref<GameObject>& r) { return r.Get() == g; });
        if (!was) entered.emplace_back(g);
    }
    // The list holds Refs because an enter handler may destroy an object still waiting its turn;
    // that one then reads as null and is skipped.
    for (const Ref<GameObject>& r : entered)
        if (GameObject* g = r.Get())
            Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer_); });
    // Hovered keeps the deepest first.
    hovered_.clear();
    for (GameObject* g : next) hovered_.emplace_back(g);
}

void EventSystem::HandlePress(GameObject* hit) {
    PointerEventData& p = pointer_;
    p.pressPosition = p.position;
    p.eligibleForClick = true;
    p.dragging = false;
    // Reset before the drag handler is told of the press, because that call is its chance to turn
    // the threshold off.
    p.useDragThreshold = true;
    p.rawPointerPress.Reset(hit);

    // A press elsewhere ends the selection of a text field.
    GameObject* sel = selected_.Get();
    if (sel && !(hit && (hit == sel || hit->transform().IsChildOf(&sel->transform())))) SetSelectedGameObject(nullptr);

    GameObject* press = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // Without a pointer-down handler, the object that would take the click counts as pressed, so
    // that the release has something to compare with.
    if (!press) press = GetEventHandler<IPointerClickHandler>(hit);
    p.pointerPress.Reset(press);
    p.clickCount = 1;

    // The drag target is looked up separately from the press. On a button inside a scroll view,
    // the button is pressed while the scroll view becomes the candidate for dragging.
    GameObject* drag = GetEventHandler<IDragHandler>(hit);
    p.pointerDrag.Reset(drag);
    if (drag)
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
}

void EventSystem::HandleDrag() {
    PointerEventData& p = pointer_;
    GameObject* drag = p.pointerDrag.Get();
    if (!drag) return;
    bool began = false;
    if (!p.dragging) {
        float moved = glm::length(p.position - p.pressPosition);
        // The distance is measured from where the press began, so slow movement adds up over
        // several frames. With the threshold off, the drag starts in the same frame as the press.
        if (p.useDragThreshold && moved < dragThreshold) return;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        p.dragging = true;
        began = true;
        // A parent took the gesture as a drag: the press below it is cancelled.
        if (GameObject* press = p.pointerPress.Get(); press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
            p.eligibleForClick = false;
            p.pointerPress.Reset();
            p.rawPointerPress.Reset();
        }
    }
    // The frame that begins a drag sends OnDrag even without movement; later frames send it only
    // when the pointer moved. The target is read again because OnBeginDrag may have destroyed it.
    if (began || p.delta != Vec2(0))
        if (GameObject* d = p.pointerDrag.Get()) Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(p); });
}

void EventSystem::HandleRelease(GameObject* hit) {
    PointerEventData& p = pointer_;
    if (GameObject* press = p.pointerPress.Get()) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        GameObject* clickHere = GetEventHandler<IPointerClickHandler>(hit);
        // A click needs the release to be over the same click handler that was pressed. Sliding
        // off a button before letting go gives it a pointer-up but no click.
        if (p.eligibleForClick && clickHere == press)
            Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    }
    // The end of a drag is reported after pointer-up and click, and only if the drag really began;
    // a press that stayed under the threshold ends without it.
    if (p.dragging)
        if (GameObject* d = p.pointerDrag.Get()) Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    p.dragging = false;
    p.eligibleForClick = false;
    p.pointerPress.Reset();
    p.rawPointerPress.Reset();
    p.pointerDrag.Reset();
}

} // namespace td
