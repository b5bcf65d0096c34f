/*
 * Drives the in-run screen from loading the course to settling the run. Awake creates the map's
 * course and fills the score labels. Holding the launch button makes Update sweep the power meter;
 * releasing it sets the state to Playing, sends a reading to GamePlayController and brings up the
 * reset, kit and eject buttons. UpdateScore adds points, and GameOver fixes the coin amount, opens
 * the summary, records the score and saves. The panel methods switch between the normal buttons
 * and the selection views, while ownColors_ keeps the buttons' real colours during a tint.
 */
#include "game/run/UIGamePlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/camera/CameraManager.h"
#include "game/character/CharacterController.h"
#include "game/character/PlayerChangePose.h"
#include "game/character/PlayerController.h"
#include "game/character/PlayerUIBtn.h"
#include "game/core/GameManager.h"
#include "game/core/Saturating.h"
#include "game/editor/BuildMap.h"
#include "game/kits/KitController.h"
#include "game/run/GamePlayController.h"
#include "game/run/UISumary.h"
#include "game/traps/SetTrapCamera.h"
#include "game/tutorial/TutorialController.h"
#include "game/ui/UIMainMenu.h"
#include "game/vehicles/VehicleController.h"

#include <cmath>
#include <string>

namespace td {

namespace {

PlayerController* CurrentCharacter() {
    CharacterController* cc = CharacterController::Instance();
    return cc ? cc->currentCharacter.Get() : nullptr;
}

// The serial number of the custom map being played.
int CustomMapStt() {
    BuildMap* builder = BuildMap::Instance();
    return builder ? builder->sttMap : 0;
}

// Accepts a null parent, so callers can pass the Get() of an unset reference directly.
GameObject* ChildNamed(GameObject* parent, const char* name) {
    if (!parent) return nullptr;
    Transform* t = parent->transform().Find(name);
    return t ? t->gameObject() : nullptr;
}

// The tutorial's next step.
void Tutorial() {
    if (TutorialController* tutorial = TutorialController::Instance()) tutorial->TutorialSelect();
}

} // namespace

void UIGamePlay::Awake() {
    if (GameObject* image = ChildNamed(dismoutBtn.Get(), "Image")) dismountBtnImage = image->GetComponent<Image>();
    AllButtonGamePlay = ChildNamed(uiGamePlayOb.Get(), "Buttons");
    // SelectMap below makes the course a child of the pool, so this lookup has to come first.
    pool = GameObject::FindWithTag("pool");
    SetShown(ejectBtn, false);
    SetShown(useKitBtn, false);
    isHoldingMouse = false;
    SelectMap(GameManager::MapNumber);
    // Adding 0 leaves the score as it is and writes it into the label.
    UpdateScore(0);
    UpdateBestScoreStart();
}

void UIGamePlay::Start() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundInGame();
    SetShown(MenuObBtn, true);
}

void UIGamePlay::OnEnable() { Tutorial(); }

void UIGamePlay::Update() {
    if (!isHoldingMouse) return;
    float value = dismoutingBtn.CaculatorScaleForce();
    if (Image* image = dismountBtnImage.Get()) image->SetFillAmount(value);
}

void UIGamePlay::SelectMap(int mapNum) {
    GameObject* parent = pool.Get();
    GameObject* course = Instantiate("Maps/" + std::to_string(mapNum), parent ? &parent->transform() : nullptr);
    if (!course) Log::Warn("run", "no course content for map " + std::to_string(mapNum));
}

void UIGamePlay::UpdateScore(int Value) {
    score = SaturatingAdd(score, Value);
    if (Text* label = ScoreTxt.Get()) label->SetText(std::to_string(score));
}

void UIGamePlay::UpdateBestScoreStart() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Editor runs are stored under the custom map's serial number. GameOver picks the key the same
    // way; if the two differed, a saved best score would not be found here.
    int map = gm->isPlayEditor ? CustomMapStt() : GameManager::MapNumber;
    bestScore = gm->playerData.GetBestScore(map);
    if (Text* label = BestScoreTxt.Get()) label->SetText(std::to_string(bestScore));
}

// ---- Buttons --------------------------------------------------------------------------------

void UIGamePlay::DismoutingBtnDown() {
    isHoldingMouse = true;
    StartingBtn(false);
}

