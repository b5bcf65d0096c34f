#pragma once
// FileRemoteConfig: remote configuration read from a JSON file in the data folder, an object
// of key → text or number: {"game_time_show_ad": 120, "crosspromotion_url_game": "https://..."}.
// [X] the built-in defaults for every key the file does not set
// [X] a missing file: the defaults, quietly; a damaged one (not JSON, not an object, too big):
//     logged and ignored as a whole
// [X] a value that is neither text nor a finite number is logged and left at its default
// [ ] read once per Fetch; changes to the file while the game runs are seen at the next start
#include "game/services/RemoteConfigService.h"

#include <map>
#include <set>
#include <string>

namespace td {

class FileRemoteConfig : public IRemoteConfigService {
public:
    /// The file's name in the data folder.
    static constexpr const char* kFileName = "remote_config.json";
    /// Bytes the file may hold.
    static constexpr size_t kMaxBytes = 64 * 1024;

    explicit FileRemoteConfig(std::string path);

    void Fetch(std::function<void()> onFetched) override;
    std::optional<std::string> GetValue(const std::string& key) const override;
    bool IsFetched(const std::string& key) const override { return fetched_.count(key) > 0; }

private:
    void Read();
    std::string path_;
    std::map<std::string, std::string> values_;
    std::set<std::string> fetched_;  ///< keys the file set
};

} // namespace td
