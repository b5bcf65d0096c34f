/*
 * Makes a uniquely named folder under the system's temporary folder and deletes it with its
 * contents on destruction; a failed Create leaves the path empty, so there is nothing to delete.
 */
#include "app/ScratchDataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace td {

ScratchDataFolder::~ScratchDataFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

bool ScratchDataFolder::Create(std::string& error) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "tumbledown-run-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp replaces the six X characters in place, so it needs a writable, null-terminated
    // copy.
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) {
        error = "cannot create a temporary data folder in " + base.string() + ": " + std::strerror(errno);
        return false;
    }
    path_ = buffer.data();
    return true;
}

bool DataFolderNamed(const std::string& dataDir) {
    if (!dataDir.empty()) return true;
    const char* env = std::getenv("TUMBLEDOWN_DATA_DIR");
    // A variable that is set but empty counts as unset.
    return env && *env;
}

} // namespace td
