#pragma once
// SaveSystem: the player's save file, "save/playerDM" in the data folder.
// [X] written atomically (temporary file, flush, rename): a crash never destroys the last save
// [X] a missing file (a first start): an info line "Save file not found in <path>" and a new
//     PlayerData
// [X] a path that cannot be reached is reported as such, and nothing there is touched
// [X] a file that cannot be read or parsed (or is not a regular file, is too large or too deeply
//     nested) is moved aside ("playerDM.corrupt-<date>") with a log line, and play starts from
//     a new PlayerData: old data is never silently overwritten
// [X] a file with missing keys, wrongly typed or out-of-range values keeps every value that can
//     still be read; a copy of the damaged file goes aside, then what was recovered replaces it
//     atomically
#include "game/save/PlayerData.h"

#include <string>

namespace td {

class SaveSystem {
public:
    /// The save file's full path.
    static std::string SavePath();
    /// Writes the player's data. False (logged) when the file could not be written.
    static bool SavePlayer(const PlayerData& playerData);
    /// The saved player data, or a new PlayerData when there is none or it is unreadable.
    static PlayerData LoadPlayer();
    /// Parses a text in the save format (the built-in custom maps); a new PlayerData (logged)
    /// when it is not valid.
    static PlayerData LoadEditorMap(const std::string& text);
};

} // namespace td
