#include "game/ui/KeyboardController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIWalk.h"
#include "game/run/UIGamePlay.h"

#include <cstring>

namespace td {

namespace {

constexpr int kLaunchKeys[] = {Key::Space, Key::Return, Key::KeypadEnter};

struct Arrow {
    int key;
    Vec2 wheel;  // the wheel step it stands for
};
// Up is the wheel turned away from the player, Right the wheel tilted right.
constexpr Arrow kArrows[] = {
    {Key::Up, {0, 1}}, {Key::Down, {0, -1}}, {Key::Left, {-1, 0}}, {Key::Right, {1, 0}}};

bool IsCloseButton(const GameObject& ob) {
    for (const char* name : KeyboardController::kCloseButtonNames)
        if (ob.name() == name) return true;
    return false;
}

// A text field being typed into keeps the keys it uses.
InputField* EditedField() {
    EventSystem* es = EventSystem::current();
    GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
    InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
    return field && field->isFocused() ? field : nullptr;
}

Vec2 CentreOf(GameObject* ob) {
    RectTransform* rt = ob->GetComponent<RectTransform>();
    return rt ? rt->ScreenBounds().center() : Vec2(0);
}

PointerEventData PointerAt(GameObject* ob) {
    PointerEventData e;
    e.position = e.pressPosition = CentreOf(ob);
    e.pointerPress.Reset(ob);
    e.rawPointerPress.Reset(ob);
    return e;
}

} // namespace

bool KeyboardController::Reachable(GameObject* ob) {
    if (!ob || !ob->activeInHierarchy() || !ob->GetComponent<RectTransform>()) return false;
    GameObject* hit = EventSystem::Raycast(CentreOf(ob));
    return hit && hit->transform().IsChildOf(&ob->transform());
}

GameObject* KeyboardController::TopCloseButton() {
    // Graphics come bottom first, so the last reachable close button lies on the top panel.
    GameObject* top = nullptr;
    ForEachGraphic([&](Graphic& g, const UIClip&) {
        GameObject* ob = g.gameObject();
        if (!IsCloseButton(*ob)) return;
        Button* button = ob->GetComponent<Button>();
        if (button && button->interactable() && button->isActiveAndEnabled() && Reachable(ob)) top = ob;
    });
    return top;
}

bool KeyboardController::Escape() {
    if (GameObject* close = TopCloseButton()) {
        PointerEventData e = PointerAt(close);
        close->GetComponent<Button>()->OnPointerClick(e);
        return true;
    }
    // Back from a run: its menu button while the run lasts, the summary's way out once it ended.
    UIGamePlay* run = UIGamePlay::Instance();
    if (!run) return false;
    if (Reachable(run->MenuObBtn.Get()) || Reachable(run->UISummary.Get())) {
        run->MenuBtn();
        return true;
    }
    return false;
}

void KeyboardController::Update() {
    if (EditedField()) {
        if (Input::GetKeyDown(Key::Escape)) EventSystem::current()->SetSelectedGameObject(nullptr);
        return;
    }
    if (Input::GetKeyDown(Key::Escape)) Escape();
    UpdateLaunch();
    UpdateArrows();
}

void KeyboardController::UpdateLaunch() {
    if (launchKey_ == 0) {
        int pressed = 0;
        for (int key : kLaunchKeys)
            if (Input::GetKeyDown(key)) pressed = key;
        if (pressed == 0) return;
        UIGamePlay* run = UIGamePlay::Instance();
        // The pointer may hold the button already; a second press would not restart it.
        if (!run || run->launched() || UIGamePlay::isHoldingMouse) return;
        GameObject* button = run->dismoutBtn.Get();
        if (!Reachable(button)) return;
        PointerEventData e = PointerAt(button);
        ExecuteHierarchy<IPointerDownHandler>(button, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
        launchKey_ = pressed;
        launchButton_.Reset(button);
    }
    // Pressed and let go within one frame still counts as a hold and a release, as a tap does.
    if (Input::GetKey(launchKey_) && !Input::GetKeyUp(launchKey_)) return;
    launchKey_ = 0;
    GameObject* button = launchButton_.Get();
    launchButton_.Reset();
    UIGamePlay* run = UIGamePlay::Instance();
    // The pointer may have launched meanwhile; the button then is gone and nothing is sent.
    if (!button || !run || run->launched()) return;
    PointerEventData e = PointerAt(button);
    ExecuteHierarchy<IPointerUpHandler>(button, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
}

void KeyboardController::UpdateArrows() {
    for (const Arrow& a : kArrows)
        if (Input::GetKeyDown(a.key)) {
            arrowKey_ = a.key;
            arrowRepeatAt_ = Time::unscaledTime() + kArrowRepeatDelay;
            StepList(a.wheel);
            return;
        }
    if (arrowKey_ == 0) return;
    if (!Input::GetKey(arrowKey_)) {
        arrowKey_ = 0;
        return;
    }
    if (Time::unscaledTime() < arrowRepeatAt_) return;
    arrowRepeatAt_ += kArrowRepeatInterval;
    for (const Arrow& a : kArrows)
        if (a.key == arrowKey_) StepList(a.wheel);
}

void KeyboardController::StepList(Vec2 wheel) {
    ScrollRect* list = nullptr;
    if (GameObject* hit = EventSystem::Raycast(Input::mousePosition()))
        list = hit->GetComponentInParent<ScrollRect>();
    if (!list) {
        // The top list a pointer could reach: the last one met in drawing order.
        ForEachGraphic([&](Graphic& g, const UIClip&) {
            ScrollRect* s = g.gameObject()->GetComponentInParent<ScrollRect>();
            if (s && s != list && s->isActiveAndEnabled() && Reachable(s->gameObject())) list = s;
        });
    }
    if (!list || !list->isActiveAndEnabled()) return;
    PointerEventData e;
    e.position = Input::mousePosition();
    e.scrollDelta = wheel;
    list->OnScroll(e);
}

} // namespace td
