#pragma once
// UIDailyReward: the login calendar. Seven day rows copied from a template show what each day
// of the current pass pays; the player claims the day that is due, or twice its coins after a
// rewarded video (item days cannot be doubled). The rows are built once, the first time the
// panel is shown in a program start; the daily-login check opens it once per new day.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

#include <map>

namespace td {

class GameObject;
struct LadderDay;

class UIDailyReward : public Component {
public:
    /// One day of the calendar as built: its number and the coins it pays (0 on item days).
    struct Daily {
        int stt = 0;
        int award = 0;
    };

    Ref<GameObject> ContentTable;  ///< holds the seven day rows
    /// The row template: "avatarImg", "nameTxt", "priceTxt", "NameAwardTxt", "collect",
    /// "collected". Rows copied from it are named "Day 1" to "Day 7".
    Ref<GameObject> ItemTemplate;
    std::map<int, Daily> dictDaily;  ///< day number -> what it pays
    Ref<GameObject> ClaimBtn;        ///< the plain claim
    Ref<GameObject> ClaimBtnAds;     ///< the doubled claim, after a rewarded video

    /// Where the plain claim button moves when it is the only one (anchored, canvas units).
    static constexpr Vec2 kLoneClaimPos{0, 15};

    void Start() override;
    void OnEnable() override;

    /// Claims the day's reward.
    void ClampBtn();
    /// Claims twice the day's coins once a rewarded video has been watched to its end.
    void Clampx2Btn();

    /// Builds the calendar: the rows, their markers and the claim buttons.
    void Init();
    void CreateRewardItem();
    /// The row of `day`, showing `look`.
    void CreateItem(int day, const LadderDay& look);
    void AddDictDaily(int stt, int award);
    /// An item day of the first two passes has only the plain claim.
    void UpdateClaimBtn();
    /// Pays the due day (coins times `xTime`, or its item), advances the calendar and saves.
    void GetAward(int xTime);
    /// After a claim: the calendar closes.
    void ShowReward();

    /// The stored pass, "CountDayLogin" (0 when missing).
    static int Pass();

private:
    // One claim per showing of the panel: a second tap, or a tap while a video plays, would
    // otherwise pay the next day's reward today.
    enum class ClaimState {
        Open,          // the due day can be claimed
        WaitingVideo,  // a doubled claim waits for its video
        Claimed,       // this showing has paid; the panel is closing
    };
    ClaimState state_ = ClaimState::Open;
    bool built_ = false;
};

} // namespace td
