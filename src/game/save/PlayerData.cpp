/*
 * Applies the changes that play makes to the player's record: coins, unlocks, scores, daily
 * counters and custom maps. Lifetime counters reach the day's counters, and those reach the player
 * data, through owner links that may be null in a record standing alone. A new day clears the
 * counters first, then the player's mission list, and only then calls the mission manager. Scores
 * go to a custom map or a built-in one depending on the game manager's editor flag. Managers are
 * looked up at each use and skipped when absent.
 */
#include "game/save/PlayerData.h"

#include "engine/core/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/LocalDate.h"
#include "game/core/Saturating.h"
#include "game/editor/BuildMap.h"
#include "game/progress/MissionManager.h"
#include "game/progress/MissionMapController.h"

#include <algorithm>
#include <climits>

namespace td {

namespace {

// Gives a pointer to the first match inside the list itself, or null, so callers can edit the
// entry in place. The pointer must not be kept across an insertion or removal in that list.
template <class List, class Pred>
auto* FirstWhere(List& list, Pred pred) {
    auto it = std::find_if(list.begin(), list.end(), pred);
    return it == list.end() ? nullptr : &*it;
}

// Preference: the local date (year * 10000 + month * 100 + day) of the last daily roll.
constexpr const char* kMissionDateKey = "DailyMissionDate";

// Without a game manager the answer is false, so scores are treated as those of built-in maps.
bool PlayingCustomMap() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->isPlayEditor;
}

// The custom-map builder keeps the current map's best beside its record.
void SetBuilderBest(int best) {
    if (BuildMap* builder = BuildMap::Instance()) builder->bestScore = best;
}

void PlayNewHighScoreSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::Ingame_NewHighScore);
}

} // namespace

// ---- AchievementInfo ------------------------------------------------------------------------

void AchievementInfo::UpdateTotalTimeOnAir(int value) {
    if (value <= 0) return;
    // Integer division counts whole units of 500: 1499 adds 2, 499 adds nothing, and the remainder
    // is not carried to the next call.
    TotalTimeOnAir = SaturatingAdd(TotalTimeOnAir, value / 500);
}

void AchievementInfo::UpdateNumberOfFlip(int value) {
    if (value <= 0) return;
    NumberOfFlip = SaturatingAdd(NumberOfFlip, value / 300);
    // The same whole units of 300 also count for today, so 650 adds 2 to both counters. The link
    // is null when this record is not held by a player's data, and then only the lifetime counter
    // grows.
    if (DailyMission* today = daily.Get()) today->FlipTime = SaturatingAdd(today->FlipTime, value / 300);
}

void AchievementInfo::UpdateNumberOfBreakVehiclePart(int value) {
    if (value <= 0) return;
    NumberOfBreakVehiclePart = SaturatingAdd(NumberOfBreakVehiclePart, value / 500);
}

// ---- DailyMission ---------------------------------------------------------------------------

void DailyMission::UpdateCurrentDay() {
    int today = LocalDate::DayOfMonth();
    int date = LocalDate::Today();
    // The whole date of the last roll lives in the preferences (the save keeps only the day of
    // the month): a clock set back to an earlier date keeps the day's missions, so the same
    // day is never paid twice, and the same day of a later month is a new day.
    int last = PlayerPrefs::GetInt(kMissionDateKey, 0);
    // In the packed date a month weighs 100, more than any day number, and a year outweighs all
    // months, so comparing the plain numbers orders the dates.
    if (last > date) {
        Log::Warn("game", "the clock is behind the daily missions' day; keeping them");
        return;
    }
    // The day of the month must match and the stored date must not be older. With day 5 saved and
    // a stored date one month back, the days match but the date is newer, so the day rolls. A
    // stored 0 means no date is known yet: the day of the month decides alone, and the date is
    // recorded for the next call.
    if (currentDay == today && !(last != 0 && date > last)) {
        if (last == 0) PlayerPrefs::SetInt(kMissionDateKey, date);
        return;
    }
    Log::Info("game", "reset");
    currentDay = today;
    PlayerPrefs::SetInt(kMissionDateKey, date);
    // Written at once: a start after a crash must not roll the same day again.
    PlayerPrefs::Save();
    ResetDailyMission();
}

