#include "game/save/PlayerDataJson.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <concepts>
#include <type_traits>

namespace td {

using Json = nlohmann::ordered_json;

namespace {

using Problems = std::vector<std::string>;

// ---- Records ---------------------------------------------------------------------------------
//
// Each record of the save names its fields once, in save-file order, to a visitor `v` called as
// v("key", field). The writer and the reader both walk these lists, so a field added here is
// written and read alike. What a field is (number, flag, text, vector, list, record) comes from
// its type.

// `R` is the record `T`, read-only (writing) or not (reading).
template <class R, class T> concept Is = std::same_as<std::remove_const_t<R>, T>;

template <class V> void Describe(V& v, Is<Vec3> auto& d) {
    v("x", d.x);
    v("y", d.y);
    v("z", d.z);
}

template <class V> void Describe(V& v, Is<DailyLoginData> auto& d) {
    v("BikeUnlocked", d.BikeUnlocked);
    v("JeepCarUnlocked", d.JeepCarUnlocked);
    v("ArrowTurretUnlocked", d.ArrowTurretUnlocked);
    v("TNTUnlocked", d.TNTUnlocked);
    v("StickFBIUnlocked", d.StickFBIUnlocked);
    v("StickAthleteUnlocked", d.StickAthleteUnlocked);
}

template <class V> void Describe(V& v, Is<CharacterData> auto& d) {
    v("characterType", d.characterType);
    v("name", d.name);
    v("IsUnlock", d.IsUnlock);
}

template <class V> void Describe(V& v, Is<KitData> auto& d) {
    v("kitType", d.kitType);
    v("name", d.name);
    v("IsUnlock", d.IsUnlock);
}

template <class V> void Describe(V& v, Is<TrapData> auto& d) {
    v("trapType", d.trapType);
    v("name", d.name);
    v("IsUnlock", d.IsUnlock);
}

template <class V> void Describe(V& v, Is<VehicleData> auto& d) {
    v("vehicleType", d.vehicleType);
    v("name", d.name);
    v("IsUnlock", d.IsUnlock);
    v("IsSelected", d.IsSelected);
}

template <class V> void Describe(V& v, Is<Score> auto& d) {
    v("mapNum", d.mapNum);
    v("bestScore", d.bestScore);
}

template <class V> void Describe(V& v, Is<AchievementInfo> auto& d) {
    v("NumberOfDismout", d.NumberOfDismout);
    v("BestScore", d.BestScore);
    v("NumberOfBreakBone", d.NumberOfBreakBone);
    v("NumberOfDismember", d.NumberOfDismember);
    v("TotalTimeOnAir", d.TotalTimeOnAir);
    v("NumberOfFlip", d.NumberOfFlip);
    v("NumberOfBreakVehiclePart", d.NumberOfBreakVehiclePart);
    v("NumberOfWatchVideo", d.NumberOfWatchVideo);
    v("TotalEarnCoin", d.TotalEarnCoin);
}

template <class V> void Describe(V& v, Is<Achievement> auto& d) {
    v("stt", d.stt);
    v("name", d.name);
    v("reward", d.reward);
    v("target", d.target);
    v("IsCompleted", d.IsCompleted);
    v("IsSearched", d.IsSearched);
    v("IsActive", d.IsActive);
}

template <class V> void Describe(V& v, Is<MissionInfo> auto& d) {
    v("level", d.level);
    v("missionName", d.missionName);
    v("title", d.title);
    v("current", d.current);
    v("target", d.target);
    v("reward", d.reward);
    v("IsCompleted", d.IsCompleted);
    v("IsEarned", d.IsEarned);
}

template <class V> void Describe(V& v, Is<MapInfo> auto& d) {
    v("mapNum", d.mapNum);
    v("IsUnlock", d.IsUnlock);
}

template <class V> void Describe(V& v, Is<DailyMission> auto& d) {
    v("CoinEarn", d.CoinEarn);
    v("OnlineTime", d.OnlineTime);
    v("DismoutingTime", d.DismoutingTime);
    v("UseKitTime", d.UseKitTime);
    v("FlipTime", d.FlipTime);
    v("BreakBoneTime", d.BreakBoneTime);
    v("currentDay", d.currentDay);
    v("missionComplete", d.missionComplete);
}

template <class V> void Describe(V& v, Is<MissionMap> auto& d) {
    v("mapNum", d.mapNum);
    v("questTxt", d.questTxt);
    v("rewardTxt", d.rewardTxt);
    v("current", d.current);
    v("target", d.target);
    v("dismountTime", d.dismountTime);
    v("IsComplete", d.IsComplete);
}

template <class V> void Describe(V& v, Is<MapEditor::ObjectPos> auto& d) {
    v("trapName", d.trapName);
    v("pos", d.pos);
    v("rot", d.rot);
    v("scale", d.scale);
    v("CharacterName", d.CharacterName);
    v("changeDirectionRotate", d.changeDirectionRotate);
}

template <class V> void Describe(V& v, Is<MapEditor> auto& d) {
    v("stt", d.stt);
    v("nameMap", d.nameMap);
    v("bestScore", d.bestScore);
    // Each placed object is a record of its own: a damaged one does not cost the whole map.
    v("listObject", d.listObject);
}

// The top level: records, lists of records, and plain numbers that are records of one value.
template <class V> void Describe(V& v, Is<PlayerData> auto& d) {
    v("DailyLoginData", d.DailyLoginData);
    v("ListCharacter", d.ListCharacter);
    v("ListKit", d.ListKit);
    v("ListTrap", d.ListTrap);
    v("listVehicle", d.listVehicle);
    v("ListHighScore", d.ListHighScore);
    v("AchievementInfo", d.AchievementInfo);
    v("ListAchievement", d.ListAchievement);
    v("ListMission", d.ListMission);
    v("ListMap", d.ListMap);
    v("coin", d.coin);
    v("TotalMissionComplete", d.TotalMissionComplete);
    v("dailyMission", d.dailyMission);
    v("ListMissionMap", d.ListMissionMap);
    v("DailyLogin", d.DailyLogin);
    v("ListMapEditor", d.ListMapEditor);
    v("ListMapPlayed", d.ListMapPlayed);
}

// ---- Single values ---------------------------------------------------------------------------

const char* TypeName(const Json& j) { return j.type_name(); }

// How one value is written and read. Read() stores the value and returns null, or returns what
// `v` holds instead, leaving `out` as it was.
template <class T> struct Kind {};

template <> struct Kind<int> {
    static constexpr const char* kExpected = "a 32-bit integer";
    static Json Write(int i) { return Json(i); }
    // A number beyond 32 bits is as wrong as a string: the game's integers are all 32-bit.
    static const char* Read(const Json& v, int& out) {
        if (!v.is_number_integer()) return TypeName(v);
        if (v.is_number_unsigned()) {
            auto u = v.get<uint64_t>();
            if (u > uint64_t(INT_MAX)) return "an integer out of range";
            out = int(u);
            return nullptr;
        }
        auto i = v.get<int64_t>();
        if (i < INT_MIN || i > INT_MAX) return "an integer out of range";
        out = int(i);
        return nullptr;
    }
};

// Enums are stored as their numbers.
template <class E>
    requires std::is_enum_v<E>
struct Kind<E> {
    static constexpr const char* kExpected = Kind<int>::kExpected;
    static Json Write(E e) { return Json(static_cast<int>(e)); }
    static const char* Read(const Json& v, E& out) {
        int value = static_cast<int>(out);
        const char* found = Kind<int>::Read(v, value);
        out = static_cast<E>(value);
        return found;
    }
};

template <> struct Kind<bool> {
    static constexpr const char* kExpected = "true or false";
    static Json Write(bool b) { return Json(b); }
    static const char* Read(const Json& v, bool& out) {
        if (!v.is_boolean()) return TypeName(v);
        out = v.get<bool>();
        return nullptr;
    }
};

template <> struct Kind<std::string> {
    static constexpr const char* kExpected = "a string";
    static Json Write(const std::string& s) { return Json(s); }
    static const char* Read(const Json& v, std::string& out) {
        if (!v.is_string()) return TypeName(v);
        out = v.get<std::string>();
        return nullptr;
    }
};

template <> struct Kind<float> {
    static constexpr const char* kExpected = "a number";
    // The shortest decimal that reads back to the same float ("0.38", not "0.3799999952316284").
    // Stored as the double nearest that decimal; if that double would not round back to the
    // very same float, the float's exact value is stored instead.
    static Json Write(float f) {
        if (!std::isfinite(f)) return Json(double(f));
        char buf[32];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
        double shortest = 0;
        if (ec == std::errc() && std::from_chars(buf, end, shortest).ec == std::errc() && float(shortest) == f)
            return Json(shortest);
        return Json(double(f));
    }
    static const char* Read(const Json& v, float& out) {
        if (!v.is_number()) return TypeName(v);
        out = v.get<float>();
        return nullptr;
    }
};

template <class T> concept Single = requires { Kind<T>::kExpected; };

std::string Join(const std::string& where, const char* key) {
    return where.empty() ? std::string(key) : where + "." + key;
}

std::string Wrong(const std::string& where, const char* expected, const std::string& found) {
    return where + ": expected " + expected + ", found " + found;
}

// ---- Writing ---------------------------------------------------------------------------------

template <Single T> Json Value(const T& value) { return Kind<T>::Write(value); }
template <class T> Json Value(const std::vector<T>& list);
template <class R> Json Value(const R& record);

class Writer {
public:
    template <class T> void operator()(const char* key, const T& field) { json_[key] = Value(field); }
    Json Take() { return std::move(json_); }

private:
    Json json_ = Json::object();
};

template <class T> Json Value(const std::vector<T>& list) {
    Json j = Json::array();
    for (const T& item : list) j.push_back(Value(item));
    return j;
}

// A record (a vector too) is an object of its fields.
template <class R> Json Value(const R& record) {
    Writer w;
    Describe(w, record);
    return w.Take();
}

// ---- Reading ---------------------------------------------------------------------------------

template <class T> void ReadRecord(const Json& j, const std::string& where, T& out, Problems& problems);
template <class T> bool ReadItem(const Json& j, const std::string& where, T& out, Problems& problems);
template <Single T> bool ReadItem(const Json& j, const std::string& where, T& out, Problems& problems);

// Reads the fields of one record. A missing key leaves the field as it is, an unknown key is
// never looked at, and a value of the wrong type is reported and marks the record as damaged.
class Reader {
public:
    Reader(const Json& object, std::string where, Problems& problems)
        : object_(object), where_(std::move(where)), problems_(problems) {}

