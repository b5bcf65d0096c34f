#pragma once
// UIMission: the daily-missions screen. One row per mission of the day from a row template
// (icon, title, "current/target" with a bar, a claim button showing the coins), the bonus row
// for every ten claimed missions, and the offer of new missions for a video once all five are
// claimed. Completion is the manager's; the screen shows the counters and claims.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/GameTypes.h"
#include "game/save/GameAsset.h"

#include <map>
#include <string>
#include <vector>

namespace td {

class GameObject;
class Text;
struct MissionInfo;

class UIMission : public Component {
public:
    /// Claimed missions that pay the bonus.
    static constexpr int kBonusEvery = 10;

    Ref<GameObject> Content;      ///< the list; its child "ItemTemplate" is the row template
    Ref<GameObject> RewardSum;    ///< the bonus row: "Icon", "targetImg"/"TargetTxt", "LockBtn", "ClaimBtn"
    Ref<GameObject> AdsBtn;       ///< new missions for a video; its child "Button" is the button
    Ref<GameObject> popupReward;  ///< the bonus popup; its label is "Table/contentTxt"
    Ref<Text> contentTxt;         ///< found at creation
    std::map<missionName, Ref<GameObject>> dictMission;  ///< kind -> row
    std::vector<Ref<GameObject>> ListItem;  ///< rows of the entrance motion, at most five
    float timeDelayUX = 0.35f;    ///< seconds each further row takes longer to arrive
    Vec2 xPos{671.1665f, -112};   ///< where the first row's place is (anchored, list units)
    float startPos = -188;        ///< row spacing (list units)
    int coinReward = 0;           ///< the drawn bonus, paid by ClaimRewardBtn

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The missions screen while it is shown, or null.
    static UIMission* Shown();
    /// Shows the counters and the claimable rows as the last progress check left them, without
    /// the entrance motion: the check calls it so an open screen need not be reopened.
    void Refresh();

    /// Builds the rows of today's missions, the bonus row, and binds the video offer.
    void Init();
    /// The row of today's mission of `kind`.
    void CreatItem(missionName kind, const Picture& icon);
    /// The bonus row: `current` of `target` claimed missions.
    void CreateItemCountMissionComplete(const Picture& icon, int current, int target);
    /// Claims today's mission of `kind` (its row's "Reward" button).
    void ClaimBtn(missionName kind);
    /// The bonus row's "ClaimBtn": with ten claims, draws the bonus and shows the popup.
    void ClaimBonusBtn();
    /// The bonus popup's button: pays the drawn bonus.
    void ClaimRewardBtn();
    /// AdsBtn's button: a rewarded video, then five new missions.
    void NewMissionsBtn();

    /// The bonus popup's text for `coins`.
    static std::string BonusText(int coins);

private:
    void PlayEntrance();
    void ShowAdsBtn(bool show);
    MissionInfo* Current(missionName kind);
};

} // namespace td
