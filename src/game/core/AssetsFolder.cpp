/*
 * Searches for the data folder afresh on each call, in a fixed order where the first match wins;
 * File repeats that search for each name.
 */
#include "game/core/AssetsFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace td {

namespace fs = std::filesystem;

namespace {
bool IsFolder(const fs::path& p) {
    std::error_code ec;
    // The error_code overload returns false on failure instead of throwing.
    return fs::is_directory(p, ec);
}
} // namespace

std::string AssetsFolder::Path() {
    // Read each time: tests and tools point it elsewhere after start-up.
    if (const char* env = std::getenv("TUMBLEDOWN_ASSETS_DIR"); env && *env) return env;
#ifdef TD_SOURCE_DIR
    if (fs::path source = fs::path(TD_SOURCE_DIR) / "assets"; IsFolder(source)) return source.string();
#endif
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path dir = exe.parent_path();
        // For a program in /usr/bin the first candidate normalises to
        // /usr/share/tumbledown/assets.
        for (fs::path candidate : {dir / ".." / "share" / "tumbledown" / "assets", dir / "assets"})
            if (IsFolder(candidate)) return candidate.lexically_normal().string();
    }
    return "assets";
}

std::string AssetsFolder::File(const std::string& relative) { return Path() + "/" + relative; }

} // namespace td
