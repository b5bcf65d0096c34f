#include "engine/io/DataFolder.h"

#include "engine/core/Log.h"
#include "engine/io/FileIO.h"

#include <cstdlib>

namespace td {

namespace {
std::string gOverride;
std::string gResolved;

std::string DefaultPath() {
    if (const char* env = std::getenv("TUMBLEDOWN_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/tumbledown";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/tumbledown";
    return "./tumbledown-data";
}
} // namespace

const std::string& DataFolder::Path() {
    if (gResolved.empty()) {
        gResolved = gOverride.empty() ? DefaultPath() : gOverride;
        while (gResolved.size() > 1 && gResolved.back() == '/') gResolved.pop_back();
        if (!MakeDirs(gResolved)) Log::Error("io", "cannot create data folder " + gResolved);
    }
    return gResolved;
}

void DataFolder::Set(const std::string& path) {
    gOverride = path;
    gResolved.clear();
}

std::string DataFolder::File(const std::string& name) { return Path() + "/" + name; }

} // namespace td
