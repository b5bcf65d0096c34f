/*
 * Builds one row per built-in course and routes its taps to playing, buying, watching a video or
 * reading a mission. Awake fills gaps in the player's map list and creates the rows hidden; each
 * OnEnable then places and shows them and refreshes them from that list. The map number ties
 * everything together: it indexes the price table and the rows, and is captured by the button
 * callbacks. Starting a course goes through the main menu, while questions and missions use one
 * shared popup whose handlers are set anew for each question.
 */
#include "game/maps/UISelectMap.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelLoader.h"
#include "game/core/Saturating.h"
#include "game/progress/MissionMapController.h"
#include "game/services/BrenvoBridge.h"
#include "game/save/MainMenuAsset.h"
#include "game/ui/RowParts.h"
#include "game/ui/UIAnimTween.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIPopup.h"

#include <algorithm>

namespace td {

namespace {

constexpr float kHoverSeconds = 0.5f;  // a row growing or shrinking back under the pointer
constexpr float kHoverGrowth = 0.15f;  // the row's extra scale under the pointer

using row_parts::Child;
using row_parts::SetLabel;
using row_parts::Show;

Button* ButtonAt(GameObject* parent, const char* path) {
    GameObject* ob = Child(parent, path);
    return ob ? ob->GetComponent<Button>() : nullptr;
}

void ButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->UiButtonSound();
}

PlayerData* Player() {
    GameManager* gm = GameManager::Instance();
    return gm ? &gm->playerData : nullptr;
}

void SaveGame() {
    if (GameManager* gm = GameManager::Instance()) gm->SaveGame();
}

// Hides the map screen and starts built-in map `map`.
void StartCourse(int map) {
    UIMainMenu* menu = UIMainMenu::Instance();
    if (!menu) return;
    menu->ShowSelectMap(false);
    menu->PlayBtn(map);
}

} // namespace

// The position in this table is the map number, so reordering entries would attach saved unlocks
// to other courses. A price of 0 makes a course owned without any unlock.
const std::array<UISelectMap::MapEntry, UISelectMap::kMapCount>& UISelectMap::Maps() {
    static const std::array<MapEntry, kMapCount> maps = {{
        {"1.Simple stair", 0},         {"2.Slide down", 500},         {"3.Saw Hole", 1000},
        {"4.Fall Dance", 1500},        {"5.Slide and Stair", 2000},   {"6.Two Fall", 2500},
        {"7.Space Slide", 3500},       {"8.Double Stairs", 4000},     {"9.High Way", 5000},
        {"10.The Hole", 10000},        {"11.Faith Jump", 25000},      {"12.Hell Slide", 40000},
        {"13.Chain Of Death", 50000},  {"14.Floating Point", 60000},  {"15.Hole Of Glass", 80000},
        {"16.Minced Machine", 100000}, {"17.Trap Doors", 150000},     {"18.Mad Spike", 200000},
        {"19.Punch Of Death", 250000}, {"20.The Fall", 300000},
    }};
    return maps;
}

std::string UISelectMap::MordifyNumber(int input) { return LevelLoader::MordifyNumber(input); }

void UISelectMap::LogPlayingLevel(int map) {
    if (BrenvoBridge* bridge = BrenvoBridge::instance.Get()) bridge->LogEvent(BrenvoBridge::LevelEvent(map));
}

void UISelectMap::Awake() {
    ItemTemplate = Child(Content.Get(), "ItemTemplate");
    if (GameObject* tmpl = ItemTemplate.Get()) tmpl->SetActive(false);
    Init();
}

// Laying out comes first because it also activates the rows; the refresh then sets which of their
// parts show.
void UISelectMap::OnEnable() {
    SetAnimUX();
    ResetMapUI();
}

void UISelectMap::Init() {
    AddMapToData();
    ListItem.clear();
    if (!ItemTemplate) {
        Log::Error("maps", "UISelectMap has no row template");
        return;
    }
    for (int map = 0; map < kMapCount; ++map) CreateItemButton(map);
}

