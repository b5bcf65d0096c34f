#pragma once
// UIGamePlay: the course scene's screen and the owner of one run, from placing the course to
// the summary. It shows the running and best scores, runs the launch button's power meter,
// hands the launch to GamePlayController, offers the pre-launch and in-flight buttons, shows
// the end-of-run countdown, records the result and works out the run's coins.
#include "engine/core/Routine.h"
#include "game/core/GameTypes.h"
#include "game/core/MonoSingleton.h"
#include "game/core/Timer.h"
#include "game/run/DismoutingBtn.h"

#include <optional>
#include <utility>
#include <vector>

namespace td {

class Graphic;
class Image;
class Text;

class UIGamePlay : public MonoSingleton<UIGamePlay> {
public:
    // Buttons and panels (content)
    Ref<GameObject> dismoutBtn;      ///< launch button; its child "Image" shows the meter
    Ref<GameObject> resetBtn;
    Ref<GameObject> uiGamePlayOb;    ///< gameplay panel; its child "Buttons" holds the pre-launch buttons
    Ref<GameObject> uiSelectTrapOb;  ///< the set-trap view's panel (UISelectTrap); its child "Table" is the trap list
    Ref<GameObject> kitBtn;
    Ref<GameObject> changePoseBtn;
    Ref<GameObject> propsBtn;
    Ref<GameObject> vehicleBtn;
    Ref<GameObject> ejectBtn;
    /// The vehicle screen (UISelectVehicle) opened by the VEHICLE button.
    Ref<GameObject> uiSelectVehicleOb;
    Ref<GameObject> useKitBtn;
    /// The kit screen (UISelectKit) opened by the KIT button.
    Ref<GameObject> uiSelectKitOb;
    Ref<GameObject> characterBtn;
    /// The character screen (UISelectCharacter) opened by the CHARACTER button.
    Ref<GameObject> uiSelectCharacterOb;
    Ref<GameObject> UISummary;       ///< the summary panel (UISumary)
    Ref<GameObject> MenuObBtn;
    Ref<Text> TimerTxt;              ///< end-of-run countdown
    Ref<Text> ScoreTxt;
    Ref<Text> BestScoreTxt;

    /// The launch button is held.
    static inline bool isHoldingMouse = false;

    Ref<Image> dismountBtnImage;        ///< the meter picture, found at creation
    Ref<GameObject> AllButtonGamePlay;  ///< "Buttons" of uiGamePlayOb, found at creation
    DismoutingBtn dismoutingBtn;
    Ref<GameObject> pool;               ///< the object tagged "pool"; the course goes under it
    int kitCount = 0;                   ///< pin-wheel uses this run
    td::Timer Timer;
    int score = 0;                      ///< the run's running score
    int bestScore = 0;                  ///< the map's best when the run started

    /// Seconds of game time after launch before the reset button replaces the launch button.
    static constexpr float kResetDelay = 1.5f;
    /// Coins of one run above this are replaced by the cap plus a random bonus.
    static constexpr int kCoinCap = 12000;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

    /// Places the content at "Maps/<mapNum>" under the pool object.
    void SelectMap(int mapNum);
    /// Adds to the running score and shows it.
    void UpdateScore(int Value);
    /// Shows the map's best score (the custom map's while one is played).
    void UpdateBestScoreStart();

    // Button handlers
    void DismoutingBtnDown();
    /// The launch.
    void DismoutingBtnUp();
    void ResetBtn();
    void MenuBtn();
    void PropBtn();
    void ExitUISelectTrap();
    void ShowUISelectTrap(bool isShow);
    void ShowTableSelectTrap(bool isShow);
    void UseKitBtn();
    void EjectBtn();
    void TutorialBtn();
    void SoundBtn();
    /// Opens the vehicle screen.
    void SelectVehicleBtn();
    /// Opens the kit screen.
    void SelectKitBtn();
    /// Opens the character screen.
    void SelectCharacterBtn();
    void TurnOnUIGamePlay(bool isOn);
    void TurnOnAllButton(bool isOn);
    /// Tints the five pre-launch buttons, every graphic of each (face, edge, label), with white
    /// times `valueColor`, opacity included, over their own colours: 1 puts those back exactly.
    void SetColorBtn(float valueColor);
    /// Puts one tinted pre-launch button back at its own colours (the one a lesson is about).
    void RestoreColorBtn(GameObject* button);
    /// Shows or hides the five pre-launch buttons.
    void StartingBtn(bool isShow);

    // End of the run
    /// Shows the whole seconds of `time` on the countdown label (with its tick).
    void DisplayTimer(float time);
    /// Records the finished run and opens the summary.
    void GameOver();
    /// The run's coins. Worked out once when the run ends, so the summary shows, credits and
    /// doubles the same amount; before the end it is the amount the score would earn now.
    int GetCoin();

    /// Coins a score earns with a character: score / 35 plus the character's bonus, and above
    /// the cap 12000 plus a random 500..2999.
    static int CoinsFor(int score, CharacterType character);
    /// The character's coin bonus factor (0 for none).
    static float CoinBonus(CharacterType character);
    /// The character in play (StickUgly when none exists).
    static CharacterType CharacterInPlay();

    /// Game state transitions observed by the screen (for tests and the scripted run).
    bool launched() const { return launched_; }

private:
    Routine ShowResetBtn();
    void SetShown(const Ref<GameObject>& ob, bool show);
    /// Unlocks the set-trap camera and hands the view back to the gameplay camera.
    void LeaveSetTrapView();
    void HideTutorialHand();

    std::optional<int> runCoin_;
    // The own colours of the pre-launch buttons' graphics while SetColorBtn has them tinted.
    std::vector<std::pair<Ref<Graphic>, Vec4>> ownColors_;
    bool launched_ = false;
};

} // namespace td
