#pragma once
// DataFolder: where the game keeps what it remembers between starts.
// [X] --data-dir DIR (set by the app), else TUMBLEDOWN_DATA_DIR, else $XDG_DATA_HOME/tumbledown,
//     else ~/.local/share/tumbledown
// [X] created on demand
#include <string>

namespace td {

class DataFolder {
public:
    /// The folder, without a trailing slash; created when first asked for.
    static const std::string& Path();
    /// Overrides the folder (the app's --data-dir). An empty path returns to the default.
    static void Set(const std::string& path);
    /// Path() + "/" + name.
    static std::string File(const std::string& name);
};

} // namespace td
