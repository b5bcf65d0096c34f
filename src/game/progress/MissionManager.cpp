/*
 * Draws daily missions from a constant catalogue into the player's list and marks them completed
 * from the day's counters. Start fills the list before it checks, since a check walks only the
 * missions already picked. The kind of a mission is its key: the list gets at most one of a kind,
 * and each counter is looked up by kind. Completion lights a badge on the main menu and refreshes
 * the missions screen if it is shown.
 */
#include "game/progress/MissionManager.h"

#include "engine/core/Random.h"
#include "game/core/GameManager.h"
#include "game/progress/UIMission.h"
#include "game/ui/UIMainMenu.h"

#include <algorithm>

namespace td {

namespace {

// Must match the levels used in kCatalogue. If a level without rows were drawn, PickMissions would
// find no further match and stop filling the list.
constexpr int kLevels = 3;

// Holds plain values and a literal title so that the table can be constexpr; Catalogue turns the
// rows into MissionInfo objects.
struct Entry {
    int level;
    missionName kind;
    const char* title;
    int target;
    int reward;  // coins
};

// Keep the rows grouped by kind, with all three levels present in each group. PickMissions goes
// through them once and relies on finding the drawn level in the next group.
constexpr Entry kCatalogue[] = {
    {1, missionName::CoinEarn, "Earn 5000 coin", 5000, 1000},
    {2, missionName::CoinEarn, "Earn 10000 coin", 10000, 2000},
    {3, missionName::CoinEarn, "Earn 25000 coin", 25000, 3000},
    {1, missionName::OnlineTime, "Online 10 minutes", 10, 1000},
    {2, missionName::OnlineTime, "Online 15 minutes", 15, 2000},
    {3, missionName::OnlineTime, "Online 20 minutes", 20, 3000},
    {1, missionName::DismoutingTime, "Dismount 3 times", 3, 1000},
    {2, missionName::DismoutingTime, "Dismount 5 times", 5, 2000},
    {3, missionName::DismoutingTime, "Dismount 10 times", 10, 3000},
    {1, missionName::UseKitTime, "Use kit 3 times", 3, 1000},
    {2, missionName::UseKitTime, "Use kit 5 times", 5, 2000},
    {3, missionName::UseKitTime, "Use kit 10 times", 10, 3000},
    {1, missionName::FlipTime, "Do 5 flips", 5, 1000},
    {2, missionName::FlipTime, "Do 10 flips", 10, 2000},
    {3, missionName::FlipTime, "Do 20 flips", 20, 3000},
    {1, missionName::BreakBoneTime, "Break 5 bones", 5, 1000},
    {2, missionName::BreakBoneTime, "Break 10 bones", 10, 2000},
    {3, missionName::BreakBoneTime, "Break 20 bones", 20, 3000},
};

// The order the progress check goes through the kinds.
constexpr missionName kCheckOrder[] = {missionName::CoinEarn,   missionName::BreakBoneTime, missionName::DismoutingTime,
                                       missionName::FlipTime,   missionName::UseKitTime,    missionName::OnlineTime};

// The upper bound of Range is exclusive, so this yields 1, 2 or 3.
int DrawLevel() { return Random::Range(1, kLevels + 1); }

void ShowBadge(bool show) {
    UIMainMenu* menu = UIMainMenu::Instance();
    if (GameObject* badge = menu ? menu->NoticeMission.Get() : nullptr) badge->SetActive(show);
}

} // namespace

void MissionManager::Start() {
    Init();
    UpdateDictMission();
}

// Without a game manager the callers share one static list, emptied on each such call, so missions
// picked into it do not last.
std::vector<MissionInfo>& MissionManager::listCurrentMission() {
    static std::vector<MissionInfo> none;
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        none.clear();
        return none;
    }
    return gm->playerData.ListMission;
}

void MissionManager::Init() { Init(listCurrentMission()); }

// The catalogue is rebuilt on each call, but `list` is only topped up: one that already holds five
// missions comes out unchanged, with its progress and claims.
void MissionManager::Init(std::vector<MissionInfo>& list) {
    listMission = Catalogue();
    PickMissions(listMission, list);
}

std::vector<MissionInfo> MissionManager::Catalogue() {
    std::vector<MissionInfo> list;
    // Missions start with progress 0 and both flags off.
    for (const Entry& e : kCatalogue) list.emplace_back(e.level, e.kind, 0, e.target, e.reward, e.title, false, false);
    return list;
}

// One pass, with a new level drawn after each pick. From an empty list, drawing 2 and then 3 takes
// "Earn 10000 coin", passes over "Earn 25000 coin" because that kind is now taken, and goes on to
// "Online 20 minutes".
void MissionManager::PickMissions(const std::vector<MissionInfo>& catalogue, std::vector<MissionInfo>& current) {
    int level = DrawLevel();
    for (const MissionInfo& entry : catalogue) {
        if (entry.level != level) continue;
        // Compares kinds only, so a mission already in the list blocks its kind at the other
        // levels too.
        bool taken = std::any_of(current.begin(), current.end(),
                                 [&](const MissionInfo& m) { return m.missionName == entry.missionName; });
        if (taken) continue;
        if (int(current.size()) < kMissionsPerDay) {
            current.push_back(entry);
            level = DrawLevel();
        }
    }
}

void MissionManager::UpdateDictMission() {
    // CheckMission can only switch the badge on, so it is cleared before the kinds are checked.
    ShowBadge(false);
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    for (missionName kind : kCheckOrder) CheckMission(kind, gm->playerData.GetCurrentValueDailyMisson(kind));
    if (UIMission* screen = UIMission::Shown()) screen->Refresh();
}

void MissionManager::CheckMission(missionName kind, int value) {
    for (MissionInfo& mission : listCurrentMission()) {
        if (mission.missionName != kind) continue;
        if (!mission.IsCompleted && value >= mission.target) {
            // Progress is stored here just at the moment of completion; for display,
            // UIMission::CreatItem copies the counter itself.
            mission.current = value;
            mission.IsCompleted = true;
        }
        // Kept outside the completion test, so a mission completed in an earlier check lights the
        // badge again after UpdateDictMission has hidden it.
        if (mission.IsCompleted && !mission.IsEarned) ShowBadge(true);
    }
}

} // namespace td
