#pragma once
// PlayerPrefs: a small key-value store of integers and floats, kept in "prefs.json" in the data
// folder.
// [X] int and float values by key, has-key, delete-key
// [X] loaded on first use; changes written atomically by Save() (the frame loop calls it at the
//     end of every frame that changed something, and the app at quit)
// [X] a damaged file is moved aside with a log line; play goes on with empty preferences
// [X] a value of the wrong type or out of range is left out alone: the file is copied aside and
//     the other values kept; nothing non-finite is stored
// [X] a failed write is logged once and tried again at the next change, not every frame
// [ ] no strings: nothing in the game stores text here
#include <string>

namespace td {

class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// Writes the store if it changed since the last write.
    static void Save();
    /// Forgets what is in memory so the next use reads the file again (a restart, for tests).
    static void Reload();
};

} // namespace td
