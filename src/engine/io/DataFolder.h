#pragma once
// DataFolder: where the game keeps what it remembers between starts.
// [X] --data-dir DIR (set by the app), else TUMBLEDOWN_DATA_DIR, else $XDG_DATA_HOME/tumbledown,
//     else ~/.local/share/tumbledown
// [X] created on demand
// [X] a check made once at start: the folder can be created, is a folder, can be written, and its
//     path leaves room for the longest file name kept in it
#include <string>

namespace td {

class DataFolder {
public:
    /// The folder, without a trailing slash; created when first asked for.
    static const std::string& Path();
    /// Overrides the folder (the app's --data-dir). An empty path returns to the default.
    static void Set(const std::string& path);
    /// True when `path` can serve as the data folder (it is created if missing); otherwise false
    /// with `error` saying why ("is not a folder", "cannot be written: Permission denied", ...).
    static bool Check(const std::string& path, std::string& error);
    /// Path() + "/" + name.
    static std::string File(const std::string& name);
};

} // namespace td
