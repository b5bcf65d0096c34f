#pragma once
// UIAchievement: the achievements screen. One row per chain from a row template (icon, title,
// "current/target" with a bar, the coins, a cover, a claim button); claiming a step shows the
// next step of its chain, and the fifth step stays on screen as "Completed" until the screen
// is built again.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "game/save/GameAsset.h"

#include <map>
#include <string>
#include <vector>

namespace td {

class GameObject;

class UIAchievement : public Component {
public:
    /// Rows of the entrance motion at most.
    static constexpr size_t kMaxAnimatedRows = 10;

    Ref<GameObject> Content;  ///< the list; its child "ItemTemplate" is the row template
    std::map<int, Ref<GameObject>> dictAchievement;  ///< stt -> row
    std::vector<Ref<GameObject>> ListItem;           ///< visible rows, for the entrance motion
    float timeDelayUX = 0.2f;   ///< seconds each further row takes longer to arrive
    Vec2 xPos{956.5f, -112};    ///< the first row's place (anchored, list units)
    float startPos = -188;      ///< row spacing (list units)

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The achievements screen while it is shown, or null.
    static UIAchievement* Shown();
    /// Shows the counters and the claimable rows as the last progress check left them, without
    /// the entrance motion and without starting another check. A claimed fifth step keeps its
    /// "Completed" row until the screen is built again.
    void Refresh();

    /// Starts the delayed progress check, then builds the row of every step.
    void Init();
    /// The row of step `stt`; shown only while the step is active and unclaimed.
    void CreatItem(int stt, const Picture& icon, const std::string& title, int current, int target, int reward,
                   bool isActive);
    /// A row's "Reward" button.
    void ClaimBtn(int stt);
    /// Scrolls the list back to its top.
    void ResetScrollViewPos();

private:
    void PlayEntrance();
};

} // namespace td