void UIGamePlay::DismoutingBtnUp() {
    launched_ = true;
    // A launch from the set-trap view goes back to the gameplay camera, which follows the
    // character; left on the trap view the run would play out of sight.
    if (uiSelectTrapOb && uiSelectTrapOb->activeSelf()) {
        LeaveSetTrapView();
        SetShown(uiSelectTrapOb, false);
    }
    // Set before the push, because UIDamage::ShowItem drops events that arrive in another state.
    GameManager::gameState = GameState::Playing;
    dismoutingBtn.CaculatorScaleForce();  // this first reading only advances the meter
    // At speed 2 and 0.02 s a frame, a meter rising from 0.50 goes to 0.54 and then launches with
    // 0.58. A caller of PresetFor has to count both readings.
    float reading = dismoutingBtn.CaculatorScaleForce();
    if (GamePlayController* controller = GamePlayController::Instance()) controller->DismountBtn(reading);
    isHoldingMouse = false;
    StartRoutine(ShowResetBtn());
    if (KitController::currentKit != KitType::None) {
        SetShown(useKitBtn, true);
        Tutorial();
    }
    if (VehicleController::VehicleType != VehicleType::None) SetShown(ejectBtn, true);
}

Routine UIGamePlay::ShowResetBtn() {
    SetShown(dismoutBtn, false);
    // GameOver may hide resetBtn during this wait; the state check after it keeps the button from
    // coming back beside the summary.
    co_await Wait(kResetDelay);
    // A run that ended this quickly has the summary up, which has its own way to play again.
    if (GameManager::gameState == GameState::GameOver) co_return;
    SetShown(resetBtn, true);
}

void UIGamePlay::ResetBtn() {
    if (GameManager* gm = GameManager::Instance()) gm->ResetBtn();
    if (AudioManager* audio = AudioManager::Instance()) audio->StopAllSound(false);
}

void UIGamePlay::MenuBtn() {
    GameManager* gm = GameManager::Instance();
    UIMainMenu* menu = UIMainMenu::Instance();
    if (gm && gm->isPlayEditor) {
        // A run started from the editor returns there with the same map number and name; other
        // runs go to the map selection.
        if (BuildMap* builder = BuildMap::Instance()) builder->EditorBtn(builder->sttMap, builder->mapName);
    } else {
        if (menu) menu->ShowSelectMap(true);
        if (AudioManager* audio = AudioManager::Instance()) audio->StopAllSound(true);
    }
    // The unload only takes effect at the end of the frame, so this screen finishes its steps.
    if (menu) menu->RemoveLevel();
    if (AudioManager* audio = AudioManager::Instance()) audio->UiButtonSound();
    HideTutorialHand();
    if (menu)
        if (GameObject* cam = menu->MenuCamera.Get()) cam->SetActive(true);
}

void UIGamePlay::PropBtn() {
    if (AudioManager* audio = AudioManager::Instance()) audio->UiButtonSound();
    SetShown(AllButtonGamePlay, false);
    SetShown(uiSelectTrapOb, true);
    ShowTableSelectTrap(false);
    if (CameraManager* cameras = CameraManager::Instance()) cameras->SelectCamera(1);
}

void UIGamePlay::ExitUISelectTrap() {
    if (AudioManager* audio = AudioManager::Instance()) audio->UiButtonSound();
    LeaveSetTrapView();
    SetShown(uiSelectTrapOb, false);
    SetShown(AllButtonGamePlay, true);
    HideTutorialHand();
}

void UIGamePlay::LeaveSetTrapView() {
    // Without a current trap camera there is no view to leave. The exit button and a launch both
    // come through here, so either one releases the mouse lock.
    if (SetTrapCamera* camera = SetTrapCamera::Current()) {
        camera->isLockMouse = false;
        camera->TurnOffTargetSetTrap();
    }
}

void UIGamePlay::ShowUISelectTrap(bool isShow) {
    SetShown(uiSelectTrapOb, isShow);
    ShowTableSelectTrap(true);
}

void UIGamePlay::ShowTableSelectTrap(bool isShow) {
    if (GameObject* table = ChildNamed(uiSelectTrapOb.Get(), "Table")) table->SetActive(isShow);
}

