#pragma once
// ScratchDataFolder: a fresh temporary data folder for scripted runs (--play, the demo run),
// so that a script never changes the player's own save. Removed with everything in it when the
// object goes.
#include <string>

namespace td {

class ScratchDataFolder {
public:
    ScratchDataFolder() = default;
    ~ScratchDataFolder();
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

    /// Makes the folder under the system's temporary folder; false with `error` set on failure.
    bool Create(std::string& error);
    /// The folder, or empty before a successful Create.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

/// True when the player named a data folder: --data-dir (`dataDir`) or TUMBLEDOWN_DATA_DIR.
bool DataFolderNamed(const std::string& dataDir);

} // namespace td