void DailyMission::ResetDailyMission() {
    Reset();
    // A day record outside any player data has no owner; its counters are cleared and nothing else
    // happens.
    PlayerData* player = owner.Get();
    if (!player) return;
    player->ResetDailyMission();
    if (MissionManager* missions = MissionManager::Instance()) missions->Init(player->ListMission);
}

// Leaves currentDay alone, which UpdateCurrentDay relies on: it sets the new day before the reset.
void DailyMission::Reset() {
    CoinEarn = OnlineTime = DismoutingTime = UseKitTime = FlipTime = BreakBoneTime = 0;
    missionComplete = 0;
}

// Counts whole sixties: 150 adds 2, 59 adds nothing.
void DailyMission::UpdateOnlineTime(int value) { OnlineTime = SaturatingAdd(OnlineTime, value / 60); }

// ---- PlayerData -----------------------------------------------------------------------------

void PlayerData::UpdateCoin(int amount) {
    // Spending passes a negative amount, which lowers the coins but leaves today's earnings as
    // they were.
    if (amount > 0) dailyMission.CoinEarn = SaturatingAdd(dailyMission.CoinEarn, amount);
    coin = SaturatingAdd(coin, amount);
}

void PlayerData::UpdateListMapPlayer(int mapNum) {
    // GetListMapPlayer reports the size of this list, so a repeated number would inflate the count
    // of distinct maps.
    if (std::find(ListMapPlayed.begin(), ListMapPlayed.end(), mapNum) == ListMapPlayed.end())
        ListMapPlayed.push_back(mapNum);
}

// Like the other unlock methods, this only flips the flag on a row that already exists; an
// unlisted item is ignored and no row is added.
void PlayerData::UnlockMapData(int map) {
    if (auto* m = FirstWhere(ListMap, [&](const MapInfo& e) { return e.mapNum == map; })) m->IsUnlock = true;
}

void PlayerData::UnlockCharacterData(CharacterType type) {
    if (auto* c = FirstWhere(ListCharacter, [&](const CharacterData& e) { return e.characterType == type; }))
        c->IsUnlock = true;
}

void PlayerData::UnlockTrapData(TrapType type) {
    if (auto* t = FirstWhere(ListTrap, [&](const TrapData& e) { return e.trapType == type; })) t->IsUnlock = true;
}

void PlayerData::UnlockKitData(KitType type) {
    if (auto* k = FirstWhere(ListKit, [&](const KitData& e) { return e.kitType == type; })) k->IsUnlock = true;
}

void PlayerData::UnlockVehicleData(VehicleType type) {
    if (auto* v = FirstWhere(listVehicle, [&](const VehicleData& e) { return e.vehicleType == type; }))
        v->IsUnlock = true;
}

CharacterType PlayerData::SelectCharacter(CharacterType type) const {
    bool owned = std::any_of(ListCharacter.begin(), ListCharacter.end(),
                             [&](const CharacterData& c) { return c.characterType == type && c.IsUnlock; });
    // A listed but locked character also falls back. The fallback is returned without consulting
    // the list, so even an empty list yields a character.
    return owned ? type : CharacterType::StickUgly;
}

int PlayerData::GetBestScore(int mapNum) const {
    if (PlayingCustomMap()) {
        // While a custom map is played, mapNum is matched against the serial number stt, not a
        // built-in map number.
        const MapEditor* map = FindMapEditor(mapNum);
        return map ? map->bestScore : 0;
    }
    auto it = std::find_if(ListHighScore.begin(), ListHighScore.end(),
                           [&](const Score& s) { return s.mapNum == mapNum; });
    return it == ListHighScore.end() ? 0 : it->bestScore;
}

