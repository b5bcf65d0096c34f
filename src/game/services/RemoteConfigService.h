#pragma once
// RemoteConfigService: values the game reads from outside, by key, as text.
#include <functional>
#include <optional>
#include <string>

namespace td {

class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;
    /// Fetches the values; `onFetched` runs on the main thread once they can be read.
    virtual void Fetch(std::function<void()> onFetched) = 0;
    /// The value of `key` as text, or none when neither the fetch nor the defaults hold it.
    virtual std::optional<std::string> GetValue(const std::string& key) const = 0;
    /// True when `key` came from the fetch rather than from the built-in defaults.
    virtual bool IsFetched(const std::string& key) const = 0;
};

} // namespace td