void UISelectMap::AddMapToData() {
    PlayerData* data = Player();
    if (!data) return;
    // Only missing records are appended, so running this again changes nothing and keeps existing
    // unlocks. A list holding maps 0 to 4 gains 5 to 19, all locked.
    for (int map = 0; map < kMapCount; ++map)
        if (!Record(map)) data->ListMap.emplace_back(map, map == 0);
}

// The pointer leads into the player's own list, so writing through it changes the data that gets
// saved. Do not keep it across anything that may append to the list.
MapInfo* UISelectMap::Record(int map) {
    PlayerData* data = Player();
    if (!data) return nullptr;
    auto& list = data->ListMap;
    auto it = std::find_if(list.begin(), list.end(), [map](const MapInfo& m) { return m.mapNum == map; });
    return it == list.end() ? nullptr : &*it;
}

bool UISelectMap::IsOwned(int map) {
    if (map < 0 || map >= kMapCount) return false;
    const MapInfo* record = Record(map);
    // The price test also makes a free course playable when it has no record, as happens without a
    // game manager.
    return (record && record->IsUnlock) || Maps()[size_t(map)].price == 0;
}

GameObject* UISelectMap::Row(int map) const {
    return map >= 0 && size_t(map) < ListItem.size() ? ListItem[size_t(map)].Get() : nullptr;
}

void UISelectMap::CreateItemButton(int map) {
    TD_ASSERT(map >= 0 && map < kMapCount && "a built-in course");
    GameObject* tmpl = ItemTemplate.Get();
    TD_ASSERT(tmpl && Content && "rows are made from the list's template");
    GameObject* row = Instantiate(tmpl->prefabPath(), &Content->transform());
    if (!row) {
        ListItem.emplace_back();  // row i stays map i's
        return;
    }
    row->SetName("Map" + std::to_string(map));
    // The row is created from the template's prefab, not copied from the template object in the
    // list, so the template's anchors, pivot and size are carried over here.
    if (RectTransform* from = tmpl->GetComponent<RectTransform>())
        if (RectTransform* to = row->GetComponent<RectTransform>()) {
            to->SetAnchors(from->anchorMin(), from->anchorMax());
            to->SetPivot(from->pivot());
            to->SetSizeDelta(from->sizeDelta());
        }
    // Must be added before ShowPicture and ShowOwned below, which find the row by its number in
    // ListItem.
    ListItem.emplace_back(row);
    // Shown once, so its parts wake before the first lay-out moves them.
    row->SetActive(true);
    // Later refreshes touch the notice only on rows 0 to 6, so the other rows have it hidden once,
    // here.
    if (map > kLastMissionMap) Show(row, "Mission", false);
    const MapEntry& entry = Maps()[size_t(map)];
    ShowPicture(map);
    SetLabel(row, "Content/nameTxt", entry.name);
    SetLabel(row, "Content/Price/priceTxt", std::to_string(entry.price));
    Show(row, "Content/SelectedBtn", false);
    ShowOwned(map, IsOwned(map));

    // The callbacks hold this reference and test it, where a bare this could outlive the screen.
    Ref<UISelectMap> self(this);
    Button* content = ButtonAt(row, "Content");
    if (content)
        content->onClick = [self, map] {
            if (self) self->ClickMap(map);
        };
    // The row's own pointer area when it has one, so moving onto its video or mission button
    // keeps it grown; else the card's.
    Button* hover = row->GetComponent<Button>();
    if (!hover) hover = content;
    if (hover) {
        hover->onPointerEnter = [self, map] {
            if (self) self->SelectUIAnim(map, true);
        };
        hover->onPointerExit = [self, map] {
            if (self) self->SelectUIAnim(map, false);
        };
    }
    if (Button* ads = ButtonAt(row, "AdsBtn"))
        ads->onClick = [self, map] {
            if (self) self->AdsFuncBtn(map);
        };
    if (Button* notice = ButtonAt(row, "Mission/NoticeImg/Btn"))
        notice->onClick = [self, map] {
            if (self) self->MissionBtn(map);
        };
    // Stays hidden until SetAnimUX has given the row its place and delay.
    row->SetActive(false);
}

void UISelectMap::SelectUIAnim(int map, bool isEnter) {
    GameObject* row = Row(map);
    if (UIAnimTween* motion = row ? row->GetComponent<UIAnimTween>() : nullptr)
        motion->ScaleCustom(kHoverSeconds, isEnter ? kHoverGrowth : 0.0f);
}

