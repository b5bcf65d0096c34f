#pragma once
// UISetting: the settings panel's three switches (sound effects, music, slow motion), each a
// button whose picture shows the switch's state.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/save/GameAsset.h"

namespace td {

class GameObject;

class UISetting : public Component {
public:
    Picture soundOn, soundOff;
    Picture musicOn, musicOff;
    Picture slowmotionOn, slowmotionOff;
    Ref<GameObject> soundObBtn, musicObBtn, slowmotionObBtn;  ///< each has the Image that shows the state

    /// Each showing: every picture from the current state, so a switch changed elsewhere (the
    /// menu's slow-motion button, the stored settings read at start) is never shown stale.
    void OnEnable() override;

    void soundBtn();
    void musicBtn();
    void slowmotionBtn();

    /// Sets the three pictures from the current state.
    void ShowState();
};

} // namespace td
