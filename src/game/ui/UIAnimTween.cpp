#include "game/ui/UIAnimTween.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

namespace td {

namespace {
constexpr float kScaleInDefault = 0.25f;
constexpr float kScaleOutTime = 0.3f;
} // namespace

void UIAnimTween::Awake() { rect_.Reset(GetComponent<RectTransform>()); }

void UIAnimTween::OnEnable() { Show(); }

void UIAnimTween::OnDisable() {
    // An endless pulse would keep writing the scale of a hidden object, and the next showing
    // would find it not at zero and skip the scale-in.
    if (loop_) loop_->Kill();
    loop_.reset();
    // Likewise a scale-in cut short by hiding would finish on the hidden object.
    if (scaleIn_) scaleIn_->Kill();
    scaleIn_.reset();
    if (isScale) transform().SetLocalScale(Vec3(0));
}

void UIAnimTween::Show() {
    if (PlayOffAwake) return;
    if (isScale) {
        AnimScale();
        return;
    }
    if (RectTransform* rt = rect_.Get()) {
        Vec2 p = rt->anchoredPosition();
        startPos = Vec3(p, 0);
    }
    AnimMove();
}

void UIAnimTween::ShowUI(Vec3 pos) {
    startPos = pos;
    AnimMove();
}

void UIAnimTween::AnimMove() {
    RectTransform* rt = rect_.Get();
    if (!rt) return;
    Vec3 offset(0);
    if (isDown) offset.y = float(value);
    else if (isUp) offset.y = -float(value);
    else if (isLeft) offset.x = -float(value);
    else if (isRight) offset.x = float(value);
    transform().SetLocalPosition(transform().localPosition() + offset);
    UITweens::AnchorPos(*rt, Vec2(startPos.x, startPos.y), timeDelay)->SetEase(ease).SetUnscaled();
}

void UIAnimTween::AnimScale() {
    if (transform().localScale() == Vec3(0)) {
        if (timeDelay == 0) timeDelay = kScaleInDefault;
        auto t = Tweens::Scale(transform(), 1.0f, timeDelay);
        t->SetUnscaled();
        scaleIn_ = t;
    }
    AnimScaleLoop(isLoop);
}

void UIAnimTween::AnimScaleLoop(bool loop) {
    if (!loop) return;
    auto t = Tweens::Scale(transform(), 1.0f, timeDelay);
    t->SetLoops(-1, LoopType::Yoyo).SetUnscaled();
    loop_ = t;
}

void UIAnimTween::ScaleCustom(float duration, float percent) {
    Tweens::Scale(transform(), 1.0f + percent, duration)->SetUnscaled();
}

void UIAnimTween::ScaleOut() {
    auto t = Tweens::Scale(transform(), 0.0f, kScaleOutTime);
    t->SetUnscaled();
    scaleOut_ = t;
    StartRoutine(Delay());
}

Routine UIAnimTween::Delay() {
    co_await Wait(kScaleOutTime);
    // The shrink may still owe its last step this frame; it must not undo the restore.
    if (scaleOut_) scaleOut_->Kill();
    scaleOut_.reset();
    if (!isScale) transform().SetLocalScale(Vec3(1));
    if (GameObject* exit = gameObjectToExit.Get()) exit->SetActive(false);
}

} // namespace td
