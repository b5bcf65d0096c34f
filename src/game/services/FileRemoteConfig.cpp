/*
 * Lays the values of a JSON file over the built-in defaults and answers lookups from the merged
 * map. Fetch reads on the calling thread and runs its callback before returning, whether or not
 * the file was usable. GetValue does not tell a default from a file value; IsFetched does.
 */
#include "game/services/FileRemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/io/FileIO.h"
#include "game/services/RemoteConfigDefaults.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <sstream>

namespace td {

namespace {
// A number as the remote service hands it over: whole numbers without a decimal point.
std::string NumberText(const nlohmann::json& v) {
    if (v.is_number_integer() || v.is_number_unsigned()) return v.dump();
    double d = v.get<double>();
    // 120.0 becomes "120", which a whole-number parser accepts. The size limit keeps the cast
    // within int64_t.
    if (std::trunc(d) == d && std::fabs(d) < 1e15) return std::to_string(int64_t(d));
    std::ostringstream out;
    out << d;
    return out.str();
}
} // namespace

FileRemoteConfig::FileRemoteConfig(std::string path) : path_(std::move(path)), values_(RemoteConfigDefaults()) {}

void FileRemoteConfig::Fetch(std::function<void()> onFetched) {
    Read();
    if (onFetched) onFetched();
}

std::optional<std::string> FileRemoteConfig::GetValue(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void FileRemoteConfig::Read() {
    // Starting over from the defaults lets a key that has left the file fall back on the next
    // Fetch.
    values_ = RemoteConfigDefaults();
    fetched_.clear();
    std::error_code error;
    if (!std::filesystem::exists(path_, error)) return;
    // The size is checked before reading, so an oversized file is never loaded into memory.
    auto size = std::filesystem::file_size(path_, error);
    if (error || size > kMaxBytes) {
        Log::Warn("services", "remote configuration " + path_ + " ignored: " +
                                  (error ? error.message() : "larger than " + std::to_string(kMaxBytes) + " bytes"));
        return;
    }
    std::string text;
    if (!ReadFile(path_, text)) {
        Log::Warn("services", "remote configuration " + path_ + " ignored: it cannot be read");
        return;
    }
    // With exceptions turned off by the last argument, bad text yields a discarded value, tested
    // below.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Warn("services", "remote configuration " + path_ + " ignored: " +
                                  (doc.is_discarded() ? "it is not JSON" : "it is not a JSON object") + "; defaults used");
        return;
    }
    for (auto& [key, value] : doc.items()) {
        if (value.is_string()) values_[key] = value.get<std::string>();
        else if (value.is_number() && std::isfinite(value.get<double>())) values_[key] = NumberText(value);
        else {
            Log::Warn("services", "remote configuration " + path_ + ": \"" + key + "\" is neither text nor a number; ignored");
            continue;
        }
        // Refused values skip this line, so their keys do not count as fetched.
        fetched_.insert(key);
    }
}

} // namespace td
