#pragma once
// AchievementManager: the ladder of forty-five lifetime goals, nine chains of five steps on the
// counters of AchievementInfo. Only one step of a chain is visible at a time; claiming it shows
// the next. The records are the player's, so progress is saved with the player.
#include "game/core/MonoSingleton.h"
#include "game/save/ProgressData.h"

#include <string>
#include <vector>

namespace td {

class AchievementManager : public MonoSingleton<AchievementManager> {
public:
    static constexpr int kCount = 45;
    static constexpr int kStepsPerChain = 5;

    /// One step of the ladder as the screen shows it.
    struct Step {
        int stt;              ///< 1 to 45
        const char* icon;     ///< MainMenuAsset slot
        const char* title;    ///< shown on the screen
        const char* name;     ///< stored in the record
        int target;
        int reward;           ///< coins
        int AchievementInfo::*counter;
    };
    /// Step `stt` (1 to 45) of the ladder.
    static const Step& StepOf(int stt);

    /// Adds missing records, then checks them.
    void Start() override;
    /// Adds every step the player's list lacks.
    void Init();
    /// Appends step `stt` unless the list has it; existing records are never changed.
    void AddToListQuest(int stt, const std::string& name, int target, int reward, bool IsActive);
    /// Hides the achievements badge, then checks every step against its counter.
    void CheckAchievement();
    /// Marks step `stt` completed once `current` reaches its target; lights the badge while it
    /// is completed and unclaimed.
    void UpdateAchievementComplete(int stt, int current);
    /// Claims step `stt`: pays it and, unless it ends its chain, makes the next step visible.
    /// False (nothing changes) when it is not completed or already claimed.
    bool ClaimAchievement(int stt);

    /// The player's record of step `stt`, or null.
    Achievement* Find(int stt);
    /// The value of step `stt`'s counter.
    static int CounterOf(int stt, const AchievementInfo& info);
    /// The player's achievements (empty without a game manager).
    std::vector<Achievement>& ListAchievement();
};

} // namespace td
