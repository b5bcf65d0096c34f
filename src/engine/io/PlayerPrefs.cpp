#include "engine/io/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileIO.h"

#include <map>
#include <nlohmann/json.hpp>
#include <variant>

namespace td {

namespace {

using Value = std::variant<int, float>;

struct Store {
    bool loaded = false;
    bool dirty = false;
    std::map<std::string, Value> values;
};

Store& S() {
    static Store s;
    return s;
}

std::string PrefsPath() { return DataFolder::File("prefs.json"); }

// The file holds {"int": {key: n}, "float": {key: x}} so a value keeps its type.
bool Parse(const std::string& text, std::map<std::string, Value>& out) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    if (auto ints = j.find("int"); ints != j.end()) {
        if (!ints->is_object()) return false;
        for (auto it = ints->begin(); it != ints->end(); ++it) {
            if (!it->is_number_integer()) return false;
            out[it.key()] = it->get<int>();
        }
    }
    if (auto floats = j.find("float"); floats != j.end()) {
        if (!floats->is_object()) return false;
        for (auto it = floats->begin(); it != floats->end(); ++it) {
            if (!it->is_number()) return false;
            out[it.key()] = it->get<float>();
        }
    }
    return true;
}

void EnsureLoaded() {
    Store& s = S();
    if (s.loaded) return;
    s.loaded = true;
    s.values.clear();
    std::string path = PrefsPath();
    if (!FileExists(path)) return;
    std::string text;
    std::map<std::string, Value> values;
    bool ok = ReadFile(path, text);
    try {
        ok = ok && Parse(text, values);
    } catch (const std::exception&) {
        ok = false;
    }
    if (ok) {
        s.values = std::move(values);
        return;
    }
    std::string aside = MoveAside(path, "corrupt");
    Log::Error("prefs", "preferences file " + path + " is damaged; moved to " + aside +
                            ", starting with empty preferences");
}

void Set(const std::string& key, Value v) {
    EnsureLoaded();
    Store& s = S();
    auto it = s.values.find(key);
    if (it != s.values.end() && it->second == v) return;
    s.values[key] = v;
    s.dirty = true;
}

} // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    EnsureLoaded();
    auto it = S().values.find(key);
    if (it == S().values.end()) return defaultValue;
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
void PlayerPrefs::SetFloat(const std::string& key, float value) { Set(key, value); }

bool PlayerPrefs::HasKey(const std::string& key) {
    EnsureLoaded();
    return S().values.count(key) != 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    EnsureLoaded();
    if (S().values.erase(key)) S().dirty = true;
}

void PlayerPrefs::DeleteAll() {
    EnsureLoaded();
    if (!S().values.empty()) S().dirty = true;
    S().values.clear();
}

void PlayerPrefs::Save() {
    Store& s = S();
    if (!s.loaded || !s.dirty) return;
    nlohmann::json ints = nlohmann::json::object(), floats = nlohmann::json::object();
    for (auto& [key, v] : s.values) {
        if (const int* i = std::get_if<int>(&v)) ints[key] = *i;
        else floats[key] = std::get<float>(v);
    }
    nlohmann::json j = {{"int", ints}, {"float", floats}};
    if (WriteFileAtomic(PrefsPath(), j.dump(2) + "\n")) s.dirty = false;
}

void PlayerPrefs::Reload() {
    S().loaded = false;
    S().dirty = false;
    S().values.clear();
}

} // namespace td
