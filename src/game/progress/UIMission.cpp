/*
 * Shows the day's missions, a running count towards a bonus and a button that trades a rewarded
 * video for new missions. Rows are kept by mission kind and reused across refreshes and new days.
 * A claim raises two counters: the daily one opens the video button at five, and the total one
 * opens the bonus. The bonus takes two steps, a draw that fills the popup and a second press that
 * pays the drawn amount. Handlers fetch the player's data anew on each call, since the mission
 * list can change between clicks.
 */
#include "game/progress/UIMission.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/Saturating.h"
#include "game/progress/MissionManager.h"
#include "game/ui/RowParts.h"
#include "game/services/BrenvoBridge.h"
#include "game/save/MainMenuAsset.h"
#include "game/ui/UIMainMenu.h"

#include <algorithm>
#include <array>

namespace td {

namespace {

using namespace row_parts;

// The possible bonus amounts; ClaimBonusBtn draws an index into them, so adding an entry needs no
// other change.
constexpr std::array<int, 3> kBonusCoins = {20000, 30000, 50000};

// The screen on show, for the progress check to refresh.
Ref<UIMission> gShown;

// The icon slot of each kind, in the order the screen lists them.
constexpr std::pair<missionName, const char*> kKinds[] = {
    {missionName::CoinEarn, "CoinEarn"},     {missionName::OnlineTime, "OnlineTime"},
    {missionName::DismoutingTime, "DismoutingTime"}, {missionName::UseKitTime, "UseKitTime"},
    {missionName::FlipTime, "FlipTime"},     {missionName::BreakBoneTime, "BreakBoneTime"},
};

void ButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->UiButtonSound();
}

// Null without a game manager, so callers test the result before they use it.
PlayerData* Player() {
    GameManager* gm = GameManager::Instance();
    return gm ? &gm->playerData : nullptr;
}

void CheckLater() {
    if (GameManager* gm = GameManager::Instance()) gm->CheckMissionAndAchievement();
}

} // namespace

std::string UIMission::BonusText(int coins) { return "You got " + std::to_string(coins) + " coin!"; }

void UIMission::Awake() {
    if (GameObject* tmpl = Child(Content.Get(), "ItemTemplate")) tmpl->SetActive(false);
    // The label is looked up once. If the popup lacks it, contentTxt stays unset and the draw goes
    // on without text.
    if (GameObject* label = Child(popupReward.Get(), "Table/contentTxt")) contentTxt = label->GetComponent<Text>();
}

void UIMission::OnEnable() {
    // Brings the online time up to date before Init copies the daily counters into the rows.
    if (GameManager* gm = GameManager::Instance()) gm->UpdateOnlineTime();
    ListItem.clear();
    Init();
    PlayEntrance();
    gShown = Ref<UIMission>(this);
}

void UIMission::OnDisable() {
    // Another instance may have registered since, and its entry must stay.
    if (gShown.Get() == this) gShown = Ref<UIMission>();
}

UIMission* UIMission::Shown() { return gShown.Get(); }

// Updates the rows in place: ListItem is kept and the entrance motion is not played again.
void UIMission::Refresh() { Init(); }

// PickMissions puts at most one mission of a kind in the list, so the first match is enough. The
// pointer leads into the player's vector and must not be kept once the missions are replaced.
MissionInfo* UIMission::Current(missionName kind) {
    PlayerData* data = Player();
    if (!data) return nullptr;
    auto& list = data->ListMission;
    auto it = std::find_if(list.begin(), list.end(), [&](const MissionInfo& m) { return m.missionName == kind; });
    return it == list.end() ? nullptr : &*it;
}

void UIMission::Init() {
    PlayerData* data = Player();
    if (!data) return;
    // Rows of kinds that are not among today's missions (after new missions) go.
    for (auto& [kind, row] : dictMission)
        if (GameObject* ob = row.Get(); ob && !Current(kind)) ob->SetActive(false);
    // Goes through the player's list, so new rows enter ListItem in that order; the inner loop
    // only finds the icon slot for the kind.
    for (size_t i = 0; i < data->ListMission.size(); ++i)
        for (auto [kind, slot] : kKinds)
            if (kind == data->ListMission[i].missionName) CreatItem(kind, Icon(slot));
    CreateItemCountMissionComplete(Icon("TotalMission"), data->TotalMissionComplete, kBonusEvery);
    OnClick(AdsBtn.Get(), "Button", [self = Ref<UIMission>(this)] {
        if (self) self->NewMissionsBtn();
    });
    // Counts claimed missions, not completed ones: with five completed but four claimed, the
    // button stays hidden.
    ShowAdsBtn(data->dailyMission.missionComplete >= MissionManager::kMissionsPerDay);
}

