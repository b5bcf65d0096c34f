#pragma once
// UISumary: the end-of-run panel. It lists the six score categories counting up, shows and
// credits the run's coins, offers a rewarded video for twice that amount once more, advances
// the played map's mission and counts towards the rating prompt.
#include "engine/core/Routine.h"
#include "game/core/MonoSingleton.h"
#include "game/save/GameAsset.h"

#include <string>

namespace td {

class Text;

class UISumary : public MonoSingleton<UISumary> {
public:
    Ref<GameObject> Content;       ///< container of the category rows
    Ref<GameObject> ItemTemplate;  ///< row template: "icon", "nameScoreTxt", "ScoreTxt"
    Ref<Text> coinEarnTxt;         ///< the run's coins; its parent is the coin row
    Ref<GameObject> fxGameOver;    ///< effect shown with the panel, hidden after 1 s
    Ref<GameObject> WatchAdsBtn;   ///< rewarded video for more coins

    /// Units the score label of a shifted row moves left.
    static constexpr float kShiftLeft = 150.0f;
    /// Seconds the rows and the coins count up.
    static constexpr float kCountSeconds = 2.0f;

    void Awake() override;
    /// Each showing: interstitial request, result music, the summary routine, rating count,
    /// map mission.
    void OnEnable() override;

    /// Fills the panel: the coin row and one row per category.
    void CreateListDamage();
    /// Credits the run's coins (none on a custom map).
    void GetCoinResult();
    /// Rewarded video: on completion credits twice the run's coins and hides the button.
    void GetDoubleCoin();
    /// Advances the mission of the map just played (maps 0 to 6).
    void MissionMap();
    void ShowObjectcoin(bool isShow);
    /// Adds one category row; `changeSizeText` shifts its score label left.
    void CreateDamageScoreItem(const Picture& icon, const std::string& name, int score, bool changeSizeText);

    /// The rows added so far this run, in order.
    int rowCount() const { return rowCount_; }

private:
    Routine SummaryRoutine();
    int rowCount_ = 0;
};

} // namespace td
