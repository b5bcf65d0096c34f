#pragma once
// MenuBackdrop: the little scene behind the main menu: a course's start platform with a few of
// the characters standing on it in their poses, under a daytime sky. It lives under the menu
// camera, so it goes away with that camera when a course loads and comes back with it.
#include "engine/core/Component.h"

namespace td {

class GameObject;

class MenuBackdrop : public Component {
public:
    /// Sky shown behind the menu (an index of Sky).
    int sky = 0;
    /// Puts the menu's sky back: a course changes it.
    void OnEnable() override;
};

/// Builds the backdrop under `menuCamera` and aims the camera at it.
GameObject* BuildMenuBackdrop(GameObject& menuCamera);

} // namespace td