void UIMission::CreatItem(missionName kind, const Picture& icon) {
    MissionInfo* mission = Current(kind);
    PlayerData* data = Player();
    if (!mission || !data) return;
    // CheckMission stores progress only on completion, so the live counter is copied here for
    // display. The completed flag is left to the check.
    mission->current = data->GetCurrentValueDailyMisson(kind);
    GameObject* row = dictMission[kind].Get();
    if (!row) {
        GameObject* tmpl = Child(Content.Get(), "ItemTemplate");
        if (!tmpl) {
            Log::Error("progress", "UIMission has no row template");
            return;
        }
        row = Instantiate(tmpl->prefabPath(), &Content->transform());
        if (!row) return;
        TakeTemplateBox(row, tmpl);
        dictMission[kind] = row;
        // Captures the kind instead of the mission pointer, because the list may hold other
        // missions by the time of the click; ClaimBtn looks the mission up again.
        OnClick(row, "Reward", [self = Ref<UIMission>(this), kind] {
            if (self) self->ClaimBtn(kind);
        });
    }
    // A reused row may have been hidden by Init on a day without this kind.
    row->SetActive(true);
    // Refresh does not clear ListItem, so the cap is what keeps repeated updates from growing it
    // past five entries.
    if (ListItem.size() < size_t(MissionManager::kMissionsPerDay)) ListItem.emplace_back(row);
    SetIcon(row, icon);
    SetLabel(row, "titleTxt", mission->title);
    SetLabel(row, "targetImg/targetTxt", std::to_string(mission->current) + "/" + std::to_string(mission->target));
    SetLabel(row, "Reward/coinTxt", std::to_string(mission->reward));
    SetFill(row, "targetImg", mission->current, mission->target);
    // A claimed mission loses its coin label and keeps the cover with "Completed". An unclaimed
    // one shows the coins, under a cover with no text until it is completed.
    Show(row, "Reward/coinTxt", !mission->IsEarned);
    if (mission->IsEarned) {
        Show(row, "Reward/LockImg", true);
        SetLabel(row, "Reward/LockImg/Text", "Completed");
    } else {
        // The cover stays over the button until the mission is completed.
        Show(row, "Reward/LockImg", !mission->IsCompleted);
        SetLabel(row, "Reward/LockImg/Text", "");
    }
}

void UIMission::CreateItemCountMissionComplete(const Picture& icon, int current, int target) {
    GameObject* row = RewardSum.Get();
    if (!row) return;
    SetIcon(row, icon);
    SetLabel(row, "targetImg/TargetTxt", std::to_string(current) + "/" + std::to_string(target));
    SetFill(row, "targetImg", current, target);
    // With a target of ten, 9/10 stays covered, while 10/10 and 12/10 are open; surplus claims do
    // not close it.
    Show(row, "LockBtn", current < target);
    OnClick(row, "ClaimBtn", [self = Ref<UIMission>(this)] {
        if (self) self->ClaimBonusBtn();
    });
}

void UIMission::ClaimBtn(missionName kind) {
    MissionInfo* mission = Current(kind);
    PlayerData* data = Player();
    // Tested against the record, not the look of the row, so a second press on a claimed mission
    // neither pays nor counts again.
    if (!mission || !data || mission->IsEarned || !mission->IsCompleted) return;
    ButtonSound();
    // Marked before the coins go in: the coin gateway saves, and the save must hold the claim.
    mission->IsEarned = true;
    // The two counts have separate lives: the total is lowered by ten when a bonus is paid, while
    // the daily one decides when new missions may be fetched.
    data->TotalMissionComplete = SaturatingAdd(data->TotalMissionComplete, 1);
    data->dailyMission.missionComplete = SaturatingAdd(data->dailyMission.missionComplete, 1);
    int reward = mission->reward;
    if (UIMainMenu* menu = UIMainMenu::Instance()) menu->SetCoin(reward);
    if (GameObject* row = dictMission[kind].Get()) {
        Show(row, "Reward/LockImg", true);
        SetLabel(row, "Reward/LockImg/Text", "Completed");
        Show(row, "Reward/coinTxt", false);
    }
    // The fifth claim of the day brings up the button for new missions at once, without waiting
    // for a refresh.
    if (data->dailyMission.missionComplete >= MissionManager::kMissionsPerDay) ShowAdsBtn(true);
    CreateItemCountMissionComplete(Icon("TotalMission"), data->TotalMissionComplete, kBonusEvery);
    // The menu badge may have been lit for this mission, so it has to be worked out again.
    CheckLater();
}