    bool ok() const { return ok_; }

    template <Single T> void operator()(const char* key, T& out) {
        const Json* v = Find(key);
        if (!v) return;
        if (const char* found = Kind<T>::Read(*v, out)) Damaged(key, Kind<T>::kExpected, found);
    }

    void operator()(const char* key, Vec3& out) {
        const Json* v = Find(key);
        if (!v) return;
        if (!v->is_object()) {
            Damaged(key, "an object with x, y, z", TypeName(*v));
            return;
        }
        Reader xyz(*v, Join(where_, key), problems_);
        Describe(xyz, out);
        if (!xyz.ok()) ok_ = false;
    }

    // Each item is read on its own and never damages the record holding the list; a list that
    // is not an array is reported and emptied.
    template <class T> void operator()(const char* key, std::vector<T>& out) {
        const Json* v = Find(key);
        if (!v) return;
        std::string where = Join(where_, key);
        if (!v->is_array()) {
            problems_.push_back(where + ": expected an array, found " + TypeName(*v));
            out.clear();
            return;
        }
        std::vector<T> list;
        list.reserve(v->size());
        for (size_t i = 0; i < v->size(); ++i) {
            T item{};
            if (ReadItem((*v)[i], where + "[" + std::to_string(i) + "]", item, problems_))
                list.push_back(std::move(item));
        }
        out = std::move(list);
    }

