#pragma once
// Easing curves for tweens: t in [0, 1] maps to an eased progress that starts at 0 and ends
// at 1 (Back and Elastic overshoot in between).
namespace td {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

/// The ease every tween gets unless told otherwise.
constexpr Ease kDefaultEase = Ease::OutQuad;

/// Eased progress of `t` (clamped to [0, 1]).
float EaseValue(Ease ease, float t);

} // namespace td
