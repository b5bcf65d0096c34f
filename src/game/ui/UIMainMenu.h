#pragma once
// UIMainMenu: the menu scene's screen. It shows the coin balance and is the one place coins
// change (SetCoin), starts built-in maps by loading the course scene, returns to the menu, runs
// the gift countdown, keeps the slow-motion switch and unlocks the map editor.
#include "game/core/MonoSingleton.h"
#include "game/core/Timer.h"

namespace td {

class Image;
class Text;

class UIMainMenu : public MonoSingleton<UIMainMenu> {
public:
    Ref<GameObject> Buttons;         ///< main-menu buttons; hidden while a course or the editor is up
    Ref<GameObject> UISelectMap;     ///< the map screen
    Ref<GameObject> UIGift;
    Ref<GameObject> UIRating;
    Ref<GameObject> NoticeGift;
    Ref<GameObject> NoticeAchievement;
    Ref<GameObject> NoticeMission;
    Ref<GameObject> UIDailyLogin;
    Ref<GameObject> FxGift;
    Ref<GameObject> ShopBtn;
    Ref<GameObject> UIEnterName;
    Ref<GameObject> LockEditorBtn;   ///< cover over the editor button while it is locked
    Ref<GameObject> EditorBtn;       ///< its child "notify" is a badge
    Ref<Image> bg;
    Ref<Text> coinTxt;
    Ref<Text> timerCountdownTxt;
    Ref<Text> slowMotionTxt;         ///< the slow-motion button's label: the switch's state
    Ref<GameObject> MenuCamera;
    td::Timer timer;
    /// The slow-motion switch; set from the "isSlowmotion" preference at menu start.
    static inline bool isSlowmotion = true;
    float timeCountdown = 0;         ///< seconds until the gift can be opened
    int sceneIndex = 0;              ///< scene last loaded through LoadLevel

    /// Seconds of the gift countdown.
    static constexpr float kGiftSeconds = 240.0f;
    /// Seconds the balance counts up.
    static constexpr float kCoinCountSeconds = 0.5f;

    /// Menu start: countdown, balance, slow-motion switch, editor check.
    void Start() override;
    void Update() override;

    /// Adds `coin` (signed) to the balance: lifetime earnings, the balance and today's
    /// earnings, the label's count-up, a sound, and a save.
    void SetCoin(int coin);
    /// Starts built-in map `level`.
    void PlayBtn(int level);
    /// The menu's Play button: the first press ever starts map 0 at once.
    void PlayBtn();
    void PlayEditor(int level);
    void LoadLevel(int indexScene);
    /// Back to the menu.
    void MenuBtn();
    /// Unloads the course (or, while editing, the editor) scene.
    void RemoveLevel();
    /// Flips the slow-motion switch, stores it and shows it on its button.
    void SlowMotionBtn();
    /// Writes the switch's state on the slow-motion button.
    void ShowSlowMotion();
    void GiftBtn();
    void EditorBtnFunc();
    void ShowLockEditorBtn(bool isShow);
    void ShowEnterName(bool isShow);
    /// Unlocks the editor once five different built-in maps were started.
    void CheckEditorMission();
    /// Shows or hides the map screen.
    void ShowSelectMap(bool isShow);
};

} // namespace td