void UISelectMap::ShowOwned(int map, bool owned) {
    GameObject* row = Row(map);
    Show(row, "Content/SelectBtn", owned);
    Show(row, "Content/Price", !owned);
    Show(row, "AdsBtn", !owned);
}

void UISelectMap::ShowPicture(int map) {
    GameObject* ob = Child(Row(map), "Content/avatarImg");
    Image* image = ob ? ob->GetComponent<Image>() : nullptr;
    if (!image) return;
    MainMenuAsset* assets = MainMenuAsset::Instance();
    Picture* slot = assets ? assets->MapPreview(map) : nullptr;
    // The course's own picture once its slot holds one; until then the stand-in.
    if (slot && *slot) image->SetSprite(*slot);
    else image->SetSprite(size_t(map) < ListPlaceholder.size() ? ListPlaceholder[size_t(map)] : Picture());
}

void UISelectMap::SetAnimUX() {
    timeDelayUX = 0;
    xPos = 0;
    // With the default startPos, row 0 goes to x 475 with 0.25 s, row 1 to 945 with 0.5 s, and row
    // 19 to 475 + 19 × 470 = 9405 with 5 s.
    for (const Ref<GameObject>& ref : ListItem) {
        timeDelayUX += kRowDelayStep;
        Vec3 place(startPos.x + xPos, startPos.y, 0);
        xPos += kRowPitch;
        GameObject* row = ref.Get();
        // Skipped only after offset and delay have advanced, so a row that could not be created
        // leaves a gap and the others keep their places.
        if (!row) continue;
        // From its place, not from wherever a cut-short fly-in left it, and at its own size.
        if (RectTransform* rt = row->GetComponent<RectTransform>()) rt->SetAnchoredPosition(Vec2(place));
        row->transform().SetLocalScale(Vec3(1));
        row->SetActive(true);
        if (UIAnimTween* motion = row->GetComponent<UIAnimTween>()) {
            motion->timeDelay = timeDelayUX;
            motion->ShowUI(place);
        }
    }
}

void UISelectMap::ResetMapUI() {
    if (ListItem.empty()) return;
    // Every row from the data, both ways: a course unlocked while the menu stayed loaded (a
    // map mission's reward) looks owned at once.
    for (int map = 0; map < kMapCount; ++map) {
        ShowOwned(map, IsOwned(map));
        ShowPicture(map);
        if (map <= kLastMissionMap) Show(Row(map), "Mission", true);
    }
    // The loop above turned on the notices of rows 0 to 6, so this step only takes away those of
    // completed missions. Without a mission controller they all stay.
    if (MissionMapController* missions = MissionMapController::Instance())
        for (const MissionMap& mission : missions->ListMissionMap())
            if (mission.IsComplete) Show(Row(mission.mapNum), "Mission", false);
}

bool UISelectMap::TryBuyItem(int price) {
    PlayerData* data = Player();
    if (!data) return false;
    // Having exactly the price is enough: 500 coins buy a course costing 500.
    if (data->coin < price) {
        if (GameManager* gm = GameManager::Instance()) gm->OpenUIShop();
        return false;
    }
    UIMainMenu* menu = UIMainMenu::Instance();
    if (!menu) return false;
    // SetCoin takes a change, not a new balance, hence the minus sign. The menu is checked first,
    // so a false result means nothing was charged here.
    menu->SetCoin(-price);
    return true;
}

void UISelectMap::SelectSelected(int map) {
    // The old marker goes off before the new one comes on; the other way round, choosing the same
    // row twice would leave it unmarked.
    if (GameObject* old = selectedOb.Get()) old->SetActive(false);
    selectedOb = Child(Row(map), "Content/SelectedBtn");
    if (GameObject* marker = selectedOb.Get()) marker->SetActive(true);
}

