/*
 * Settles a finished run on the end panel. Showing the panel starts a routine that credits the
 * run's coins, then times the end of the effect and the sound, and it also moves the played map's
 * mission on. The score rows and the coin count-up come from CreateListDamage, which showing the
 * panel does not call. All coin amounts come from the gameplay screen's GetCoin, so display,
 * credit and video reward agree. Custom maps earn no coins and no mission progress, so each of
 * those paths checks for them.
 */
#include "game/run/UISumary.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/Saturating.h"
#include "game/progress/MissionMapController.h"
#include "game/run/CountCoin.h"
#include "game/run/SummaryScore.h"
#include "game/run/UIGamePlay.h"
#include "game/services/BrenvoBridge.h"
#include "game/ui/RowParts.h"
#include "game/ui/UIMainMenu.h"

#include <algorithm>

namespace td {

namespace {

// Both the upper bound of the maps handled by MissionMap and the one map whose progress is taken
// from the flip score.
constexpr int kLastMissionMap = 6;
constexpr int kFlipPoints = 300;

// One score category. `slot` must match a GameAsset slot name exactly or the row gets no icon of
// its own, and `total` is a member pointer, so a single loop can read any category from the tally.
struct Row {
    const char* name;
    const char* slot;
    int SummaryScore::*total;
    bool shifted;
};

// Two columns: rows 1, 3, 5 stand apart from rows 2, 4, 6.
constexpr Row kRows[] = {
    {"Damage Score", "DamageScore", &SummaryScore::DamageScore, true},
    {"Bone Breaking Score", "BoneBreakingScore", &SummaryScore::BoneBreakingScore, false},
    {"Air Time Score", "AirTimeScore", &SummaryScore::AirTimeScore, true},
    {"Vehicle Breaking Score", "VehicleBreakingScore", &SummaryScore::VehicleBreakingScore, false},
    {"Flip Score", "FlipScore", &SummaryScore::FlipScore, true},
    {"Dismember Score", "DismemberScore", &SummaryScore::DismemberScore, false},
};

using row_parts::Child;

bool PlayingCustomMap() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->isPlayEditor;
}

// Every change of the balance goes through the menu's coin gateway.
void Credit(int coins) {
    // Without a menu instance the amount is dropped, not kept for later.
    if (UIMainMenu* menu = UIMainMenu::Instance()) menu->SetCoin(coins);
}

} // namespace

void UISumary::Awake() {
    // The template is only a pattern for the rows; left active it would show as an unfilled row.
    if (GameObject* tmpl = ItemTemplate.Get()) tmpl->SetActive(false);
}

void UISumary::OnEnable() {
    if (BrenvoBridge* bridge = BrenvoBridge::instance.Get()) bridge->ShowInterstitial();
    // A custom map credits no coins, so there is nothing to double.
    if (GameObject* button = WatchAdsBtn.Get()) button->SetActive(!PlayingCustomMap());
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::BGM_ResultScreen);
    StartRoutine(SummaryRoutine());
    if (GameManager* gm = GameManager::Instance()) gm->UpdateRated();
    MissionMap();
}

// Pays before the first wait, so a routine cut short while waiting has already credited the coins.
// The waits add up: the effect goes after 1 s, the sound stops after 3 s.
Routine UISumary::SummaryRoutine() {
    GetCoinResult();
    co_await Wait(1.0f);
    if (GameObject* fx = fxGameOver.Get()) fx->SetActive(false);
    co_await Wait(2.0f);
    if (AudioManager* audio = AudioManager::Instance()) audio->StopAllSound(true);
}

void UISumary::GetCoinResult() {
    if (PlayingCustomMap()) return;
    UIGamePlay* screen = UIGamePlay::Instance();
    if (screen) Credit(screen->GetCoin());
}

