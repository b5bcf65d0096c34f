/*
 * Runs the menu while the course or editor scene is loaded beside it. Both ways of starting a map
 * set the static map number and game state, then go through LoadLevel, which records the scene
 * that MenuBtn later unloads. The slow-motion choice, the first Play and the editor's unlock stage
 * live in preferences and so outlast a restart.
 */
#include "game/ui/RowParts.h"
#include "game/ui/UIMainMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelLoader.h"
#include "game/core/Saturating.h"
#include "game/run/CountCoin.h"
#include "game/ui/UIPopup.h"

namespace td {

namespace {

constexpr int kCourseScene = 1;
constexpr int kEditorScene = 2;
constexpr int kMapsToUnlockEditor = 4;  // more than this many distinct maps started

void Show(const Ref<GameObject>& ob, bool show) {
    if (GameObject* o = ob.Get()) o->SetActive(show);
}

} // namespace

void UIMainMenu::Start() {
    timeCountdown = kGiftSeconds;
    // Adding zero puts the stored balance on the label; it also plays the purchase sound and
    // saves.
    SetCoin(0);
    if (!PlayerPrefs::HasKey("isSlowmotion")) {
        PlayerPrefs::SetInt("isSlowmotion", 0);
        isSlowmotion = false;
    } else {
        isSlowmotion = PlayerPrefs::GetInt("isSlowmotion") != 0;
    }
    ShowSlowMotion();
    CheckEditorMission();
}

// The last step can overshoot: 0.01 s left and a 0.016 s frame give -0.006, so the label gets a
// separate 0. The time then stays at or below zero, which is what GiftBtn tests.
void UIMainMenu::Update() {
    if (timeCountdown > 0) timeCountdown -= Time::deltaTime();
    float shown = timeCountdown;
    if (timeCountdown <= 0) {
        Show(NoticeGift, true);
        Show(FxGift, true);
        shown = 0;
    }
    if (Text* label = timerCountdownTxt.Get()) label->SetText(td::Timer::FormatMinute(shown));
}

void UIMainMenu::SetCoin(int coin) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    PlayerData& data = gm->playerData;
    // Read before UpdateCoin, so the label can count from the old balance to the new one.
    int old = data.coin;
    // Spending counts against lifetime earnings too.
    data.AchievementInfo.TotalEarnCoin = SaturatingAdd(data.AchievementInfo.TotalEarnCoin, coin);
    data.UpdateCoin(coin);
    if (CountCoin* counter = CountCoin::Instance()) counter->CountFxCoin(old, data.coin, kCoinCountSeconds, coinTxt.Get());
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySound(coin < 1 ? soundType::UI_ItemBuy : soundType::Ingame_Reward);
    // Saved last, so the file holds both the new balance and the new lifetime earnings.
    gm->SaveGame();
}

void UIMainMenu::PlayBtn(int level) {
    // Built-in maps share one course scene; this number tells them apart, so it is set before
    // loading.
    GameManager::MapNumber = level;
    GameManager::gameState = GameState::Menu;
    if (GameManager* gm = GameManager::Instance()) {
        // However a built-in map is started (its row, its mission, a video), its scores are its
        // own again, not those of the custom map played last.
        gm->isPlayEditor = false;
        gm->SetSkybox(level);
    }
    StopAllRoutines();
    LoadLevel(kCourseScene);
    if (UIPopup* popup = UIPopup::Instance()) popup->CheckMissionUI();
}

void UIMainMenu::PlayBtn() {
    if (Image* picture = bg.Get()) picture->gameObject()->SetActive(false);
    // The key's presence is the mark, not its value. Once it exists, Play just hides the
    // background picture.
    if (PlayerPrefs::HasKey("firstTimeStart")) return;
    // The very first Play goes straight to the first course.
    ShowSelectMap(false);
    PlayBtn(0);
    PlayerPrefs::SetInt("firstTimeStart", 0);
}

