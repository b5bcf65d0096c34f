#include "game/tutorial/TutorialController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/run/UIGamePlay.h"

#include <string_view>

namespace td {

namespace {

constexpr float kDimmed = 0.4f;  // colour and opacity of the buttons the lesson is not about

// The item each lesson's hint marks, by map: its type name and its display name, either of
// which may name its row in the selection screen.
constexpr std::string_view kHintType[] = {"", "StickBoxer", "TNT", "C4", "Scoocter"};
constexpr std::string_view kHintName[] = {"", "Stick Boxer", "TNT", "C4", "Scooter"};

void Show(const Ref<GameObject>& ob, bool show) {
    if (GameObject* o = ob.Get()) o->SetActive(show);
}

// The middle of a UI object, in screen pixels: what a finger presses, wherever its pivot is.
bool ScreenPoint(GameObject* ob, Vec2& out) {
    RectTransform* rt = ob ? ob->GetComponent<RectTransform>() : nullptr;
    if (!rt) return false;
    out = rt->LocalToScreenPoint(rt->rect().center());
    return true;
}

// The selection button a lesson is about, on the gameplay screen.
GameObject* LessonButton(int map) {
    UIGamePlay* ui = UIGamePlay::Instance();
    if (!ui) return nullptr;
    switch (map) {
        case 0: return ui->dismoutBtn.Get();
        case 1: return ui->characterBtn.Get();
        case 2: return ui->propsBtn.Get();
        case 3: return ui->kitBtn.Get();
        case 4: return ui->vehicleBtn.Get();
        default: return nullptr;
    }
}

} // namespace

void TutorialController::LateUpdate() {
    RetryHint();
    if (Input::GetMouseButtonDown(0)) {
        HideHand();
        ShowText(false);
        return;
    }
    GameObject* h = hand.Get();
    if (!h || !h->activeSelf()) return;
    // A control that went away without a touch (the launch button after a launch from the
    // keyboard) leaves nothing to point at; left up, the hand would point at whatever takes
    // its place.
    if (pointsAtObject_ && !(pointAt_ && pointAt_->activeInHierarchy())) {
        HideHand();
        return;
    }
    // Placed again every frame it shows: what it points at may only now have its final
    // layout (the screen is still being built at a run's first step), or the window changed.
    PlaceHand();
}

void TutorialController::TutorialSelect() {
    const int map = GameManager::MapNumber;
    if (map < 0 || map > kLastMap) return;
    const std::string key = Key(map);
    if (!PlayerPrefs::HasKey(key)) {
        FirstCall(map);
        return;
    }
    HideHand();
    if (map == 0) return;
    ShowText(false);
    NextStep(map, PlayerPrefs::GetInt(key));
}

void TutorialController::FirstCall(int map) {
    if (map == 0) {
        SetPos(LessonButton(0));
        PlayerPrefs::SetInt(Key(0), 1);
        return;
    }
    PlayerPrefs::SetInt(Key(map), 0);
    SetPos(LessonButton(map));
    selectBtn();
}

void TutorialController::NextStep(int map, int value) {
    const std::string key = Key(map);
    // Every lesson starts the same way: the buttons come back and the hint shows (map 2
    // explains the trap spots in words instead).
    if (value == 0) {
        ResetBtn();
        if (map == 2) ShowText(true, kTrapText);
        else ShowTarget(true);
        PlayerPrefs::SetInt(key, 1);
        return;
    }
    if (value == 1) {
        if (map == 3) {
            // The kit is chosen and the character flies: now the use-kit button.
            ShowTarget(false);
            if (UIGamePlay* ui = UIGamePlay::Instance()) SetPos(ui->useKitBtn.Get());
        } else {
            ShowTarget(true);
            HideHand();
        }
        PlayerPrefs::SetInt(key, 2);
        return;
    }
    if (value == 2 && (map == 2 || map == 3)) {
        HideHand();
        PlayerPrefs::SetInt(key, 3);
    }
}

void TutorialController::SetPos(GameObject* ob) {
    if (!ob) return;
    pointAt_ = ob;
    pointsAtObject_ = true;
    Show(hand, true);
    PlaceHand();
}

void TutorialController::SetPos(Vec2 screenPoint) {
    ShowTarget(false);
    pointAt_.Reset();
    pointsAtObject_ = false;
    pointAtScreen_ = screenPoint;
    Show(hand, true);
    PlaceHand();
}

void TutorialController::PlaceHand() {
    Vec2 screenPoint = pointAtScreen_;
    if (pointAt_ && !ScreenPoint(pointAt_.Get(), screenPoint)) return;
    GameObject* h = hand.Get();
    RectTransform* rt = h ? h->GetComponent<RectTransform>() : nullptr;
    RectTransform* parent = rt ? rt->parentRect() : nullptr;
    // Both points in the parent's units, so the offset is in canvas units on any screen.
    Vec2 to, from;
    if (!parent || !parent->ScreenToLocalPoint(screenPoint, to) ||
        !parent->ScreenToLocalPoint(rt->LocalToScreenPoint(Vec2(0)), from))
        return;
    rt->SetAnchoredPosition(rt->anchoredPosition() + to + kHandOffset - from);
}

void TutorialController::HideHand() { Show(hand, false); }

void TutorialController::ShowTarget(bool isshow) {
    hintWanted_ = false;
    if (GameObject* hint = Hint()) {
        hint->SetActive(isshow);
        return;
    }
    // The vehicle list builds its rows when it is first shown, a frame after the tap that
    // opens it has already moved the lesson on: its hint is looked for again once it has had
    // that frame.
    if (!isshow) return;
    hintWanted_ = true;
    hintAskedFrame_ = Time::frameCount();
}

void TutorialController::RetryHint() {
    if (!hintWanted_ || Time::frameCount() <= hintAskedFrame_ + 1) return;
    hintWanted_ = false;
    if (GameObject* hint = Hint()) {
        hint->SetActive(true);
        return;
    }
    const int map = GameManager::MapNumber;
    if (warnedNoHint_ || map < 1 || map > kLastMap) return;
    warnedNoHint_ = true;
    Log::Warn("tutorial", "no hint to show: no row named '" + std::string(kHintType[map]) +
                              "' with a 'tutorial' object in the loaded screens");
}

GameObject* TutorialController::Hint() {
    if (GameObject* set = target.Get()) return set;
    const int map = GameManager::MapNumber;
    if (map < 1 || map > kLastMap) return nullptr;
    // Hidden hints count: a hint is shown only when its lesson asks for it.
    for (RectTransform* rt : FindObjectsOfType<RectTransform>(true)) {
        GameObject* ob = rt->gameObject();
        Transform* parent = ob->transform().parent();
        const std::string_view row = parent ? std::string_view(parent->gameObject()->name()) : std::string_view();
        if (ob->name() == "tutorial" && (row == kHintType[map] || row == kHintName[map])) {
            target = ob;
            return ob;
        }
    }
    return nullptr;
}

void TutorialController::selectBtn() {
    const int map = GameManager::MapNumber;
    if (map < 1 || map > kLastMap) return;
    UIGamePlay* ui = UIGamePlay::Instance();
    if (!ui) return;
    ui->SetColorBtn(kDimmed);
    // The lesson's own button stands out at its own colours.
    ui->RestoreColorBtn(LessonButton(map));
}

void TutorialController::ResetBtn() {
    if (UIGamePlay* ui = UIGamePlay::Instance()) ui->SetColorBtn(1);
}

void TutorialController::ShowText(bool show, const char* text) {
    Text* label = tutorialTxt.Get();
    if (!label) return;
    if (show) label->SetText(text);
    label->gameObject()->SetActive(show);
}

} // namespace td