    // A record inside this one: when damaged it alone falls back to its defaults.
    template <class R> void operator()(const char* key, R& out) {
        if (const Json* v = Find(key)) ReadRecord(*v, Join(where_, key), out, problems_);
    }

private:
    const Json* Find(const char* key) const {
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }

    void Damaged(const char* key, const char* expected, const std::string& found) {
        problems_.push_back(Wrong(Join(where_, key), expected, found));
        ok_ = false;
    }

    const Json& object_;
    std::string where_;
    Problems& problems_;
    bool ok_ = true;
};

// Reads one record; a damaged record is replaced by its defaults.
template <class T>
void ReadRecord(const Json& j, const std::string& where, T& out, Problems& problems) {
    if (!j.is_object()) {
        problems.push_back(where + ": expected an object, found " + TypeName(j));
        out = T();
        return;
    }
    Reader r(j, where, problems);
    Describe(r, out);
    if (!r.ok()) out = T();
}

// A record in a list is kept, at its defaults when damaged.
template <class T>
bool ReadItem(const Json& j, const std::string& where, T& out, Problems& problems) {
    ReadRecord(j, where, out, problems);
    return true;
}

// A plain value in a list is dropped when it is of the wrong type.
template <Single T>
bool ReadItem(const Json& j, const std::string& where, T& out, Problems& problems) {
    const char* found = Kind<T>::Read(j, out);
    if (found) problems.push_back(Wrong(where, Kind<T>::kExpected, found));
    return !found;
}

} // namespace

Json PlayerDataToJson(const PlayerData& d) { return Value(d); }

std::string PlayerDataToText(const PlayerData& data) {
    // Map names are typed by the player: a broken UTF-8 sequence is written as U+FFFD rather
    // than failing the whole save.
    return PlayerDataToJson(data).dump(4, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool PlayerDataFromJson(const Json& json, PlayerData& out, Problems& problems) {
    if (!json.is_object()) {
        problems.push_back(std::string("the save is not a JSON object but ") + TypeName(json));
        return false;
    }
    // Read into new player data, whose damage is never checked: a wrongly typed plain number
    // at the top stays at its default, and the records and lists there stand on their own.
    PlayerData d;
    Reader top(json, "", problems);
    Describe(top, d);
    out = std::move(d);
    return true;
}

} // namespace td