// Loads the same course scene as PlayBtn but leaves isPlayEditor and the skybox as they are.
void UIMainMenu::PlayEditor(int level) {
    GameManager::MapNumber = level;
    GameManager::gameState = GameState::Menu;
    StopAllRoutines();
    LoadLevel(kCourseScene);
}

void UIMainMenu::LoadLevel(int indexScene) {
    Show(ShopBtn, true);
    if (GameManager* gm = GameManager::Instance()) gm->SetGravity(0);
    if (LevelLoader* loader = LevelLoader::Instance()) loader->LoadLevel(indexScene);
    sceneIndex = indexScene;
    Show(Buttons, false);
}

void UIMainMenu::MenuBtn() {
    // Maps started since the last check may have reached the unlock count.
    CheckEditorMission();
    // The menu's own scene counts as one, so a second must be loaded before there is anything to
    // unload.
    if (SceneManager::sceneCount() > 1) SceneManager::UnloadSceneAsync(sceneIndex);
    Show(ShopBtn, true);
    if (Image* picture = bg.Get()) picture->gameObject()->SetActive(true);
    GameManager::gameState = GameState::Menu;
    Show(MenuCamera, true);
    Show(Buttons, true);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundMenu();
}

void UIMainMenu::RemoveLevel() {
    if (SceneManager::sceneCount() <= 1) return;
    // Chosen by the game state, not by sceneIndex as in MenuBtn, so the state must still be Editor
    // when the editor is to go.
    SceneManager::UnloadSceneAsync(GameManager::gameState == GameState::Editor ? kEditorScene : kCourseScene);
}

void UIMainMenu::SlowMotionBtn() {
    isSlowmotion = !isSlowmotion;
    PlayerPrefs::SetInt("isSlowmotion", isSlowmotion ? 1 : 0);
    ShowSlowMotion();
}

void UIMainMenu::ShowSlowMotion() {
    if (Text* label = slowMotionTxt.Get()) label->SetText(isSlowmotion ? "SLOW-MO ON" : "SLOW-MO OFF");
}

void UIMainMenu::GiftBtn() {
    if (timeCountdown <= 0) Show(UIGift, true);
}

void UIMainMenu::EditorBtnFunc() {
    // Stage 2 means the editor was opened: CheckEditorMission then keeps the badge hidden.
    PlayerPrefs::SetInt("IsUnlockEditorMode", 2);
    if (GameObject* badge = row_parts::Child(EditorBtn.Get(), "notify")) badge->SetActive(false);
}

void UIMainMenu::ShowLockEditorBtn(bool isShow) { Show(LockEditorBtn, isShow); }

void UIMainMenu::ShowEnterName(bool isShow) { Show(UIEnterName, isShow); }

// The stored stage is 0 for locked, 1 for unlocked with the badge showing, 2 for unlocked and
// opened. Stages 1 and 2 return early, so the maps are not counted again and a seen badge does not
// come back.
void UIMainMenu::CheckEditorMission() {
    GameObject* badge = row_parts::Child(EditorBtn.Get(), "notify");
    if (PlayerPrefs::HasKey("IsUnlockEditorMode")) {
        int state = PlayerPrefs::GetInt("IsUnlockEditorMode");
        if (state == 1) {
            if (badge) badge->SetActive(true);
            Show(LockEditorBtn, false);
            return;
        }
        if (state == 2) {
            if (badge) badge->SetActive(false);
            Show(LockEditorBtn, false);
            return;
        }
    } else {
        // A key just created goes on to the count below, so a player with enough maps is unlocked
        // in the same call.
        PlayerPrefs::SetInt("IsUnlockEditorMode", 0);
    }
    GameManager* gm = GameManager::Instance();
    // Four maps leave the cover on; the fifth removes it and stores stage 1.
    if (gm && gm->playerData.GetListMapPlayer() > kMapsToUnlockEditor) {
        Show(LockEditorBtn, false);
        if (badge) badge->SetActive(true);
        PlayerPrefs::SetInt("IsUnlockEditorMode", 1);
    }
}

void UIMainMenu::ShowSelectMap(bool isShow) { Show(UISelectMap, isShow); }

} // namespace td
