#pragma once
// AssetsFolder: where the game's data files (assets/) are found at run time.
// [X] TUMBLEDOWN_ASSETS_DIR, when set
// [X] the source tree's assets/ folder (development builds)
// [X] an installed copy next to the program: <exe>/../share/tumbledown/assets or <exe>/assets
#include <string>

namespace td {

class AssetsFolder {
public:
    /// The assets folder without a trailing slash ("assets" if none of the places exists).
    static std::string Path();
    /// Path() + "/" + relative.
    static std::string File(const std::string& relative);
};

} // namespace td
