/*
 * Keeps typed numbers in one in-memory map that mirrors a JSON file. Lookups and changes first go
 * through EnsureLoaded, which reads and checks the file once and sets a damaged one aside. Changes
 * touch only the map and mark it dirty; nothing reaches the disk until Save turns the map into
 * text and replaces the file. Reload drops the map, so the next lookup or change reads the file
 * again.
 */
#include "engine/io/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileIO.h"
#include "engine/io/JsonLimits.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

#include <map>
#include <nlohmann/json.hpp>
#include <variant>

namespace td {

namespace {

using Value = std::variant<int, float>;

// A failed write leaves both dirty and failed set: the changes still wait in memory, but Save
// skips them until a change clears failed.
struct Store {
    bool loaded = false;
    bool dirty = false;
    bool failed = false;  // the last write failed: the next change tries again, not every frame
    std::map<std::string, Value> values;
};

Store& S() {
    static Store s;
    return s;
}

constexpr const char* kTag = "prefs";
constexpr size_t kMaxPrefsBytes = size_t(1) << 20;  // a few dozen numbers need a few hundred bytes
// Half a unit in the last place above FLT_MAX: from here on a double rounds to infinity.
constexpr double kFloatRoundsToInfinity = double(FLT_MAX) + 0x1p103;

std::string PrefsPath() { return DataFolder::File("prefs.json"); }

// The file holds {"int": {key: n}, "float": {key: x}} so a value keeps its type. False when the
// text is not such an object at all; a single value of the wrong type or out of range is left
// out and named in `problems`.
bool Parse(const std::string& text, std::map<std::string, Value>& out, std::vector<std::string>& problems) {
    if (!JsonNestingWithin(text)) return false;
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // line tests.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    if (auto ints = j.find("int"); ints != j.end()) {
        if (!ints->is_object()) return false;
        for (auto it = ints->begin(); it != ints->end(); ++it) {
            // Unsigned numbers are compared as unsigned: 18446744073709551615 read as int64_t
            // would turn into -1 and pass the range check.
            bool inRange = it->is_number_integer() &&
                           (it->is_number_unsigned() ? it->get<uint64_t>() <= uint64_t(INT_MAX)
                                                     : it->get<int64_t>() >= INT_MIN && it->get<int64_t>() <= INT_MAX);
            if (inRange) out[it.key()] = it->get<int>();
            else problems.push_back("int." + it.key() + " is not a 32-bit integer");
        }
    }
    // Read second, so a key with a sound value in both sections ends up as the float.
    if (auto floats = j.find("float"); floats != j.end()) {
        if (!floats->is_object()) return false;
        for (auto it = floats->begin(); it != floats->end(); ++it) {
            double d = it->is_number() ? it->get<double>() : NAN;
            // Values just past FLT_MAX are clamped, not refused: 3.4028235e38 is slightly above it
            // and is stored as FLT_MAX, while 1e39 is reported as a problem.
            if (std::isfinite(d) && std::fabs(d) < kFloatRoundsToInfinity)
                out[it.key()] = std::fabs(d) <= double(FLT_MAX) ? float(d) : d > 0 ? FLT_MAX : -FLT_MAX;
            else problems.push_back("float." + it.key() + " is not a finite float");
        }
    }
    return true;
}

std::string Text(const std::map<std::string, Value>& values) {
    // Both start as objects because a default json value is null: an empty section would then be
    // written as null, which Parse refuses.
    nlohmann::json ints = nlohmann::json::object(), floats = nlohmann::json::object();
    for (auto& [key, v] : values) {
        if (const int* i = std::get_if<int>(&v)) ints[key] = *i;
        else floats[key] = std::get<float>(v);
    }
    nlohmann::json j = {{"int", ints}, {"float", floats}};
    return j.dump(2) + "\n";
}

void EnsureLoaded() {
    Store& s = S();
    if (s.loaded) return;
    // Set before the read, so a file that fails to load is handled and logged once, not at every
    // lookup.
    s.loaded = true;
    s.values.clear();
    std::string path = PrefsPath();
    std::string text;
    ReadResult read = ReadFileBounded(path, text, kMaxPrefsBytes);
    if (read.status == ReadStatus::NotFound) return;
    if (read.status == ReadStatus::Unreachable) {
        Log::Error(kTag, "preferences file " + path + " cannot be reached (" + read.reason +
                             "); starting with empty preferences");
        return;
    }
    // Parse may fill part of the map before it returns false, so it works on a local one and the
    // store takes over only an accepted result.
    std::map<std::string, Value> values;
    std::vector<std::string> problems;
    if (read.ok() && Parse(text, values, problems)) {
        s.values = std::move(values);
        if (problems.empty()) return;
        // Keep the damaged file, then store what was sound in its place.
        std::string aside = CopyAside(path, text, "corrupt");
        std::string list;
        for (const std::string& p : problems) list += (list.empty() ? "" : "; ") + p;
        Log::Error(kTag, "preferences file " + path + " is damaged (" + list + "); kept as " + aside +
                             ", the other preferences are kept");
        // The next Save replaces the damaged file, so loading asks for that write only when a copy
        // was made.
        if (!aside.empty()) s.dirty = true;
        return;
    }
    // Reached when the text is not the expected object, or when the path holds something that
    // could not be read as a bounded regular file.
    std::string aside = MoveAside(path, "corrupt");
    Log::Error(kTag, "preferences file " + path + " is damaged" + (read.ok() ? "" : " (it is " + read.reason + ")") +
                         "; moved to " + aside + ", starting with empty preferences");
}

void Set(const std::string& key, Value v) {
    EnsureLoaded();
    Store& s = S();
    auto it = s.values.find(key);
    // Variants compare type as well as value: setting 1.0f over the int 1 is a change, setting 1
    // again is not and causes no write.
    if (it != s.values.end() && it->second == v) return;
    s.values[key] = v;
    s.dirty = true;
    s.failed = false;
}

} // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    EnsureLoaded();
    auto it = S().values.find(key);
    if (it == S().values.end()) return defaultValue;
    // No conversion between types: a key stored as a float yields the default here, though HasKey
    // reports it.
    if (const int* i = std::get_if<int>(&it->second)) return *i;
    return defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    EnsureLoaded();
    auto it = S().values.find(key);
    if (it == S().values.end()) return defaultValue;
    if (const float* f = std::get_if<float>(&it->second)) return *f;
    return defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    // The file could not hold it (JSON has no infinity or NaN).
    if (!std::isfinite(value)) {
        Log::Warn(kTag, "not a finite number for " + key + "; the preference keeps its value");
        return;
    }
    Set(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    EnsureLoaded();
    return S().values.count(key) != 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    EnsureLoaded();
    if (!S().values.erase(key)) return;
    S().dirty = true;
    S().failed = false;
}

void PlayerPrefs::DeleteAll() {
    EnsureLoaded();
    if (S().values.empty()) return;
    S().dirty = true;
    S().failed = false;
    S().values.clear();
}

void PlayerPrefs::Save() {
    Store& s = S();
    // A store that was never loaded has nothing to write, and writing its empty map would wipe the
    // file.
    if (!s.loaded || !s.dirty || s.failed) return;
    if (WriteFileAtomic(PrefsPath(), Text(s.values))) {
        s.dirty = false;
        return;
    }
    s.failed = true;
    Log::Error(kTag, "could not write the preferences; trying again at the next change");
}

// Changes not yet saved are lost; call Save first to keep them.
void PlayerPrefs::Reload() {
    S().loaded = false;
    S().dirty = false;
    S().failed = false;
    S().values.clear();
}

} // namespace td
