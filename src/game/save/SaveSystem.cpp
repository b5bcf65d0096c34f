#include "game/save/SaveSystem.h"

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileIO.h"
#include "game/save/PlayerDataJson.h"

namespace td {

namespace {

constexpr const char* kTag = "save";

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
    if (!FileExists(path)) {
        Log::Error(kTag, "Save file not found in " + path);
        return PlayerData();
    }
    std::string text;
    if (!ReadFile(path, text)) {
        SetAside(path, "it cannot be read");
        Log::Warn(kTag, "starting with new player data");
        return PlayerData();
    }
    auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        SetAside(path, text.empty() ? "it is empty" : "it is not valid JSON");
        Log::Warn(kTag, "starting with new player data");
        return PlayerData();
    }
    PlayerData data;
    std::vector<std::string> problems;
    if (!PlayerDataFromJson(json, data, problems)) {
        SetAside(path, Summary(problems));
        Log::Warn(kTag, "starting with new player data");
        return PlayerData();
    }
    if (!problems.empty()) {
        // The damaged records are back at their defaults; the rest is the player's. Keep the
        // original aside and store what was recovered, so a crash before the next save
        // cannot cost the player the records that were sound.
        SetAside(path, Summary(problems));
        Log::Warn(kTag, "damaged records were reset; everything else was kept");
        SavePlayer(data);
    }
    return data;
}

PlayerData SaveSystem::LoadEditorMap(const std::string& text) {
    auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    PlayerData data;
    std::vector<std::string> problems;
    if (json.is_discarded()) {
        Log::Error(kTag, "the built-in custom maps are not valid JSON");
        return data;
    }
    if (!PlayerDataFromJson(json, data, problems) || !problems.empty())
        Log::Error(kTag, "the built-in custom maps have damaged records: " + Summary(problems));
    return data;
}

} // namespace td
