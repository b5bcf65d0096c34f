#pragma once
// TutorialController: the pointing hand of the first five courses. Map 0 teaches the launch
// button, map 1 the character screen, map 2 the traps, map 3 the kits, map 4 the vehicles. Each
// call of TutorialSelect moves the current map's lesson one step on: the hand points at the
// control to use next, the other selection buttons are dimmed, a hint marks the item to pick
// in a selection screen, and on map 2 a line of text explains the trap spots. Progress is kept
// per map in the preferences ("Map0" to "Map4"); the hand goes at the player's next touch.
#include "engine/core/MathTypes.h"
#include "game/core/MonoSingleton.h"

#include <string>

namespace td {

class Text;

class TutorialController : public MonoSingleton<TutorialController> {
public:
    Ref<GameObject> hand;     ///< the pointing hand
    Ref<Text> tutorialTxt;    ///< the map 2 line
    /// The hint to show in a selection screen: the screens set it to the "tutorial" child of
    /// one row as they build their lists. When none is set, the hint of the current map's item
    /// is looked up by name: a "tutorial" object under a row named after the item's type or
    /// display name (StickBoxer, TNT, C4, Scoocter / "Scooter").
    Ref<GameObject> target;

    /// Where the hand sits from the point it shows, in canvas units (down and to the right,
    /// so the finger rests on the control).
    static constexpr Vec2 kHandOffset{45, -54};
    /// The map 2 line.
    static constexpr const char* kTrapText = "Click the Arrow to set trap!";
    /// The last map with a lesson.
    static constexpr int kLastMap = 4;

    /// Hides the hand and the text when a touch began this frame, and the hand when what it
    /// points at was hidden; else keeps the hand at what it points at.
    void LateUpdate() override;

    /// Moves the current map's lesson one step on; maps above 4 have none.
    void TutorialSelect();
    /// Shows the hand next to the middle of `ob`.
    void SetPos(GameObject* ob);
    /// Hides the hint and shows the hand next to `screenPoint` (pixels, origin bottom left).
    void SetPos(Vec2 screenPoint);
    void SetTarget(GameObject* ob) { target = ob; }
    /// Hides the hand.
    void HideHand();

    void ShowTarget(bool isshow);
    /// Dims the selection buttons but the one the map teaches, which keeps its own colours.
    void selectBtn();
    /// All selection buttons back at their own colours.
    void ResetBtn();

    /// The preference key of map `map`'s progress.
    static std::string Key(int map) { return "Map" + std::to_string(map); }

private:
    void FirstCall(int map);
    void NextStep(int map, int value);
    /// Puts the hand next to what it points at.
    void PlaceHand();
    void ShowText(bool show, const char* text = "");
    GameObject* Hint();
    /// Shows a hint asked for before its row was built, or says once that there is none.
    void RetryHint();

    Ref<GameObject> pointAt_;  // the object the hand points at, or none for a screen point
    bool pointsAtObject_ = false;  // it points at pointAt_, not at pointAtScreen_
    Vec2 pointAtScreen_{0};     // the screen point it points at when there is no object
    bool hintWanted_ = false;   // a hint was asked for and not found yet
    int hintAskedFrame_ = 0;    // the frame it was asked for in
    bool warnedNoHint_ = false;
};

} // namespace td