void UIGamePlay::SelectVehicleBtn() {
    if (AudioManager* audio = AudioManager::Instance()) audio->UiButtonSound();
    SetShown(uiSelectVehicleOb, true);
}

void UIGamePlay::SelectKitBtn() {
    if (AudioManager* audio = AudioManager::Instance()) audio->UiButtonSound();
    SetShown(uiSelectKitOb, true);
}

void UIGamePlay::SelectCharacterBtn() {
    if (AudioManager* audio = AudioManager::Instance()) audio->UiButtonSound();
    SetShown(uiSelectCharacterOb, true);
}

void UIGamePlay::UseKitBtn() {
    if (AudioManager* audio = AudioManager::Instance()) audio->UiButtonSound();
    if (PlayerController* character = CurrentCharacter())
        if (PlayerUIBtn* buttons = character->playerUIBtn.Get()) buttons->UseKit();
    // The pin wheel fires three times, every other kit once.
    if (KitController::currentKit == KitType::PinWheel) {
        // The press is counted before the test, so the button goes away on the press that brings
        // kitCount to 3.
        if (++kitCount >= 3) SetShown(useKitBtn, false);
    } else {
        SetShown(useKitBtn, false);
    }
    // Counted per press, so a pin wheel used three times adds 3 to the mission.
    if (GameManager* gm = GameManager::Instance()) gm->playerData.dailyMission.UseKitTime = SaturatingAdd(gm->playerData.dailyMission.UseKitTime, 1);
    Tutorial();
}

void UIGamePlay::EjectBtn() {
    if (AudioManager* audio = AudioManager::Instance()) audio->UiButtonSound();
    if (PlayerController* character = CurrentCharacter()) {
        if (PlayerChangePose* pose = character->playerChangePose.Get()) pose->ClearFixedJoin();
        if (PlayerUIBtn* buttons = character->playerUIBtn.Get()) buttons->Eject();
    }
    // DismoutingBtnUp is what shows this button, so hiding it leaves one eject per launch.
    SetShown(ejectBtn, false);
}

void UIGamePlay::TutorialBtn() { Tutorial(); }

void UIGamePlay::SoundBtn() {
    if (AudioManager* audio = AudioManager::Instance()) audio->UiButtonSound();
}

void UIGamePlay::TurnOnUIGamePlay(bool isOn) { SetShown(uiGamePlayOb, isOn); }

void UIGamePlay::TurnOnAllButton(bool isOn) { SetShown(AllButtonGamePlay, isOn); }

// The old tint is removed first, so tints do not stack: 0.5 followed by 0.8 gives 0.8 of the own
// colour, not 0.4. A value of 1 just restores.
void UIGamePlay::SetColorBtn(float valueColor) {
    // A button is drawn by several graphics of its own colours (a darker edge under the face, a
    // shine, the label): each is tinted from its own colour, never replaced by the tint.
    RestoreColorBtn(nullptr);
    if (valueColor == 1.0f) return;
    for (const Ref<GameObject>* button : {&propsBtn, &changePoseBtn, &characterBtn, &vehicleBtn, &kitBtn}) {
        GameObject* ob = button->Get();
        if (!ob) continue;
        for (Graphic* graphic : ob->GetComponentsInChildren<Graphic>(true)) {
            // The own colour is stored before the multiply, which scales alpha along with red,
            // green and blue.
            ownColors_.emplace_back(graphic, graphic->color);
            graphic->color *= Vec4(valueColor);
        }
    }
}

// The lambda both restores and decides: true drops the entry, because the colour is back or the
// graphic is gone, and false keeps it for a graphic outside `button`.
void UIGamePlay::RestoreColorBtn(GameObject* button) {
    // Null: every tinted button.
    auto restore = [button](std::pair<Ref<Graphic>, Vec4>& own) {
        Graphic* graphic = own.first.Get();
        if (!graphic) return true;
        if (button && !graphic->transform().IsChildOf(&button->transform())) return false;
        graphic->color = own.second;
        return true;
    };
    std::erase_if(ownColors_, restore);
}

void UIGamePlay::StartingBtn(bool isShow) {
    for (const Ref<GameObject>* button : {&propsBtn, &changePoseBtn, &characterBtn, &vehicleBtn, &kitBtn})
        SetShown(*button, isShow);
}

