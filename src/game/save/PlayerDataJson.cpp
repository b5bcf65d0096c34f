#include "game/save/PlayerDataJson.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <concepts>
#include <cstring>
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

// The largest value of each enumeration kept in the save; values beyond it (or below 0) are
// damage, not items of a later version: the game has never written them.
template <class E> constexpr int kEnumMax = 0;
template <> constexpr int kEnumMax<CharacterType> = int(CharacterType::Ironman);
template <> constexpr int kEnumMax<VehicleType> = int(VehicleType::Wheelchair);
template <> constexpr int kEnumMax<TrapType> = int(TrapType::RocketTurret);
template <> constexpr int kEnumMax<KitType> = int(KitType::PinWheel);
template <> constexpr int kEnumMax<missionName> = int(missionName::NumberOfComplete);

// Enums are stored as their numbers.
template <class E>
    requires std::is_enum_v<E>
struct Kind<E> {
    static_assert(kEnumMax<E> > 0, "every enumeration in the save names its largest value");
    static constexpr const char* kExpected = "a 32-bit integer";
    static Json Write(E e) { return Json(static_cast<int>(e)); }
    static const char* Read(const Json& v, E& out) {
        int value = 0;
        if (const char* found = Kind<int>::Read(v, value)) return found;
        if (value < 0 || value > kEnumMax<E>) return "a value out of range";
        out = static_cast<E>(value);
        return nullptr;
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

// Half a unit in the last place above FLT_MAX: from here on a double rounds to infinity.
constexpr double kFloatRoundsToInfinity = double(FLT_MAX) + 0x1p103;

template <> struct Kind<float> {
    static constexpr const char* kExpected = "a number";
    // The shortest decimal that reads back to the same float ("0.38", not "0.3799999952316284").
    // Stored as the double nearest that decimal; if that double would not round back to the
    // very same float, the float's exact value is stored instead.
    static Json Write(float f) {
        // JSON has no infinity or NaN (they would be written as null, which no reader takes):
        // the nearest finite value is stored instead.
        if (std::isnan(f)) f = 0.0f;
        else if (std::isinf(f)) f = std::copysign(FLT_MAX, f);
        char buf[32];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
        double shortest = 0;
        if (ec == std::errc() && std::from_chars(buf, end, shortest).ec == std::errc() && float(shortest) == f)
            return Json(shortest);
        return Json(double(f));
    }
    static const char* Read(const Json& v, float& out) {
        if (!v.is_number()) return TypeName(v);
        double d = v.get<double>();
        // Beyond float range it would turn into infinity, which cannot be written back. Just
        // above FLT_MAX (its shortest text reads back a little larger) still rounds to it.
        if (!std::isfinite(d) || std::fabs(d) >= kFloatRoundsToInfinity) return "a number out of float range";
        out = std::fabs(d) <= double(FLT_MAX) ? float(d) : d > 0 ? FLT_MAX : -FLT_MAX;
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
    template <class T> void Optional(const char* key, const T& field) { json_[key] = Value(field); }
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
//
// The writer has always written every key of every record, so a known key missing from a file
// is damage (most often a key name hit by a flipped bit), never an older file. A field added in
// a later version is to be listed with `v.Optional(...)`: its absence then keeps the new-object
// value without a word. Unknown keys are skipped.

struct KeyCollector {
    std::vector<std::string>& out;
    template <class F> void operator()(const char* key, F&) { out.emplace_back(key); }
    template <class F> void Optional(const char* key, F&) { out.emplace_back(key); }
};

// The field names of record `T`, in save-file order.
template <class T> const std::vector<std::string>& FieldNames() {
    static const std::vector<std::string> names = [] {
        using Collect = KeyCollector;
        std::vector<std::string> out;
        Collect c{out};
        T record{};
        Describe(c, record);
        return out;
    }();
    return names;
}

// The field that names a record within its list (a character's type, a custom map's serial
// number). Lookups take the first match, so a second record of the same name, or one whose
// name is unreadable, can never be reached and is dropped.
template <class T> struct Identity {
    static constexpr const char* kKey = nullptr;
    static constexpr bool kRenumber = false;
};
template <class T, auto Field> struct IdentityOf {
    static constexpr bool kRenumber = false;  // a custom map is renumbered rather than dropped
    static int Of(const T& d) { return static_cast<int>(d.*Field); }
    static bool Usable(const T& d) { return Of(d) != 0; }  // type None is no item
};
template <> struct Identity<CharacterData> : IdentityOf<CharacterData, &CharacterData::characterType> {
    static constexpr const char* kKey = "characterType";
};
template <> struct Identity<KitData> : IdentityOf<KitData, &KitData::kitType> {
    static constexpr const char* kKey = "kitType";
    static bool Usable(const KitData&) { return true; }  // "None" is the no-kit row
};
template <> struct Identity<TrapData> : IdentityOf<TrapData, &TrapData::trapType> {
    static constexpr const char* kKey = "trapType";
    static bool Usable(const TrapData&) { return true; }  // "None" is the empty-spot row
};
template <> struct Identity<VehicleData> : IdentityOf<VehicleData, &VehicleData::vehicleType> {
    static constexpr const char* kKey = "vehicleType";
    static bool Usable(const VehicleData&) { return true; }  // "None" is the on-foot row
};
template <> struct Identity<Score> : IdentityOf<Score, &Score::mapNum> {
    static constexpr const char* kKey = "mapNum";
    static bool Usable(const Score&) { return true; }
};
template <> struct Identity<MapInfo> : IdentityOf<MapInfo, &MapInfo::mapNum> {
    static constexpr const char* kKey = "mapNum";
    static bool Usable(const MapInfo&) { return true; }
};
template <> struct Identity<MissionMap> : IdentityOf<MissionMap, &MissionMap::mapNum> {
    static constexpr const char* kKey = "mapNum";
    static bool Usable(const MissionMap&) { return true; }
};
template <> struct Identity<Achievement> : IdentityOf<Achievement, &Achievement::stt> {
    static constexpr const char* kKey = "stt";
    static bool Usable(const Achievement& d) { return d.stt >= 1; }  // numbered from 1
};
template <> struct Identity<MapEditor> : IdentityOf<MapEditor, &MapEditor::stt> {
    static constexpr const char* kKey = "stt";
    static constexpr bool kRenumber = true;  // its objects are the player's work
    static bool Usable(const MapEditor&) { return true; }
};

// The built-in map numbers played are distinct.
template <> struct Identity<int> {
    static constexpr const char* kKey = "map";
    static constexpr bool kRenumber = false;
    static int Of(int d) { return d; }
};

template <class T> bool ReadRecord(const Json& j, const std::string& where, T& out, Problems& problems);
template <Single T> bool ReadItem(const Json& j, const std::string& where, T& out, Problems& problems);
template <class T> bool ReadItem(const Json& j, const std::string& where, T& out, Problems& problems);

// Reads the fields of one record. A field whose value is of the wrong type or out of range is
// reported and keeps its default; every other field of the record is kept. A missing key is
// reported too; when an unknown key of the same length differs from it in one byte only, the
// value is read from there.
class Reader {
public:
    Reader(const Json& object, std::string where, Problems& problems, const std::vector<std::string>& known)
        : object_(object), where_(std::move(where)), problems_(problems), known_(known) {}

    /// True when `key` was missing or damaged and its field kept the default.
    bool Failed(const char* key) const {
        return std::any_of(failed_.begin(), failed_.end(), [&](const char* k) { return std::strcmp(k, key) == 0; });
    }

    template <class F> void Optional(const char* key, F& out) {
        if (object_.contains(key)) (*this)(key, out);
    }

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
        Reader xyz(*v, Join(where_, key), problems_, FieldNames<Vec3>());
        Describe(xyz, out);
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
        std::vector<size_t> renumber;
        list.reserve(v->size());
        for (size_t i = 0; i < v->size(); ++i) {
            T item{};
            std::string at = where + "[" + std::to_string(i) + "]";
            bool named = ReadItem((*v)[i], at, item, problems_);
            if constexpr (Identity<T>::kKey != nullptr) {
                if (named && Listed(list, item)) {
                    named = false;
                    problems_.push_back(at + ": " + Identity<T>::kKey + " " + std::to_string(Identity<T>::Of(item)) +
                                        " is listed already");
                }
                if (!named && Identity<T>::kRenumber && (*v)[i].is_object()) {
                    renumber.push_back(list.size());
                    named = true;
                }
            }
            if (named) list.push_back(std::move(item));
            else problems_.push_back(at + ": dropped");
        }
        if constexpr (Identity<T>::kRenumber) Renumber(list, renumber, where);
        out = std::move(list);
    }

    // A record inside this one.
    template <class R> void operator()(const char* key, R& out) {
        if (const Json* v = Find(key)) ReadRecord(*v, Join(where_, key), out, problems_);
    }

private:
    const Json* Find(const char* key) {
        auto it = object_.find(key);
        if (it != object_.end()) return &*it;
        const Json* moved = FindMisspelt(key);
        if (moved) {
            problems_.push_back(Join(where_, key) + ": missing; read from \"" + misspelt_ + "\"");
            return moved;
        }
        problems_.push_back(Join(where_, key) + ": missing");
        failed_.push_back(key);
        return nullptr;
    }

    // The one unknown key that a single damaged byte would make of `key`.
    const Json* FindMisspelt(const char* key) {
        std::string_view want = key;
        const Json* match = nullptr;
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            const std::string& name = it.key();
            if (name.size() != want.size()) continue;
            size_t diff = 0;
            for (size_t i = 0; i < name.size() && diff < 2; ++i) diff += name[i] != want[i];
            if (diff != 1 || std::find(known_.begin(), known_.end(), name) != known_.end()) continue;
            if (match) return nullptr;  // two candidates: no guessing
            match = &*it;
            misspelt_ = name;
        }
        return match;
    }

    void Damaged(const char* key, const char* expected, const std::string& found) {
        problems_.push_back(Wrong(Join(where_, key), expected, found));
        failed_.push_back(key);
    }

    template <class T> static bool Listed(const std::vector<T>& list, const T& item) {
        int id = Identity<T>::Of(item);
        return std::any_of(list.begin(), list.end(), [&](const T& e) { return Identity<T>::Of(e) == id; });
    }

    // Gives the records at `indices` serial numbers no other record of the list holds.
    template <class T> void Renumber(std::vector<T>& list, const std::vector<size_t>& indices, const std::string& where) {
        for (size_t index : indices) {
            int next = 0;
            for (size_t i = 0; i < list.size(); ++i)
                if (i != index && Identity<T>::Of(list[i]) >= next && Identity<T>::Of(list[i]) < INT_MAX)
                    next = Identity<T>::Of(list[i]) + 1;
            list[index].*(&T::stt) = next;
            problems_.push_back(where + ": a record without a usable " + Identity<T>::kKey + " is now number " +
                                std::to_string(next));
        }
    }

    const Json& object_;
    std::string where_;
    Problems& problems_;
    const std::vector<std::string>& known_;
    std::vector<const char*> failed_;
    std::string misspelt_;
};

// Reads one record field by field. True when the record can be told apart in its list: it is
// an object and its naming field, if it has one, was read and names something.
template <class T>
bool ReadRecord(const Json& j, const std::string& where, T& out, Problems& problems) {
    if (!j.is_object()) {
        problems.push_back(where + ": expected an object, found " + TypeName(j));
        return false;
    }
    Reader r(j, where, problems, FieldNames<T>());
    Describe(r, out);
    if constexpr (Identity<T>::kKey != nullptr) return !r.Failed(Identity<T>::kKey) && Identity<T>::Usable(out);
    return true;
}

template <class T>
bool ReadItem(const Json& j, const std::string& where, T& out, Problems& problems) {
    return ReadRecord(j, where, out, problems);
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
    PlayerData d;
    ReadRecord(json, "", d, problems);
    out = std::move(d);
    return true;
}

} // namespace td
