#pragma once
// UIAnimTween: the motion of panels and list rows. A panel slides or scales in each time it is
// shown, scales out when closed and then hides its exit object; rows fly in to places their
// screen computes and grow a little under the pointer. Every tween here runs on unscaled time,
// so slow motion and a paused game do not slow the menus.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/tween/Tweens.h"

namespace td {

class GameObject;
class RectTransform;

class UIAnimTween : public Component {
public:
    /// Where the move ends: an anchored position (the third value is 0).
    Vec3 startPos{0};
    /// How far from its place the object starts, in its parent's UI units.
    int value = 0;
    /// Seconds the move or scale tween takes.
    float timeDelay = 0;
    /// Where the move starts: isDown above the place, isUp below, isLeft to its left, isRight
    /// to its right; the first set flag in this order counts; none: no offset.
    bool isDown = false, isUp = false, isLeft = false, isRight = false;
    Ease ease = kDefaultEase;
    /// Scale in instead of moving in.
    bool isScale = false;
    /// With isScale: keep pulsing.
    bool isLoop = false;
    /// Showing the object does not animate it; its owner calls ShowUI.
    bool PlayOffAwake = false;
    /// Hidden after ScaleOut.
    Ref<GameObject> gameObjectToExit;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Moves in to `startPos` (from the configured offset).
    void ShowUI(Vec3 startPos);
    /// Scales to 1 + percent on all axes over `duration` seconds (row hover: 0.5, 0.15 / 0.5, 0).
    void ScaleCustom(float duration, float percent);
    /// Shrinks to nothing in 0.3 s; 0.3 s of game time later restores the scale (unless
    /// isScale) and hides gameObjectToExit.
    void ScaleOut();

    void Show();
    void AnimMove();
    void AnimScale();
    void AnimScaleLoop(bool isLoop);
    Routine Delay();

private:
    Ref<RectTransform> rect_;
    TweenPtr scaleIn_;   // the scale-in, stopped when the object is hidden
    TweenPtr loop_;      // the endless pulse, stopped when the object is hidden
    TweenPtr scaleOut_;  // the shrink, stopped before the scale is restored
};

} // namespace td