void UISelectMap::ClickMap(int map) {
    TD_ASSERT(map >= 0 && map < kMapCount && "a built-in course's row");
    ButtonSound();
    // Bookkeeping and the built-in course flag are settled before StartCourse hands over to the
    // menu.
    if (IsOwned(map)) {
        if (PlayerData* data = Player()) data->UpdateListMapPlayer(map);
        if (GameManager* gm = GameManager::Instance()) gm->isPlayEditor = false;
        SelectSelected(map);
        StartCourse(map);
        LogPlayingLevel(map);
        return;
    }
    UIPopup* popup = UIPopup::Instance();
    if (!popup) return;
    popup->Popup(Maps()[size_t(map)].name);
    Ref<UISelectMap> self(this);
    // The popup is shared, so both handlers are replaced for each question; otherwise yes could
    // still buy the map asked about before.
    if (Button* yes = popup->yesBtn.Get())
        yes->onClick = [self, map] {
            if (self) self->BuyMap(map);
        };
    if (Button* no = popup->noBtn.Get())
        no->onClick = [] {
            if (UIPopup* p = UIPopup::Instance()) p->TurnOffQuestionOb();
        };
}

void UISelectMap::BuyMap(int map) {
    TD_ASSERT(map >= 0 && map < kMapCount && "a built-in course's row");
    // A second tap on yes while the question closes must not charge again.
    MapInfo* record = Record(map);
    if (record && !IsOwned(map)) {
        // Unlocked before the coins go: the coin gateway saves, and that save must hold the
        // course, or a stop between the two saves would keep the coins spent and the course
        // locked.
        record->IsUnlock = true;
        // The record is used again after this call, so nothing reached through the payment may
        // append to the player's map list.
        if (TryBuyItem(Maps()[size_t(map)].price)) {
            UnlockMapData(map);
            SaveGame();
        } else {
            // Not paid, for lack of coins or of a main menu: the early unlock is taken back.
            record->IsUnlock = false;
        }
    }
    if (UIPopup* popup = UIPopup::Instance()) popup->TurnOffQuestionOb();
}

void UISelectMap::UnlockMapData(int map) {
    if (PlayerData* data = Player()) data->UnlockMapData(map);
    ShowOwned(map, IsOwned(map));
}

void UISelectMap::AdsFuncBtn(int mapNum) {
    TD_ASSERT(mapNum >= 0 && mapNum < kMapCount && "a built-in course's row");
    // The reward callback carries no map number, so ShowReward reads the course from here.
    mapAdsclick = mapNum;
    ShowRewarded(mapNum);
}

void UISelectMap::ShowRewarded(int) {
    BrenvoBridge* bridge = BrenvoBridge::instance.Get();
    if (!bridge) return;  // no video to be had: nothing happens
    // Set before the request: if the reward were reported during the call itself, ShowReward would
    // otherwise ignore it and the flag would stay set afterwards.
    rewardPending_ = true;
    Ref<UISelectMap> self(this);
    const bool shown = bridge->ShowRewarded(
        [self] {
            if (self) self->ShowReward();
        },
        [self] {
            if (self) self->rewardPending_ = false;
        });
    // No video came up, so the request is closed and a stray reward call cannot start a course.
    if (!shown) rewardPending_ = false;
}

void UISelectMap::ShowReward() {
    // One video buys one play: an answer that comes twice starts the course once.
    if (!rewardPending_ || mapAdsclick < 0 || mapAdsclick >= kMapCount) return;
    rewardPending_ = false;
    // The course stays locked and is not counted as played; it is a built-in course all the
    // same, so a custom map played before must not take its score or withhold its coins.
    if (GameManager* gm = GameManager::Instance()) gm->isPlayEditor = false;
    StartCourse(mapAdsclick);
    LogPlayingLevel(mapAdsclick);
    if (PlayerData* data = Player())
        data->AchievementInfo.NumberOfWatchVideo = SaturatingAdd(data->AchievementInfo.NumberOfWatchVideo, 1);
}

void UISelectMap::MissionBtn(int map) {
    // Maps 7 and up have no mission notice, so a call for them does nothing.
    if (map < 0 || map > kLastMissionMap) return;
    UIPopup* popup = UIPopup::Instance();
    if (!popup) return;
    // The mission's content is requested before the panel is shown.
    popup->GetContentMission(map);
    popup->ShowMissionContent(true);
}

} // namespace td
