/*
 * Chooses the data folder, creates it on first use and tests whether a candidate folder is usable.
 * Path resolves once and caches the result; Set drops that cache, so the next Path or File call
 * resolves again. Check works only on the path it is given and neither reads nor changes the
 * cached choice.
 */
#include "engine/io/DataFolder.h"

#include "engine/core/Log.h"
#include "engine/io/FileIO.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace td {

namespace {
// Room the files kept in the folder need after its path ("/save/playerDM.corrupt-2025-01-01-999"
// or a temporary name): one path must stay below PATH_MAX.
constexpr size_t kLongestInnerName = 64;

std::string gOverride;
// Empty means not resolved yet.
std::string gResolved;

std::string DefaultPath() {
    // A variable set to an empty string counts as unset. This one is used as it stands, while the
    // next two get a subfolder added.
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
        // A failure is only logged: the path is still cached and returned, so creation is not
        // tried again until Set is called.
        if (!MakeDirs(gResolved)) Log::Error("io", "cannot create data folder " + gResolved);
    }
    return gResolved;
}

void DataFolder::Set(const std::string& path) {
    gOverride = path;
    // Path returns a reference to this string, so one kept from earlier reads empty until Path
    // runs again.
    gResolved.clear();
}

bool DataFolder::Check(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    // With a PATH_MAX of 4096, a path of 4031 bytes passes and one of 4032 is refused.
    if (path.size() + kLongestInnerName >= PATH_MAX) {
        error = "is too long";
        return false;
    }
    for (const fs::path& part : fs::path(path))
        if (part.string().size() > NAME_MAX) {
            error = "is too long";
            return false;
        }
    std::error_code ec;
    if (fs::exists(path, ec) && !fs::is_directory(path, ec)) {
        error = "is not a folder";
        return false;
    }
    fs::create_directories(path, ec);
    // Asks for the outcome, since create_directories also returns false when the folder already
    // exists.
    if (!fs::is_directory(path, ec)) {
        error = "cannot be created: " + (ec ? ec.message() : std::string("a file is in the way"));
        return false;
    }
    std::string save = path + "/save";
    // A missing save folder is fine; only something else under that name fails.
    if (fs::exists(save, ec) && !fs::is_directory(save, ec)) {
        error = "holds a file named save where the save folder belongs";
        return false;
    }
    // Writing is the only sure test: permissions, read-only mounts and full disks all show here.
    std::string probe = path + "/.write-test-" + std::to_string(::getpid());
    // O_EXCL refuses an existing name, so the probe never overwrites a file.
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, "x", 1) != 1) {
        // The reason is read before close and unlink, which may change errno.
        error = std::string("cannot be written: ") + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        ::unlink(probe.c_str());
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

std::string DataFolder::File(const std::string& name) { return Path() + "/" + name; }

} // namespace td
