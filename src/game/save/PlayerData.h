#pragma once
// PlayerData: everything the game remembers about the player between starts. The game manager
// owns the one instance; managers work on its lists in place. Fields are in save-file order.
#include "game/save/ItemData.h"
#include "game/save/MapEditor.h"
#include "game/save/ProgressData.h"

#include <vector>

namespace td {

class PlayerData {
public:
    td::DailyLoginData DailyLoginData;
    std::vector<CharacterData> ListCharacter;
    std::vector<KitData> ListKit;
    std::vector<TrapData> ListTrap;
    std::vector<VehicleData> listVehicle;
    std::vector<Score> ListHighScore;  ///< one entry per built-in map played
    td::AchievementInfo AchievementInfo;
    std::vector<Achievement> ListAchievement;
    std::vector<MissionInfo> ListMission;  ///< today's daily missions, at most 5
    std::vector<MapInfo> ListMap;
    int coin = 0;
    int TotalMissionComplete = 0;  ///< missions claimed since the last ten-mission reward
    DailyMission dailyMission;
    std::vector<MissionMap> ListMissionMap;
    int DailyLogin = 0;  ///< login-calendar day to claim next, 1 to 7; 8 once day 7 is claimed
    std::vector<MapEditor> ListMapEditor;  ///< the custom maps
    std::vector<int> ListMapPlayed;  ///< distinct built-in maps started

    PlayerData() { Link(); }
    PlayerData(const PlayerData& other) : PlayerData() { *this = other; }
    PlayerData(PlayerData&& other) noexcept : PlayerData() { *this = std::move(other); }
    PlayerData& operator=(const PlayerData&) = default;
    PlayerData& operator=(PlayerData&&) noexcept = default;
    bool operator==(const PlayerData&) const = default;

    /// Adds `amount` (signed) to the coins; gains also count as today's earnings.
    void UpdateCoin(int amount);
    /// Remembers that built-in map `mapNum` was started.
    void UpdateListMapPlayer(int mapNum);
    int GetListMapPlayer() const { return int(ListMapPlayed.size()); }

    void UnlockMapData(int map);
    void UnlockCharacterData(CharacterType type);
    void UnlockTrapData(TrapType type);
    void UnlockKitData(KitType type);
    void UnlockVehicleData(VehicleType type);
    /// `type` if the player owns it, else StickUgly (which every player owns).
    CharacterType SelectCharacter(CharacterType type) const;

    /// Best score of a custom map (while one is played) or of a built-in map; 0 if none.
    int GetBestScore(int mapNum) const;
    /// Records a finished run's score (custom map while one is played, else built-in map).
    void UpdateScore(int mapNum, int newScore);

    /// +1 claimed mission, up to 10.
    void UpdateTotalMission();
    /// Today's counter of a daily-mission kind; 0 for NumberOfComplete.
    int GetCurrentValueDailyMisson(missionName kind) const;
    /// Empties today's missions.
    void ResetDailyMission() { ListMission.clear(); }

    /// The objects of custom map `stt`; empty when there is no such map.
    std::vector<MapEditor::ObjectPos> GetMapEditor(int stt) const;
    /// The custom map `stt`, or null.
    MapEditor* FindMapEditor(int stt);
    const MapEditor* FindMapEditor(int stt) const;
    void RemoveMapEditor(int mapstt);
    /// Replaces custom map `stt` in place or appends it, then saves the game.
    void AddMapEditor(int stt, const std::string& mapName, int bestScore, std::vector<MapEditor::ObjectPos> listOb);

private:
    void Link() {
        dailyMission.owner.Set(this);
        AchievementInfo.daily.Set(&dailyMission);
    }
};

} // namespace td
