#pragma once
// KeyboardController: the desktop's keys for a game made for touch. It lives in the menu scene
// and works the same widgets a finger would, and only where a finger could reach them (shown,
// and not under another panel):
// [X] Escape closes the top panel by its close button (CloseBtn, ExitBtn, BackBtn or noBtn);
//     with none, in a run it goes back to the menu as the MENU button does; on the menu it
//     does nothing
// [X] Space or Enter held and released works the launch button as a held pointer does,
//     wherever the pointer is; a second key or a key held while the pointer holds is ignored
// [X] the arrow keys step the list under the pointer (else the top list) as the wheel does,
//     repeating while held
// [X] a text field being edited keeps Space, Enter and the arrows; Escape ends the edit
// [ ] no focus moving between buttons (Tab), no Enter on other buttons
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace td {

class GameObject;

class KeyboardController : public Component {
public:
    /// Seconds an arrow key is held before it repeats, and seconds between repeats (unscaled).
    static constexpr float kArrowRepeatDelay = 0.4f;
    static constexpr float kArrowRepeatInterval = 0.08f;
    /// The close buttons' names, as the content names them.
    static constexpr const char* kCloseButtonNames[] = {"CloseBtn", "ExitBtn", "BackBtn", "noBtn", "ReadyBtn"};

    void Update() override;

    /// Presses the top panel's close button, else leaves the run for the menu. False when
    /// Escape had nothing to do.
    bool Escape();

    /// The top-most close button a pointer could press now, or null.
    static GameObject* TopCloseButton();
    /// True when `ob` is shown and a pointer at its centre would land on it (not covered).
    static bool Reachable(GameObject* ob);

private:
    void UpdateLaunch();
    void UpdateArrows();
    /// Sends one wheel step to the list under the pointer, or to the top list.
    void StepList(Vec2 wheel);

    int launchKey_ = 0;             // the key holding the launch button (0: none)
    Ref<GameObject> launchButton_;  // the button it holds
    int arrowKey_ = 0;              // the arrow being held (0: none)
    float arrowRepeatAt_ = 0;       // unscaled time of its next repeat
};

} // namespace td
