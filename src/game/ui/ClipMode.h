#pragma once
// ClipMode: hides the gameplay overlay for a clean screen.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace td {

class GameObject;

class ClipMode : public Component {
public:
    Ref<GameObject> UIGamePlayOb;
    Ref<GameObject> MenuBtn;

    /// true shows the coin counter, the overlay and the menu button; false hides them.
    void ShowUI(bool isHide);
};

} // namespace td