// ---- End of the run -------------------------------------------------------------------------

void UIGamePlay::DisplayTimer(float time) {
    Text* label = TimerTxt.Get();
    if (!label) return;
    label->gameObject()->SetActive(true);
    // Plays on each call, so the caller's rate of calls sets the ticking.
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::UI_TimeCountDown);
    label->SetText(td::Timer::FormatSecond(time));
}

// The order matters. runCoin_ is set before the summary opens, because GetCoin would otherwise
// draw a new random amount above the cap on each call. The dismount and mission counters rise
// before CheckMissionAndAchievement so that the check sees this run, and SaveGame comes last to
// store the lot.
void UIGamePlay::GameOver() {
    GameManager* gm = GameManager::Instance();
    // The run's coins are settled here, once: the summary shows, credits and doubles this one
    // amount even when the random bonus above the cap applies.
    runCoin_ = CoinsFor(score, CharacterInPlay());
    SetShown(MenuObBtn, false);
    // The summary replaces the in-run buttons; left shown they would peek out beside it on
    // screens wider or taller than the reference.
    for (const Ref<GameObject>* button : {&resetBtn, &ejectBtn, &useKitBtn}) SetShown(*button, false);
    if (gm) {
        PlayerData& data = gm->playerData;
        data.AchievementInfo.NumberOfDismout = SaturatingAdd(data.AchievementInfo.NumberOfDismout, 1);
        data.dailyMission.DismoutingTime = SaturatingAdd(data.dailyMission.DismoutingTime, 1);
    }
    if (Text* label = TimerTxt.Get()) label->gameObject()->SetActive(false);
    if (GameObject* panel = UISummary.Get()) {
        panel->SetActive(true);
        if (UISumary* summary = panel->GetComponentInChildren<UISumary>(true)) summary->CreateListDamage();
    }
    if (!gm) return;
    int map = gm->isPlayEditor ? CustomMapStt() : GameManager::MapNumber;
    // Runs after the summary is built, so this method has not yet stored the new score when
    // CreateListDamage runs.
    gm->playerData.UpdateScore(map, score);
    gm->CheckMissionAndAchievement();
    gm->SaveGame();
}

// Before GameOver this is an estimate from the current score, and above the cap it varies from
// call to call; afterwards the settled amount is returned.
int UIGamePlay::GetCoin() {
    if (runCoin_) return *runCoin_;
    return CoinsFor(score, CharacterInPlay());
}

// The share added on top of the base coins: 0.5 means half as much again, and unlisted characters
// add nothing.
float UIGamePlay::CoinBonus(CharacterType character) {
    switch (character) {
        case CharacterType::StickBoxer: return 0.1f;
        case CharacterType::StickPolice: return 0.5f;
        case CharacterType::StickFBI: return 1.0f;
        case CharacterType::StickPirate: return 0.3f;
        case CharacterType::StickSanta: return 0.2f;
        case CharacterType::StickAthlete: return 0.25f;
        default: return 0.0f;
    }
}

// Fractions are dropped twice: 3550 points give 101 base coins (from 101.43), StickAthlete adds 25
// (from 25.25), so 126 in total.
int UIGamePlay::CoinsFor(int score, CharacterType character) {
    int base = score / 35;
    int coins = base + int(std::trunc(float(base) * CoinBonus(character)));
    // The score no longer sets the amount here: it is the cap plus 500 to 2999 coins, as Range
    // leaves out its upper bound. A total equal to the cap is paid as it is.
    if (coins > kCoinCap) return kCoinCap + Random::Range(500, 3000);
    return coins;
}

// Prefers the character present in the course; the selected type is the fallback when there is
// none.
CharacterType UIGamePlay::CharacterInPlay() {
    if (PlayerController* character = CurrentCharacter()) return character->characterType;
    return CharacterController::CharacterType;
}

void UIGamePlay::SetShown(const Ref<GameObject>& ob, bool show) {
    if (GameObject* o = ob.Get()) o->SetActive(show);
}

void UIGamePlay::HideTutorialHand() {
    if (TutorialController* tutorial = TutorialController::Instance()) tutorial->HideHand();
}

} // namespace td
