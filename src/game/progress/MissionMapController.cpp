/*
 * Runs one mission per map for the first seven maps, stored in the player's list and found by map
 * number. Progress arrives through SetCurrent and the record's dismountTime; CheckMission tests
 * it, marks the mission complete and leaves the reward owed in rewardDue_ until GetReward settles
 * it. Map numbers count from 0 while the texts count from 1, so the reward "Unlock map 2" is
 * UnlockMapData(1).
 */
#include "game/progress/MissionMapController.h"

#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIPopup.h"

#include <algorithm>
#include <utility>

namespace td {

// Fills the list only when it is empty, so a returning player's progress is not overwritten.
void MissionMapController::Start() {
    auto& list = ListMissionMap();
    if (list.empty()) list = CreateMission();
}

// The texts here are not what is tested or paid: thresholds are written out in ConditionHolds and
// rewards in GetReward. A change to one has to be carried to the others by hand.
std::vector<MissionMap> MissionMapController::CreateMission() {
    return {
        {0, "Complete dismount 1 time", "Unlock map 2 + Boxing", 0, 0, 0, false},
        {1, "Reach 5000 scores", "Unlock map 3 + TNT", 0, 5000, 0, false},
        {2, "Set props and Complete dismount 1 time", "Unlock map 4 + C4", 0, 1, 0, false},
        {3, "Use kit and Complete dismount 1 time", "Unlock map 5 + Scooter", 0, 1, 0, false},
        {4, "Drive vehicle and Complete dismount 1 time", "Unlock map 6", 0, 1, 0, false},
        {5, "Complete dismount 3 time", "Unlock map 7", 0, 0, 0, false},
        {6, "Do 10 flips", "50000 coins", 0, 10, 0, false},
    };
}

std::vector<MissionMap>& MissionMapController::ListMissionMap() {
    static std::vector<MissionMap> none;
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        none.clear();
        return none;
    }
    return gm->playerData.ListMissionMap;
}

MissionMap* MissionMapController::GetMission(int mapNum) {
    auto& list = ListMissionMap();
    auto it = std::find_if(list.begin(), list.end(), [&](const MissionMap& m) { return m.mapNum == mapNum; });
    return it == list.end() ? nullptr : &*it;
}

// Replaces the value instead of adding to it, so a caller that counts must pass the new total. It
// does not test the mission; CheckMission has to be called for that.
void MissionMapController::SetCurrent(int mapNum, int value) {
    if (MissionMap* mission = GetMission(mapNum)) mission->current = value;
}

// Map 2 needs both parts: `current` at 1 with no dismount fails. Maps 3 and 4 use `current` as a
// flag that must be exactly 1, while maps 1 and 6 accept anything from their threshold up, 5000
// and 10.
bool MissionMapController::ConditionHolds(const MissionMap& m) {
    switch (m.mapNum) {
        case 0: return m.dismountTime >= 1;
        case 1: return m.current >= 5000;
        case 2: return m.current >= 1 && m.dismountTime >= 1;
        case 3:
        case 4: return m.current == 1 && m.dismountTime >= 1;
        case 5: return m.dismountTime >= 3;
        case 6: return m.current >= 10;
        default: return false;
    }
}

void MissionMapController::CheckMission(int mapNum) {
    MissionMap* mission = GetMission(mapNum);
    if (!mission || mission->IsComplete || !ConditionHolds(*mission)) return;
    // Completion and the debt are recorded before the popup is called, because the popup may call
    // GetReward itself. The call at the end then finds nothing due.
    mission->IsComplete = true;
    rewardDue_ = mapNum;
    // The completed panel grants the reward of the map being played; whatever it leaves
    // unpaid (no popup in the scene, another map number) is paid here, so it is paid once.
    if (UIPopup* popup = UIPopup::Instance()) popup->GetContentMissionComplete(mapNum);
    GetReward(mapNum);
}

// After mission 1 completes, rewardDue_ is 1: the first GetReward(1) resets it to -1 and unlocks,
// and a second one returns at the test below. A call for another map leaves the debt standing.
void MissionMapController::GetReward(int mapNum) {
    if (rewardDue_ != mapNum) return;
    rewardDue_ = -1;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    PlayerData& data = gm->playerData;
    Log::Info("progress", "map mission " + std::to_string(mapNum) + " rewarded");
    // Missions 0 to 5 open the map after their own, mapNum + 1; the last mission has no map to
    // open and pays coins.
    switch (mapNum) {
        case 0:
            data.UnlockMapData(1);
            data.UnlockCharacterData(CharacterType::StickBoxer);
            break;
        case 1:
            data.UnlockMapData(2);
            data.UnlockTrapData(TrapType::TNT);
            break;
        case 2:
            data.UnlockMapData(3);
            data.UnlockKitData(KitType::C4);
            break;
        case 3:
            data.UnlockMapData(4);
            data.UnlockVehicleData(VehicleType::Scoocter);
            break;
        case 4: data.UnlockMapData(5); break;
        case 5: data.UnlockMapData(6); break;
        case 6:
            if (UIMainMenu* menu = UIMainMenu::Instance()) menu->SetCoin(kCoinReward);
            break;
        default: break;
    }
}

} // namespace td
