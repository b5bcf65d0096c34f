#include "game/save/SaveSystem.h"

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileIO.h"
#include "engine/io/JsonLimits.h"
#include "game/save/PlayerDataJson.h"

namespace td {

namespace {

constexpr const char* kTag = "save";
constexpr size_t kMaxSaveBytes = size_t(64) << 20;  // a thousand full custom maps fit ten times

std::string Summary(const std::vector<std::string>& problems) {
    std::string text;
    for (size_t i = 0; i < problems.size(); ++i) {
        if (i == 3) {
            text += "; and " + std::to_string(problems.size() - 3) + " more";
            break;
        }
        if (i) text += "; ";
        text += problems[i];
    }
    return text;
}

// Keeps the damaged file for the player (or support) and says where it went.
void SetAside(const std::string& path, const std::string& reason) {
    std::string aside = MoveAside(path, "corrupt");
    if (aside.empty())
        Log::Error(kTag, "save file " + path + " is damaged (" + reason + ") and could not be moved aside");
    else
        Log::Error(kTag, "save file " + path + " is damaged (" + reason + "); kept as " + aside);
    Log::Warn(kTag, "starting with new player data");
}

// The text as JSON, or null when it is too deeply nested or not JSON at all (`why` says which).
bool Parse(const std::string& text, nlohmann::ordered_json& out, std::string& why) {
    if (!JsonNestingWithin(text)) {
        why = "it is nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    out = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!out.is_discarded()) return true;
    why = text.empty() ? "it is empty" : "it is not valid JSON";
    return false;
}

} // namespace

std::string SaveSystem::SavePath() { return DataFolder::File("save/playerDM"); }

bool SaveSystem::SavePlayer(const PlayerData& playerData) {
    std::string path = SavePath();
    MakeDirs(DataFolder::File("save"));
    if (WriteFileAtomic(path, PlayerDataToText(playerData))) return true;
    Log::Error(kTag, "could not write the save file " + path + "; the previous save is kept");
    return false;
}

PlayerData SaveSystem::LoadPlayer() {
    std::string path = SavePath();
    RemoveStaleTemporaries(path);
    std::string text;
    ReadResult read = ReadFileBounded(path, text, kMaxSaveBytes);
    switch (read.status) {
    case ReadStatus::Ok: break;
    case ReadStatus::NotFound:
        // A first start has no save yet: nothing is wrong.
        Log::Info(kTag, "Save file not found in " + path);
        return PlayerData();
    case ReadStatus::Unreachable:
        // Nothing is moved or written: whatever is there may be fine once it can be reached.
        Log::Error(kTag, "save file " + path + " cannot be reached (" + read.reason + ")");
        Log::Warn(kTag, "starting with new player data");
        return PlayerData();
    case ReadStatus::NotRegular:
    case ReadStatus::TooLarge: SetAside(path, "it is " + read.reason); return PlayerData();
    case ReadStatus::Failed: SetAside(path, "it cannot be read: " + read.reason); return PlayerData();
    }
    nlohmann::ordered_json json;
    std::string why;
    if (!Parse(text, json, why)) {
        SetAside(path, why);
        return PlayerData();
    }
    PlayerData data;
    std::vector<std::string> problems;
    if (!PlayerDataFromJson(json, data, problems)) {
        SetAside(path, Summary(problems));
        return PlayerData();
    }
    if (problems.empty()) return data;
    // The damaged fields are back at their defaults; the rest is the player's. A copy of the
    // original goes aside first, then what was recovered replaces it in one rename: at every
    // moment the old file or the new one is the save, and the damaged bytes are never lost.
    std::string aside = CopyAside(path, text, "corrupt");
    if (aside.empty()) {
        Log::Error(kTag, "save file " + path + " is damaged (" + Summary(problems) +
                             ") and could not be copied aside; it is left as it is");
        return data;
    }
    Log::Error(kTag, "save file " + path + " is damaged (" + Summary(problems) + "); kept as " + aside);
    Log::Warn(kTag, "damaged values were reset; everything else was kept");
    SavePlayer(data);
    return data;
}

PlayerData SaveSystem::LoadEditorMap(const std::string& text) {
    nlohmann::ordered_json json;
    PlayerData data;
    std::vector<std::string> problems;
    std::string why;
    if (!Parse(text, json, why)) {
        Log::Error(kTag, "the built-in custom maps are damaged: " + why);
        return data;
    }
    if (!PlayerDataFromJson(json, data, problems) || !problems.empty())
        Log::Error(kTag, "the built-in custom maps have damaged records: " + Summary(problems));
    return data;
}

} // namespace td
