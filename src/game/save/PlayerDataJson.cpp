#include "game/save/PlayerDataJson.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace td {

using Json = nlohmann::ordered_json;

namespace {

// ---- Writing ---------------------------------------------------------------------------------

// The shortest decimal that reads back to the same float ("0.38", not "0.3799999952316284").
// Stored as the double nearest that decimal; if that double would not round back to the very
// same float, the float's exact value is stored instead.
Json FloatValue(float f) {
    if (!std::isfinite(f)) return Json(double(f));
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    double shortest = 0;
    if (ec == std::errc() && std::from_chars(buf, end, shortest).ec == std::errc() && float(shortest) == f)
        return Json(shortest);
    return Json(double(f));
}

Json VectorValue(const Vec3& v) {
    Json j = Json::object();
    j["x"] = FloatValue(v.x);
    j["y"] = FloatValue(v.y);
    j["z"] = FloatValue(v.z);
    return j;
}

template <class E> int EnumValue(E e) { return static_cast<int>(e); }

template <class T, class Fn>
Json ListValue(const std::vector<T>& list, Fn toJson) {
    Json j = Json::array();
    for (const T& item : list) j.push_back(toJson(item));
    return j;
}

Json ToJson(const DailyLoginData& d) {
    Json j = Json::object();
    j["BikeUnlocked"] = d.BikeUnlocked;
    j["JeepCarUnlocked"] = d.JeepCarUnlocked;
    j["ArrowTurretUnlocked"] = d.ArrowTurretUnlocked;
    j["TNTUnlocked"] = d.TNTUnlocked;
    j["StickFBIUnlocked"] = d.StickFBIUnlocked;
    j["StickAthleteUnlocked"] = d.StickAthleteUnlocked;
    return j;
}

Json ToJson(const CharacterData& d) {
    Json j = Json::object();
    j["characterType"] = EnumValue(d.characterType);
    j["name"] = d.name;
    j["IsUnlock"] = d.IsUnlock;
    return j;
}

Json ToJson(const KitData& d) {
    Json j = Json::object();
    j["kitType"] = EnumValue(d.kitType);
    j["name"] = d.name;
    j["IsUnlock"] = d.IsUnlock;
    return j;
}

Json ToJson(const TrapData& d) {
    Json j = Json::object();
    j["trapType"] = EnumValue(d.trapType);
    j["name"] = d.name;
    j["IsUnlock"] = d.IsUnlock;
    return j;
}

Json ToJson(const VehicleData& d) {
    Json j = Json::object();
    j["vehicleType"] = EnumValue(d.vehicleType);
    j["name"] = d.name;
    j["IsUnlock"] = d.IsUnlock;
    j["IsSelected"] = d.IsSelected;
    return j;
}

Json ToJson(const Score& d) {
    Json j = Json::object();
    j["mapNum"] = d.mapNum;
    j["bestScore"] = d.bestScore;
    return j;
}

Json ToJson(const AchievementInfo& d) {
    Json j = Json::object();
    j["NumberOfDismout"] = d.NumberOfDismout;
    j["BestScore"] = d.BestScore;
    j["NumberOfBreakBone"] = d.NumberOfBreakBone;
    j["NumberOfDismember"] = d.NumberOfDismember;
    j["TotalTimeOnAir"] = d.TotalTimeOnAir;
    j["NumberOfFlip"] = d.NumberOfFlip;
    j["NumberOfBreakVehiclePart"] = d.NumberOfBreakVehiclePart;
    j["NumberOfWatchVideo"] = d.NumberOfWatchVideo;
    j["TotalEarnCoin"] = d.TotalEarnCoin;
    return j;
}

Json ToJson(const Achievement& d) {
    Json j = Json::object();
    j["stt"] = d.stt;
    j["name"] = d.name;
    j["reward"] = d.reward;
    j["target"] = d.target;
    j["IsCompleted"] = d.IsCompleted;
    j["IsSearched"] = d.IsSearched;
    j["IsActive"] = d.IsActive;
    return j;
}

Json ToJson(const MissionInfo& d) {
    Json j = Json::object();
    j["level"] = d.level;
    j["missionName"] = EnumValue(d.missionName);
    j["title"] = d.title;
    j["current"] = d.current;
    j["target"] = d.target;
    j["reward"] = d.reward;
    j["IsCompleted"] = d.IsCompleted;
    j["IsEarned"] = d.IsEarned;
    return j;
}

Json ToJson(const MapInfo& d) {
    Json j = Json::object();
    j["mapNum"] = d.mapNum;
    j["IsUnlock"] = d.IsUnlock;
    return j;
}

Json ToJson(const DailyMission& d) {
    Json j = Json::object();
    j["CoinEarn"] = d.CoinEarn;
    j["OnlineTime"] = d.OnlineTime;
    j["DismoutingTime"] = d.DismoutingTime;
    j["UseKitTime"] = d.UseKitTime;
    j["FlipTime"] = d.FlipTime;
    j["BreakBoneTime"] = d.BreakBoneTime;
    j["currentDay"] = d.currentDay;
    j["missionComplete"] = d.missionComplete;
    return j;
}

Json ToJson(const MissionMap& d) {
    Json j = Json::object();
    j["mapNum"] = d.mapNum;
    j["questTxt"] = d.questTxt;
    j["rewardTxt"] = d.rewardTxt;
    j["current"] = d.current;
    j["target"] = d.target;
    j["dismountTime"] = d.dismountTime;
    j["IsComplete"] = d.IsComplete;
    return j;
}

Json ToJson(const MapEditor::ObjectPos& d) {
    Json j = Json::object();
    j["trapName"] = EnumValue(d.trapName);
    j["pos"] = VectorValue(d.pos);
    j["rot"] = VectorValue(d.rot);
    j["scale"] = VectorValue(d.scale);
    j["CharacterName"] = EnumValue(d.CharacterName);
    j["changeDirectionRotate"] = d.changeDirectionRotate;
    return j;
}

Json ToJson(const MapEditor& d) {
    Json j = Json::object();
    j["stt"] = d.stt;
    j["nameMap"] = d.nameMap;
    j["bestScore"] = d.bestScore;
    j["listObject"] = ListValue(d.listObject, [](const auto& o) { return ToJson(o); });
    return j;
}

// ---- Reading ---------------------------------------------------------------------------------

using Problems = std::vector<std::string>;

const char* TypeName(const Json& j) { return j.type_name(); }

std::string Join(const std::string& where, const char* key) {
    return where.empty() ? std::string(key) : where + "." + key;
}

// Null when `v` holds a 32-bit integer (stored in `out`), else what it holds instead. A number
// beyond 32 bits is as wrong as a string: the game's integers are all 32-bit.
const char* ReadInt(const Json& v, int& out) {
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

// Reads the fields of one record. A missing key leaves the field as it is; a value of the
// wrong type is reported and marks the record as damaged.
class Fields {
public:
    Fields(const Json& object, std::string where, Problems& problems)
        : object_(object), where_(std::move(where)), problems_(problems) {}

    bool ok() const { return ok_; }

    void Int(const char* key, int& out) {
        const Json* v = Find(key);
        if (!v) return;
        if (const char* why = ReadInt(*v, out)) Wrong(key, "a 32-bit integer", why);
    }

    template <class E> void Enum(const char* key, E& out) {
        int value = static_cast<int>(out);
        Int(key, value);
        out = static_cast<E>(value);
    }

    void Bool(const char* key, bool& out) {
        const Json* v = Find(key);
        if (!v) return;
        if (v->is_boolean()) out = v->get<bool>();
        else Wrong(key, "true or false", TypeName(*v));
    }

    void String(const char* key, std::string& out) {
        const Json* v = Find(key);
        if (!v) return;
        if (v->is_string()) out = v->get<std::string>();
        else Wrong(key, "a string", TypeName(*v));
    }

    void Vector(const char* key, Vec3& out) {
        const Json* v = Find(key);
        if (!v) return;
        if (!v->is_object()) {
            Wrong(key, "an object with x, y, z", TypeName(*v));
            return;
        }
        Fields xyz(*v, Join(where_, key), problems_);
        xyz.Float("x", out.x);
        xyz.Float("y", out.y);
        xyz.Float("z", out.z);
        if (!xyz.ok()) ok_ = false;
    }

    void Float(const char* key, float& out) {
        const Json* v = Find(key);
        if (!v) return;
        if (v->is_number()) out = v->get<float>();
        else Wrong(key, "a number", TypeName(*v));
    }

    const Json* Find(const char* key) const {
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }
    const std::string& where() const { return where_; }
    Problems& problems() const { return problems_; }

private:
    void Wrong(const char* key, const char* expected, const std::string& found) {
        problems_.push_back(Join(where_, key) + ": expected " + expected + ", found " + found);
        ok_ = false;
    }

    const Json& object_;
    std::string where_;
    Problems& problems_;
    bool ok_ = true;
};

void ReadFields(Fields& f, DailyLoginData& d) {
    f.Bool("BikeUnlocked", d.BikeUnlocked);
    f.Bool("JeepCarUnlocked", d.JeepCarUnlocked);
    f.Bool("ArrowTurretUnlocked", d.ArrowTurretUnlocked);
    f.Bool("TNTUnlocked", d.TNTUnlocked);
    f.Bool("StickFBIUnlocked", d.StickFBIUnlocked);
    f.Bool("StickAthleteUnlocked", d.StickAthleteUnlocked);
}

void ReadFields(Fields& f, CharacterData& d) {
    f.Enum("characterType", d.characterType);
    f.String("name", d.name);
    f.Bool("IsUnlock", d.IsUnlock);
}

void ReadFields(Fields& f, KitData& d) {
    f.Enum("kitType", d.kitType);
    f.String("name", d.name);
    f.Bool("IsUnlock", d.IsUnlock);
}

void ReadFields(Fields& f, TrapData& d) {
    f.Enum("trapType", d.trapType);
    f.String("name", d.name);
    f.Bool("IsUnlock", d.IsUnlock);
}

void ReadFields(Fields& f, VehicleData& d) {
    f.Enum("vehicleType", d.vehicleType);
    f.String("name", d.name);
    f.Bool("IsUnlock", d.IsUnlock);
    f.Bool("IsSelected", d.IsSelected);
}

void ReadFields(Fields& f, Score& d) {
    f.Int("mapNum", d.mapNum);
    f.Int("bestScore", d.bestScore);
}

void ReadFields(Fields& f, AchievementInfo& d) {
    f.Int("NumberOfDismout", d.NumberOfDismout);
    f.Int("BestScore", d.BestScore);
    f.Int("NumberOfBreakBone", d.NumberOfBreakBone);
    f.Int("NumberOfDismember", d.NumberOfDismember);
    f.Int("TotalTimeOnAir", d.TotalTimeOnAir);
    f.Int("NumberOfFlip", d.NumberOfFlip);
    f.Int("NumberOfBreakVehiclePart", d.NumberOfBreakVehiclePart);
    f.Int("NumberOfWatchVideo", d.NumberOfWatchVideo);
    f.Int("TotalEarnCoin", d.TotalEarnCoin);
}

void ReadFields(Fields& f, Achievement& d) {
    f.Int("stt", d.stt);
    f.String("name", d.name);
    f.Int("reward", d.reward);
    f.Int("target", d.target);
    f.Bool("IsCompleted", d.IsCompleted);
    f.Bool("IsSearched", d.IsSearched);
    f.Bool("IsActive", d.IsActive);
}

void ReadFields(Fields& f, MissionInfo& d) {
    f.Int("level", d.level);
    f.Enum("missionName", d.missionName);
    f.String("title", d.title);
    f.Int("current", d.current);
    f.Int("target", d.target);
    f.Int("reward", d.reward);
    f.Bool("IsCompleted", d.IsCompleted);
    f.Bool("IsEarned", d.IsEarned);
}

void ReadFields(Fields& f, MapInfo& d) {
    f.Int("mapNum", d.mapNum);
    f.Bool("IsUnlock", d.IsUnlock);
}

void ReadFields(Fields& f, DailyMission& d) {
    f.Int("CoinEarn", d.CoinEarn);
    f.Int("OnlineTime", d.OnlineTime);
    f.Int("DismoutingTime", d.DismoutingTime);
    f.Int("UseKitTime", d.UseKitTime);
    f.Int("FlipTime", d.FlipTime);
    f.Int("BreakBoneTime", d.BreakBoneTime);
    f.Int("currentDay", d.currentDay);
    f.Int("missionComplete", d.missionComplete);
}

void ReadFields(Fields& f, MissionMap& d) {
    f.Int("mapNum", d.mapNum);
    f.String("questTxt", d.questTxt);
    f.String("rewardTxt", d.rewardTxt);
    f.Int("current", d.current);
    f.Int("target", d.target);
    f.Int("dismountTime", d.dismountTime);
    f.Bool("IsComplete", d.IsComplete);
}

void ReadFields(Fields& f, MapEditor::ObjectPos& d) {
    f.Enum("trapName", d.trapName);
    f.Vector("pos", d.pos);
    f.Vector("rot", d.rot);
    f.Vector("scale", d.scale);
    f.Enum("CharacterName", d.CharacterName);
    f.Bool("changeDirectionRotate", d.changeDirectionRotate);
}

template <class T> void ReadRecord(const Json& j, const std::string& where, T& out, Problems& problems);
template <class T> void ReadList(const Fields& parent, const char* key, std::vector<T>& out, Problems& problems);

void ReadFields(Fields& f, MapEditor& d) {
    f.Int("stt", d.stt);
    f.String("nameMap", d.nameMap);
    f.Int("bestScore", d.bestScore);
    // Each placed object is a record of its own: a damaged one does not cost the whole map.
    ReadList(f, "listObject", d.listObject, f.problems());
}

// Reads one record; a damaged record is replaced by its defaults.
template <class T>
void ReadRecord(const Json& j, const std::string& where, T& out, Problems& problems) {
    if (!j.is_object()) {
        problems.push_back(where + ": expected an object, found " + std::string(TypeName(j)));
        out = T();
        return;
    }
    T record = out;
    Fields f(j, where, problems);
    ReadFields(f, record);
    out = f.ok() ? std::move(record) : T();
}

template <class T>
void ReadList(const Fields& parent, const char* key, std::vector<T>& out, Problems& problems) {
    const Json* v = parent.Find(key);
    if (!v) return;
    std::string where = Join(parent.where(), key);
    if (!v->is_array()) {
        problems.push_back(where + ": expected an array, found " + std::string(TypeName(*v)));
        out.clear();
        return;
    }
    std::vector<T> list;
    list.reserve(v->size());
    for (size_t i = 0; i < v->size(); ++i) {
        T item;
        ReadRecord((*v)[i], where + "[" + std::to_string(i) + "]", item, problems);
        list.push_back(std::move(item));
    }
    out = std::move(list);
}

} // namespace

Json PlayerDataToJson(const PlayerData& d) {
    auto each = [](const auto& item) { return ToJson(item); };
    Json j = Json::object();
    j["DailyLoginData"] = ToJson(d.DailyLoginData);
    j["ListCharacter"] = ListValue(d.ListCharacter, each);
    j["ListKit"] = ListValue(d.ListKit, each);
    j["ListTrap"] = ListValue(d.ListTrap, each);
    j["listVehicle"] = ListValue(d.listVehicle, each);
    j["ListHighScore"] = ListValue(d.ListHighScore, each);
    j["AchievementInfo"] = ToJson(d.AchievementInfo);
    j["ListAchievement"] = ListValue(d.ListAchievement, each);
    j["ListMission"] = ListValue(d.ListMission, each);
    j["ListMap"] = ListValue(d.ListMap, each);
    j["coin"] = d.coin;
    j["TotalMissionComplete"] = d.TotalMissionComplete;
    j["dailyMission"] = ToJson(d.dailyMission);
    j["ListMissionMap"] = ListValue(d.ListMissionMap, each);
    j["DailyLogin"] = d.DailyLogin;
    j["ListMapEditor"] = ListValue(d.ListMapEditor, each);
    j["ListMapPlayed"] = d.ListMapPlayed;
    return j;
}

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
    Fields top(json, "", problems);
    auto record = [&](const char* key, auto& field) {
        if (const Json* v = top.Find(key)) ReadRecord(*v, key, field, problems);
    };
    // Plain numbers at the top are records of one value each.
    auto number = [&](const char* key, int& field) {
        Fields one(json, "", problems);
        one.Int(key, field);
        if (!one.ok()) field = 0;
    };
    record("DailyLoginData", d.DailyLoginData);
    ReadList(top, "ListCharacter", d.ListCharacter, problems);
    ReadList(top, "ListKit", d.ListKit, problems);
    ReadList(top, "ListTrap", d.ListTrap, problems);
    ReadList(top, "listVehicle", d.listVehicle, problems);
    ReadList(top, "ListHighScore", d.ListHighScore, problems);
    record("AchievementInfo", d.AchievementInfo);
    ReadList(top, "ListAchievement", d.ListAchievement, problems);
    ReadList(top, "ListMission", d.ListMission, problems);
    ReadList(top, "ListMap", d.ListMap, problems);
    number("coin", d.coin);
    number("TotalMissionComplete", d.TotalMissionComplete);
    record("dailyMission", d.dailyMission);
    ReadList(top, "ListMissionMap", d.ListMissionMap, problems);
    number("DailyLogin", d.DailyLogin);
    ReadList(top, "ListMapEditor", d.ListMapEditor, problems);
    if (const Json* played = top.Find("ListMapPlayed")) {
        if (!played->is_array()) {
            problems.push_back(std::string("ListMapPlayed: expected an array, found ") + TypeName(*played));
        } else {
            for (size_t i = 0; i < played->size(); ++i) {
                int map = 0;
                if (const char* why = ReadInt((*played)[i], map))
                    problems.push_back("ListMapPlayed[" + std::to_string(i) + "]: expected a 32-bit integer, found " + why);
                else
                    d.ListMapPlayed.push_back(map);
            }
        }
    }
    out = std::move(d);
    return true;
}

} // namespace td
