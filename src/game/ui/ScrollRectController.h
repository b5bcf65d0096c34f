#pragma once
// ScrollRectController: moves the map list by buttons; the scroll view's inertia carries it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace td {

class ScrollRect;

class ScrollRectController : public Component {
public:
    Ref<ScrollRect> mapScrollRect;  ///< found on the same object when first active

    /// Horizontal velocity a button press adds (units per second).
    static constexpr float kPush = 1300.0f;

    void Start() override;
    void NextBtn();
    void BackBtn();
};

} // namespace td