// Only draws and shows the amount. Nothing is paid or deducted until ClaimRewardBtn, so the claims
// stay in the total while the popup is open.
void UIMission::ClaimBonusBtn() {
    ButtonSound();
    PlayerData* data = Player();
    if (!data || data->TotalMissionComplete < kBonusEvery) return;
    if (GameObject* popup = popupReward.Get()) popup->SetActive(true);
    // Covers the claim button after the draw; CreateItemCountMissionComplete works the cover out
    // again from the remaining count once the bonus is paid.
    Show(RewardSum.Get(), "LockBtn", true);
    // The upper bound is exclusive, so the index is 0, 1 or 2.
    coinReward = kBonusCoins[size_t(Random::Range(0, int(kBonusCoins.size())))];
    if (Text* label = contentTxt.Get()) label->SetText(BonusText(coinReward));
}

void UIMission::ClaimRewardBtn() {
    if (GameObject* popup = popupReward.Get()) popup->SetActive(false);
    PlayerData* data = Player();
    // Paid once per draw, and only for ten claims really held.
    if (!data || coinReward <= 0 || data->TotalMissionComplete < kBonusEvery) return;
    // Takes the amount and zeroes the field in one step, before the coins go in, so another press
    // fails the test above. With 13 claims held, the payment leaves 3 and the row reads "3/10".
    int coins = std::exchange(coinReward, 0);
    // Claims past the tenth count towards the next bonus.
    data->TotalMissionComplete -= kBonusEvery;
    if (UIMainMenu* menu = UIMainMenu::Instance()) menu->SetCoin(coins);
    CreateItemCountMissionComplete(Icon("TotalMission"), data->TotalMissionComplete, kBonusEvery);
}

// The count is tested at the press and again when the video ends, because the missions may have
// been replaced in between.
void UIMission::NewMissionsBtn() {
    PlayerData* data = Player();
    if (!data || data->dailyMission.missionComplete < MissionManager::kMissionsPerDay) return;
    // May run after the screen has closed, so it captures a Ref and asks for the player again
    // instead of keeping pointers from the press.
    auto done = [self = Ref<UIMission>(this)] {
        PlayerData* player = Player();
        // New missions only while all five of the day are still claimed: a second video
        // finishing late must not replace the fresh ones.
        if (!player || player->dailyMission.missionComplete < MissionManager::kMissionsPerDay) return;
        // Reset and video count both come before SaveGame, so the save holds them together.
        player->dailyMission.ResetDailyMission();
        player->AchievementInfo.NumberOfWatchVideo = SaturatingAdd(player->AchievementInfo.NumberOfWatchVideo, 1);
        CheckLater();
        if (GameManager* gm = GameManager::Instance()) gm->SaveGame();
        Log::Info("progress", "resetBtn");
        UIMission* screen = self.Get();
        // The player's data is already changed and saved here; a closed screen merely skips the
        // redraw and builds its rows when it is next enabled.
        if (!screen) return;
        // Emptied first so that the entrance motion runs over the new missions' rows and not the
        // old ones.
        screen->ListItem.clear();
        screen->Init();
        screen->PlayEntrance();
        screen->ShowAdsBtn(false);
    };
    // The second callback is empty, so when it is the one called, missions and counters stay as
    // they are.
    if (BrenvoBridge* bridge = BrenvoBridge::instance.Get()) bridge->ShowRewarded(done, [] {});
}

void UIMission::ShowAdsBtn(bool show) {
    if (GameObject* ads = AdsBtn.Get()) ads->SetActive(show);
}

// Needs ListItem filled by Init, so it comes after Init in both places that use it.
void UIMission::PlayEntrance() {
    PlayRowEntrance(ListItem, xPos, startPos, timeDelayUX);
}

} // namespace td
