/*
 * Builds the calendar's day rows once, then turns a tap on a claim button into one payment. Init
 * fills dictDaily and the rows from LoginLadder, with the player's DailyLogin as the due day.
 * ClampBtn pays at once, Clampx2Btn from the video's completion callback. Both go through
 * GetAward, which advances DailyLogin, pays and saves, and then ShowReward closes the panel. Taps
 * and callbacks check state_ first and move it on before paying.
 */
#include "game/rewards/UIDailyReward.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/Saturating.h"
#include "game/ui/RowParts.h"
#include "game/rewards/ClosePanel.h"
#include "game/rewards/LoginLadder.h"
#include "game/services/BrenvoBridge.h"
#include "game/ui/UIMainMenu.h"

#include <string>

namespace td {

namespace {

using namespace row_parts;

constexpr float kHalfScale = 0.5f;
// The largest a day's picture is drawn, canvas units (the card's picture box).
constexpr float kPictureBox = 128;

PlayerData* Player() {
    GameManager* gm = GameManager::Instance();
    return gm ? &gm->playerData : nullptr;
}

} // namespace

int UIDailyReward::Pass() { return PlayerPrefs::GetInt("CountDayLogin", 0); }

void UIDailyReward::Start() { Init(); }

// Each showing starts claimable. A video callback left over from an earlier showing then finds
// Open instead of WaitingVideo and pays nothing.
void UIDailyReward::OnEnable() { state_ = ClaimState::Open; }

void UIDailyReward::Init() {
    if (built_) return;
    built_ = true;
    if (GameObject* tmpl = ItemTemplate.Get()) tmpl->SetActive(false);
    PlayerData* data = Player();
    // A value of 0 matches no row; day 1 must be set before the rows and buttons read it, or
    // nothing would be marked as due.
    if (data && data->DailyLogin == 0) data->DailyLogin = 1;
    CreateRewardItem();
    UpdateClaimBtn();
}

void UIDailyReward::CreateRewardItem() {
    const int pass = Pass();
    if (GameObject* tmpl = ItemTemplate.Get(); tmpl && tmpl->prefabPath().empty())
        Log::Error("rewards", "the calendar's row template '" + tmpl->name() + "' is not a prefab; no day rows");
    for (int day = 1; day <= LoginLadder::kDays; ++day) CreateItem(day, LoginLadder::Day(pass, day));
}

void UIDailyReward::CreateItem(int day, const LadderDay& look) {
    // Recorded before the early returns below, so GetAward knows the day's amount even when no row
    // can be made.
    AddDictDaily(day, look.coins);
    GameObject* tmpl = ItemTemplate.Get();
    GameObject* table = ContentTable.Get();
    if (!tmpl || !table || tmpl->prefabPath().empty()) return;
    GameObject* row = Instantiate(tmpl->prefabPath(), &table->transform());
    if (!row) return;
    row->SetName("Day " + std::to_string(day));
    row->SetActive(true);
    if (GameObject* avatar = Child(row, "avatarImg"))
        if (Image* image = avatar->GetComponent<Image>()) {
            Picture picture = Icon(std::string(look.picture).c_str());
            bool fitted = false;
            if (picture) {
                image->SetSprite(picture);
                // Rendered item pictures come larger than the painted coin piles: fit them
                // to the day's card, keeping their shape.
                const Vec2 size = FitInside(picture->size(), Vec2(kPictureBox));
                avatar->GetComponent<RectTransform>()->SetSizeDelta(size);
                fitted = size != picture->size();
            }
            // A picture already fitted to the card is not halved again.
            avatar->transform().SetLocalScale(Vec3(look.halfScale && !fitted ? kHalfScale : 1.0f));
        }
    SetLabel(row, "nameTxt", "Day " + std::to_string(day));
    SetLabel(row, "priceTxt", std::to_string(look.coins));
    const bool item = look.coins == 0;
    Show(row, "NameAwardTxt", item);
    Show(row, "priceTxt", !item);
    if (item) SetLabel(row, "NameAwardTxt", std::string(look.itemName));
    PlayerData* data = Player();
    // Without player data `due` is 0, so neither marker shows. With DailyLogin 3, days 1 and 2
    // show "collected", day 3 shows "collect" and days 4 to 7 show neither.
    const int due = data ? data->DailyLogin : 0;
    Show(row, "collect", day == due);
    Show(row, "collected", day < due);
}

void UIDailyReward::AddDictDaily(int stt, int award) { dictDaily[stt] = Daily{stt, award}; }

void UIDailyReward::UpdateClaimBtn() {
    PlayerData* data = Player();
    if (!data) return;
    if (Pass() > 2 || !LoginLadder::IsItemDay(data->DailyLogin)) return;
    if (GameObject* claim = ClaimBtn.Get())
        if (RectTransform* rt = claim->GetComponent<RectTransform>()) rt->SetAnchoredPosition(kLoneClaimPos);
    if (GameObject* ads = ClaimBtnAds.Get()) ads->SetActive(false);
}

void UIDailyReward::ClampBtn() {
    if (state_ != ClaimState::Open) return;
    state_ = ClaimState::Claimed;
    GetAward(1);
    ShowReward();
}

void UIDailyReward::Clampx2Btn() {
    if (state_ != ClaimState::Open) return;
    state_ = ClaimState::WaitingVideo;
    // The screen can be gone when the video ends, so the callbacks hold a Ref and look it up
    // again.
    Ref<UIDailyReward> self(this);
    auto done = [self] {
        UIDailyReward* screen = self.Get();
        if (!screen || screen->state_ != ClaimState::WaitingVideo) return;
        screen->state_ = ClaimState::Claimed;
        if (PlayerData* data = Player())
            data->AchievementInfo.NumberOfWatchVideo = SaturatingAdd(data->AchievementInfo.NumberOfWatchVideo, 1);
        screen->GetAward(2);
        screen->ShowReward();
    };
    // No video, a failed one or one closed early pays nothing; the day stays claimable.
    auto failed = [self] {
        if (UIDailyReward* screen = self.Get(); screen && screen->state_ == ClaimState::WaitingVideo)
            screen->state_ = ClaimState::Open;
    };
    BrenvoBridge* bridge = BrenvoBridge::instance.Get();
    // With no bridge, or when the request returns false, `failed` runs here; otherwise state_
    // would stay at WaitingVideo and block both buttons for this showing.
    if (!bridge || !bridge->ShowRewarded(done, failed)) failed();
}

// Pays by the day held before the advance: with DailyLogin 3, 500 coins and xTime 2, DailyLogin
// becomes 4 and SetCoin gets 1000. A day outside the ladder pays nothing, but the calendar still
// advances and saves.
void UIDailyReward::GetAward(int xTime) {
    TD_ASSERT((xTime == 1 || xTime == 2) && "a claim pays once or twice");
    PlayerData* data = Player();
    if (!data) return;
    const int day = data->DailyLogin;
    // The calendar moves on before anything is paid: the coin gateway saves, and that save
    // must already hold the claimed day.
    data->DailyLogin = SaturatingAdd(day, 1);
    if (day >= 1 && day <= LoginLadder::kDays) {
        const LadderDay look = LoginLadder::Day(Pass(), day);
        auto it = dictDaily.find(day);
        // The amount comes from the built calendar, so the player gets what the row showed; the
        // ladder's own figure is used when no entry exists.
        const int award = it != dictDaily.end() ? it->second.award : look.coins;
        if (look.flag) {
            // look.flag is a pointer to member that picks which bool of DailyLoginData to set;
            // xTime plays no part for items.
            data->DailyLoginData.*look.flag = true;
            if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::UI_Tool_Unlocked);
            Log::Info("rewards", "get " + std::string(look.flagName));
        } else if (UIMainMenu* menu = UIMainMenu::Instance()) {
            menu->SetCoin(award * xTime);
        }
    }
    if (GameManager* gm = GameManager::Instance()) gm->SaveGame();
}

void UIDailyReward::ShowReward() { ClosePanel(gameObject()); }

} // namespace td
