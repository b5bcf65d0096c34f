#pragma once
// The save format of PlayerData: a JSON object whose keys are the field names in declaration
// order, every field written. Reading is forgiving: a missing key keeps the new-object value,
// an unknown key is skipped, and a record holding a value of the wrong type is reported and
// falls back to its defaults while every other record is kept.
#include "game/save/PlayerData.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace td {

nlohmann::ordered_json PlayerDataToJson(const PlayerData& data);
/// The indented text of the save file.
std::string PlayerDataToText(const PlayerData& data);

/// Reads `json` into `out`. Each problem found (a record with a wrongly typed value, a list
/// that is not an array) is appended to `problems` as "where: what".
/// False, with `out` untouched, when `json` is not an object at all.
bool PlayerDataFromJson(const nlohmann::ordered_json& json, PlayerData& out, std::vector<std::string>& problems);

} // namespace td
