/*
 * Builds the scrolling list of achievement rows and handles their claim buttons. On enable it
 * creates or updates a row for each recorded step, hidden ones included, then plays the entrance
 * motion over the visible ones. Rows are kept by stt in dictAchievement and reused, while ListItem
 * is rebuilt on each enable and feeds both the motion and the list height. AchievementManager
 * decides whether a claim counts; the screen then swaps the rows itself and is refreshed again by
 * later progress checks.
 */
#include "game/progress/UIAchievement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/progress/AchievementManager.h"
#include "game/ui/RowParts.h"
#include "game/save/MainMenuAsset.h"

#include <algorithm>

namespace td {

namespace {

using namespace row_parts;

// The screen on show, for the progress check to refresh.
Ref<UIAchievement> gShown;

} // namespace

// The template is hidden rather than destroyed, because CreatItem still needs its prefab path and
// its box for new rows.
void UIAchievement::Awake() {
    if (GameObject* tmpl = Child(Content.Get(), "ItemTemplate")) tmpl->SetActive(false);
}

// ListItem must be emptied before Init fills it and filled before the entrance plays. The screen
// registers itself last, so Shown does not offer it for a refresh while its rows are being built.
void UIAchievement::OnEnable() {
    ListItem.clear();
    Init();
    PlayEntrance();
    ResetScrollViewPos();
    gShown = Ref<UIAchievement>(this);
}

void UIAchievement::OnDisable() {
    // Clears the registration only if it is this screen's own, so another instance enabled in the
    // meantime stays registered.
    if (gShown.Get() == this) gShown = Ref<UIAchievement>();
}

UIAchievement* UIAchievement::Shown() { return gShown.Get(); }

void UIAchievement::Refresh() {
    GameManager* gm = GameManager::Instance();
    AchievementManager* manager = AchievementManager::Instance();
    if (!gm || !manager) return;
    for (int stt = 1; stt <= AchievementManager::kCount; ++stt) {
        const Achievement* a = manager->Find(stt);
        // CreatItem would hide a claimed row, and with it the fifth step's "Completed" row, so
        // claimed steps are passed over.
        if (!a || a->IsSearched) continue;
        const AchievementManager::Step& step = AchievementManager::StepOf(stt);
        CreatItem(stt, Icon(step.icon), step.title, AchievementManager::CounterOf(stt, gm->playerData.AchievementInfo),
                  step.target, step.reward, true);
    }
}

// The height is the top offset plus one spacing per listed row: with the default xPos and
// startPos, nine rows give 112 + 9 * 188 = 1804.
void UIAchievement::Init() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // The check is delayed, so the rows below show the flags as they stand now. When the check has
    // run, it updates them through Refresh.
    gm->CheckMissionAndAchievement();
    // Later steps get their rows now, although hidden, so that ClaimBtn has the next one ready to
    // show.
    for (int stt = 1; stt <= AchievementManager::kCount; ++stt) {
        const AchievementManager::Step& step = AchievementManager::StepOf(stt);
        CreatItem(stt, Icon(step.icon), step.title, AchievementManager::CounterOf(stt, gm->playerData.AchievementInfo),
                  step.target, step.reward, true);
    }
    // The list is as tall as its visible rows, so it scrolls to the last one.
    if (RectTransform* rt = Content ? Content->GetComponent<RectTransform>() : nullptr)
        rt->SetSizeWithCurrentAnchors(Axis::Vertical, -xPos.y - startPos * float(ListItem.size()));
}

// Creates the row on first use and updates it afterwards. The unnamed last parameter has no
// effect: visibility comes from the player's record.
void UIAchievement::CreatItem(int stt, const Picture& icon, const std::string& title, int current, int target,
                              int reward, bool) {
    AchievementManager* manager = AchievementManager::Instance();
    Achievement* a = manager ? manager->Find(stt) : nullptr;
    if (!a) return;
    GameObject* row = dictAchievement[stt].Get();
    if (!row) {
        GameObject* tmpl = Child(Content.Get(), "ItemTemplate");
        if (!tmpl) {
            Log::Error("progress", "UIAchievement has no row template");
            return;
        }
        row = Instantiate(tmpl->prefabPath(), &Content->transform());
        if (!row) return;
        TakeTemplateBox(row, tmpl);
        dictAchievement[stt] = row;
        // The handler is attached once, when the row is made. It holds a Ref and tests it, so a
        // click after the screen is gone does nothing.
        OnClick(row, "Reward", [self = Ref<UIAchievement>(this), stt] {
            if (self) self->ClaimBtn(stt);
        });
    }
    // Refresh passes the same rows through here again; without this test they would be listed
    // twice. Rows claimed since the last enable remain listed and count towards the cap.
    const bool listed = std::any_of(ListItem.begin(), ListItem.end(), [&](const Ref<GameObject>& r) { return r.Get() == row; });
    if (a->IsActive && !a->IsSearched && !listed && ListItem.size() < kMaxAnimatedRows) ListItem.emplace_back(row);
    SetIcon(row, icon);
    SetLabel(row, "titleTxt", title);
    // The counter is not cut off at the target, so seven dismounts against a target of five read
    // "7/5".
    SetLabel(row, "targetImg/targetTxt", std::to_string(current) + "/" + std::to_string(target));
    SetLabel(row, "coinTxt", std::to_string(reward));
    Show(row, "coinTxt", true);
    SetFill(row, "targetImg", current, target);
    // The cover goes on with an empty label and comes off only for a claimable step. Setting it
    // each time also wipes the "Completed" text a reused row may carry.
    Show(row, "Lock", true);
    SetLabel(row, "Lock/Text", "");
    if (a->IsCompleted && !a->IsSearched) Show(row, "Lock", false);
    row->SetActive(a->IsActive && !a->IsSearched);
}

void UIAchievement::ClaimBtn(int stt) {
    AchievementManager* manager = AchievementManager::Instance();
    if (!manager) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->UiButtonSound();
    GameObject* row = dictAchievement[stt].Get();
    // The rows are touched only after the manager has accepted the claim, so a refused one leaves
    // the screen as it was.
    if (!manager->ClaimAchievement(stt)) return;
    // Claiming step 3 hides its row and shows row 4; step 5 gives a remainder of 0 and takes the
    // "Completed" branch.
    if (stt % AchievementManager::kStepsPerChain != 0) {
        // The next step takes the claimed step's place in the list.
        GameObject* next = dictAchievement[stt + 1].Get();
        if (row) row->SetActive(false);
        if (next) {
            // The next row was hidden when the entrance list was built, so it was not placed with
            // the others and takes the claimed row's position.
            if (row)
                if (RectTransform* from = row->GetComponent<RectTransform>())
                    if (RectTransform* to = next->GetComponent<RectTransform>()) to->SetAnchoredPosition(from->anchoredPosition());
            next->SetActive(true);
        }
    } else if (row) {
        Show(row, "Lock", true);
        SetLabel(row, "Lock/Text", "Completed");
        Show(row, "coinTxt", false);
    }
}

void UIAchievement::ResetScrollViewPos() {
    if (RectTransform* rt = Content ? Content->GetComponent<RectTransform>() : nullptr) rt->SetAnchoredPosition(Vec2(0));
}

// Works on ListItem as Init left it, so calling it earlier would move nothing.
void UIAchievement::PlayEntrance() {
    PlayRowEntrance(ListItem, xPos, startPos, timeDelayUX);
}

} // namespace td
