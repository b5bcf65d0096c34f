#pragma once
// The save format of PlayerData: a JSON object whose keys are the field names in declaration
// order, every field written, and every key has always been written. Reading keeps every value
// that can still be read and reports the rest: a missing key (read from a key that differs in
// one byte when there is one), a value of the wrong type or out of range (only that field keeps
// its default), a list item that cannot be told apart from the others (dropped; a custom map is
// renumbered instead). Unknown keys are skipped.
#include "game/save/PlayerData.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace td {

nlohmann::ordered_json PlayerDataToJson(const PlayerData& data);
/// The indented text of the save file.
std::string PlayerDataToText(const PlayerData& data);

/// Reads `json` into `out`. Each problem found (a missing key, a wrongly typed value, a list
/// that is not an array, a dropped item) is appended to `problems` as "where: what".
/// False, with `out` untouched, when `json` is not an object at all.
bool PlayerDataFromJson(const nlohmann::ordered_json& json, PlayerData& out, std::vector<std::string>& problems);

} // namespace td