void PlayerData::UpdateScore(int mapNum, int newScore) {
    if (PlayingCustomMap()) {
        MapEditor* map = FindMapEditor(mapNum);
        if (!map) return;
        // This test and the next run in sequence. With a best of 0, a run of 40 is stored here and
        // the next test then sees 40 and does nothing; a run of 0 fails here and is handled there.
        // The sound thus plays once either way.
        if (map->bestScore < newScore) {
            PlayNewHighScoreSound();
            map->bestScore = newScore;
            SetBuilderBest(newScore);
        }
        // A map never scored before counts its first run as a record, even a run of 0.
        if (map->bestScore == 0) {
            PlayNewHighScoreSound();
            map->bestScore = newScore;
            SetBuilderBest(newScore);
        }
        // Leaving here keeps custom-map scores out of the built-in list, the lifetime best score
        // and map 1's mission.
        return;
    }
    if (Score* best = FirstWhere(ListHighScore, [&](const Score& s) { return s.mapNum == mapNum; })) {
        if (best->bestScore < newScore) {
            PlayNewHighScoreSound();
            best->bestScore = newScore;
        }
    } else {
        // A built-in map's first run creates its entry without the high-score sound.
        ListHighScore.emplace_back(mapNum, newScore);
    }
    // This best spans all built-in maps, so it is compared separately from the map's own entry.
    if (AchievementInfo.BestScore < newScore) AchievementInfo.BestScore = newScore;
    if (mapNum == 1) {
        // Map 1's mission is to reach a score: it tracks the last run, not the best.
        if (auto* mission = FirstWhere(ListMissionMap, [](const MissionMap& m) { return m.mapNum == 1; }))
            mission->current = newScore;
        if (MissionMapController* controller = MissionMapController::Instance()) controller->CheckMission(1);
    }
}

void PlayerData::UpdateTotalMission() {
    // The count stays at 10 until something else lowers it; further claims are not remembered.
    if (TotalMissionComplete < 10) ++TotalMissionComplete;
}

int PlayerData::GetCurrentValueDailyMisson(missionName kind) const {
    switch (kind) {
        case missionName::CoinEarn: return dailyMission.CoinEarn;
        case missionName::OnlineTime: return dailyMission.OnlineTime;
        case missionName::DismoutingTime: return dailyMission.DismoutingTime;
        case missionName::UseKitTime: return dailyMission.UseKitTime;
        case missionName::FlipTime: return dailyMission.FlipTime;
        case missionName::BreakBoneTime: return dailyMission.BreakBoneTime;
        default: return 0;
    }
}

std::vector<MapEditor::ObjectPos> PlayerData::GetMapEditor(int stt) const {
    const MapEditor* map = FindMapEditor(stt);
    // The caller gets a copy, so editing it does not touch the saved map. An unknown number and a
    // map without objects look the same.
    return map ? map->listObject : std::vector<MapEditor::ObjectPos>{};
}

MapEditor* PlayerData::FindMapEditor(int stt) {
    return FirstWhere(ListMapEditor, [&](const MapEditor& m) { return m.stt == stt; });
}

const MapEditor* PlayerData::FindMapEditor(int stt) const {
    // Casting away const is sound only while the other overload merely searches; it must not start
    // changing the record.
    return const_cast<PlayerData*>(this)->FindMapEditor(stt);
}

void PlayerData::RemoveMapEditor(int mapstt) {
    auto it = std::find_if(ListMapEditor.begin(), ListMapEditor.end(),
                           [&](const MapEditor& m) { return m.stt == mapstt; });
    // The remaining maps keep their serial numbers, so gaps may appear and a number must not be
    // used as a list index. Nothing is saved here, unlike in AddMapEditor.
    if (it != ListMapEditor.end()) ListMapEditor.erase(it);
}

void PlayerData::AddMapEditor(int stt, const std::string& mapName, int bestScore,
                              std::vector<MapEditor::ObjectPos> listOb) {
    if (MapEditor* map = FindMapEditor(stt)) {
        map->nameMap = mapName;
        // The given score replaces the old one even when it is lower: a map with 90 saved again
        // with 0 starts over at 0.
        map->bestScore = bestScore;
        map->listObject = std::move(listOb);
    } else {
        ListMapEditor.emplace_back(stt, mapName, bestScore, std::move(listOb));
    }
    // Only the game's own player data goes to the save file.
    if (GameManager* gm = GameManager::Instance(); gm && &gm->playerData == this) gm->SaveGame();
}

} // namespace td