void UISumary::GetDoubleCoin() {
    // The callback runs when the video ends, by which time the panel may be gone, so it holds a
    // Ref and looks the panel up again instead of capturing `this`.
    auto done = [self = Ref<UISumary>(this)] {
        UISumary* summary = self.Get();
        if (!summary) return;  // the course was left before the video ended
        if (PlayingCustomMap()) return;  // nothing was credited, so nothing is doubled
        if (GameManager* gm = GameManager::Instance()) gm->playerData.AchievementInfo.NumberOfWatchVideo = SaturatingAdd(gm->playerData.AchievementInfo.NumberOfWatchVideo, 1);
        // This comes on top of what GetCoinResult paid: a run worth 100 coins gives 100 on showing
        // and 200 here, 300 in all. Hiding the button afterwards withdraws the offer until
        // OnEnable shows it again.
        if (UIGamePlay* screen = UIGamePlay::Instance()) Credit(2 * screen->GetCoin());
        if (GameObject* button = summary->WatchAdsBtn.Get()) button->SetActive(false);
    };
    if (PlayingCustomMap()) return;
    if (BrenvoBridge* bridge = BrenvoBridge::instance.Get()) bridge->ShowRewarded(done, [] {});
}

void UISumary::MissionMap() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->isPlayEditor) return;
    int map = GameManager::MapNumber;
    if (map < 0 || map > kLastMissionMap) return;
    auto& missions = gm->playerData.ListMissionMap;
    auto it = std::find_if(missions.begin(), missions.end(), [&](const td::MissionMap& m) { return m.mapNum == map; });
    if (it == missions.end()) return;
    // Progress on this map is overwritten by the latest run, not summed: a flip score of 950 gives
    // 950 / 300 = 3, the remainder being lost. It has to be set before CheckMission looks at the
    // mission.
    if (map == kLastMissionMap)
        if (SummaryScore* tally = SummaryScore::Instance()) it->current = tally->FlipScore / kFlipPoints;
    it->dismountTime = SaturatingAdd(it->dismountTime, 1);
    if (MissionMapController* controller = MissionMapController::Instance()) controller->CheckMission(map);
}

void UISumary::ShowObjectcoin(bool isShow) {
    Text* label = coinEarnTxt.Get();
    if (!label) return;
    // Switches the label's parent, so whatever else sits in the coin row disappears with the
    // number.
    if (Transform* row = label->transform().parent()) row->gameObject()->SetActive(isShow);
}

// A custom map loses only the coin row; its score categories are still listed.
void UISumary::CreateListDamage() {
    if (PlayingCustomMap()) {
        ShowObjectcoin(false);
    } else {
        ShowObjectcoin(true);
        UIGamePlay* screen = UIGamePlay::Instance();
        CountCoin* counter = CountCoin::Instance();
        if (screen && counter) counter->CountFxCoin(0, screen->GetCoin(), kCountSeconds, coinEarnTxt.Get());
    }
    SummaryScore* tally = SummaryScore::Instance();
    GameAsset* assets = GameAsset::Instance();
    for (const Row& row : kRows) {
        Picture* icon = assets ? assets->Slot(row.slot) : nullptr;
        // A missing picture or tally does not drop the row: it is added with an empty icon or a
        // score of 0.
        CreateDamageScoreItem(icon ? *icon : Picture(), row.name, tally ? tally->*row.total : 0, row.shifted);
    }
}

void UISumary::CreateDamageScoreItem(const Picture& icon, const std::string& name, int score, bool changeSizeText) {
    GameObject* tmpl = ItemTemplate.Get();
    GameObject* content = Content.Get();
    if (!tmpl || !content) {
        Log::Error("run", "UISumary has no row template or container");
        return;
    }
    GameObject* row = Instantiate(tmpl->prefabPath(), &content->transform());
    if (!row) return;
    row->SetActive(true);
    // Counted as soon as the row exists, even if some of its child parts turn out to be missing.
    ++rowCount_;
    // An empty picture leaves the icon as the prefab has it.
    if (icon)
        if (GameObject* iconOb = Child(row, "icon"))
            if (Image* image = iconOb->GetComponent<Image>()) image->SetSprite(icon);
    if (GameObject* label = Child(row, "nameScoreTxt"))
        if (Text* text = label->GetComponent<Text>()) text->SetText(name + ":");
    GameObject* scoreOb = Child(row, "ScoreTxt");
    Text* scoreTxt = scoreOb ? scoreOb->GetComponent<Text>() : nullptr;
    if (CountCoin* counter = CountCoin::Instance()) counter->CountFxCoin(0, score, kCountSeconds, scoreTxt);
    // Moves the label relative to its place in the prefab: an x of 400 becomes 250, y stays.
    if (changeSizeText && scoreOb)
        if (RectTransform* rt = scoreOb->GetComponent<RectTransform>())
            rt->SetAnchoredPosition(rt->anchoredPosition() - Vec2(kShiftLeft, 0));
}

} // namespace td
