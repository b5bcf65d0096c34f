/*
 * Turns a course's JSON text into a checked CourseDef. LoadCourseDef looks the map up in a cache
 * shared by the whole program and, on a miss, goes through LoadCourseFile, which reads the text
 * and hands it to ParseCourseDef. That works down the document, with ParsePiece for each piece and
 * a small reader for each kind of value. The readers share one contract: an absent key succeeds
 * and leaves the default, while a bad value fills `error` and returns false. The first failure
 * ends the whole parse, so a course is taken complete or not at all.
 */
#include "content/courses/CourseDef.h"

#include "engine/core/Log.h"
#include "engine/io/FileIO.h"
#include "game/core/AssetsFolder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

namespace td {

namespace {

using json = nlohmann::json;

// Every number a course file holds lies in a range that a course can use: finite, and small
// enough that building and simulating the course stays cheap.
constexpr float kMaxCoordinate = 10000;  // m from the origin
constexpr float kMaxExtent = 1000;       // m, any size, width, thickness, rise or run
constexpr float kMaxAngle = 720;         // degrees, either way
// The builder makes one child object per step, so this caps what a single piece can add to the
// scene.
constexpr int kMaxSteps = 500;           // steps of one staircase
constexpr float kMaxFriction = 10;
constexpr float kMaxBounce = 1;
constexpr size_t kTrapSpotCount = 3;
constexpr int kMaxSegments = 48;         // strips around one pipe
// The limit holds for columns and rows separately, so one piece can reach 40 x 40 = 1600 cells.
constexpr int kMaxCells = 40;            // spikes or panes along one side
constexpr float kMaxSpinSpeed = 1000;    // deg/s
constexpr float kMaxBreakForce = 1e7f;   // N
constexpr float kMinPaneMass = 0.5f, kMaxPaneMass = 1000;  // kg
constexpr int kMaxDoorAngle = 180;       // degrees

std::string RangeText(double min, double max) {
    auto text = [](double v) {
        std::string t = std::to_string(v);
        t.erase(t.find_last_not_of('0') + 1);
        if (t.back() == '.') t.pop_back();
        return t;
    };
    return text(min) + " to " + text(max);
}

// Both ends are allowed; infinity and NaN fail.
bool InRange(float v, float min, float max) { return std::isfinite(v) && v >= min && v <= max; }

// Reads `key` of `j` into `out` when present; a value of the wrong shape or out of [min, max]
// is an error naming the key.
bool ReadVec3(const json& j, const char* key, Vec3& out, float min, float max, std::string& error,
              const std::string& where) {
    // The presence test has to come before the lookup: indexing a const json object with a missing
    // key is undefined behaviour. The other readers follow the same order.
    if (!j.contains(key)) return true;
    const json& v = j[key];
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
        error = where + ": \"" + key + "\" must be three numbers";
        return false;
    }
    // Gathered in a local first, so a bad third number cannot leave `out` half changed.
    Vec3 value(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    for (int i = 0; i < 3; ++i)
        if (!InRange(value[i], min, max)) {
            error = where + ": \"" + key + "\" must be three numbers from " + RangeText(min, max);
            return false;
        }
    out = value;
    return true;
}

// Whole numbers are accepted as well as fractions. The range is tested after narrowing to float,
// so a limit written in the file passes: 0.05 becomes exactly 0.05f, whereas the double 0.05 is
// slightly below 0.05f and would be refused.
bool ReadFloat(const json& j, const char* key, float& out, float min, float max, std::string& error,
               const std::string& where) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number()) {
        error = where + ": \"" + key + "\" must be a number";
        return false;
    }
    float value = j[key].get<float>();
    if (!InRange(value, min, max)) {
        error = where + ": \"" + key + "\" must be from " + RangeText(min, max);
        return false;
    }
    out = value;
    return true;
}

// Refuses any number written with a fraction, even 3.0, because the parser stores that as a float.
// The parser keeps non-negative integers as unsigned, hence the two paths below:
// 18446744073709551615 read directly as signed would become -1, which "minAngle" accepts, but
// capped at INT64_MAX it falls out of range.
bool ReadInt(const json& j, const char* key, int& out, int min, int max, std::string& error, const std::string& where) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number_integer()) {
        error = where + ": \"" + key + "\" must be a whole number";
        return false;
    }
    // Compared as 64 bits first, so that a huge value is refused rather than wrapped.
    long long value = j[key].is_number_unsigned() ? (long long)std::min<uint64_t>(j[key].get<uint64_t>(), INT64_MAX)
                                                  : j[key].get<long long>();
    if (value < min || value > max) {
        error = where + ": \"" + key + "\" must be from " + std::to_string(min) + " to " + std::to_string(max);
        return false;
    }
    out = int(value);
    return true;
}

// Files give colours as 0 to 255 and the pieces keep 0 to 1, so 51 becomes 0.2. A negative value
// cannot come from a file; colorAlt's "same as color" marker of -1 survives only when its key is
// absent.
bool ReadColor(const json& j, const char* key, Vec3& out, std::string& error, const std::string& where) {
    Vec3 rgb(-255.0f);
    if (!j.contains(key)) return true;
    // The very wide range lets ReadVec3 check the shape alone, so that an ordinary mistake such as
    // 300 gets the RGB message below rather than a general one.
    if (!ReadVec3(j, key, rgb, -1e30f, 1e30f, error, where)) return false;
    for (int i = 0; i < 3; ++i)
        if (!InRange(rgb[i], 0, 255)) {
            error = where + ": \"" + key + "\" must be 0-255 RGB";
            return false;
        }
    out = rgb / 255.0f;
    return true;
}

bool ReadBool(const json& j, const char* key, bool& out, std::string& error, const std::string& where) {
    if (!j.contains(key)) return true;
    if (!j[key].is_boolean()) {
        error = where + ": \"" + key + "\" must be true or false";
        return false;
    }
    out = j[key].get<bool>();
    return true;
}

// Only the lower-case letters match. Without the key the piece keeps its default axis, Y.
bool ReadAxis(const json& j, SpinAxis& out, std::string& error, const std::string& where) {
    if (!j.contains("axis")) return true;
    const json& v = j["axis"];
    std::string s = v.is_string() ? v.get<std::string>() : "";
    if (s == "x") out = SpinAxis::X;
    else if (s == "y") out = SpinAxis::Y;
    else if (s == "z") out = SpinAxis::Z;
    else {
        error = where + ": \"axis\" must be \"x\", \"y\" or \"z\"";
        return false;
    }
    return true;
}

// Besides the kind, sets the defaults that depend on it. "halfpipe" and "pipe" are the same kind
// and differ only in the arc they start from; both reset the speed to 0, since CoursePiece's own
// default of 90 would set them turning.
bool ParseKind(const std::string& s, PieceKind& kind, float& arc, float& speed) {
    if (s == "box") kind = PieceKind::Box;
    else if (s == "slab") kind = PieceKind::Slab;
    else if (s == "stairs") kind = PieceKind::Stairs;
    else if (s == "wedge") kind = PieceKind::Wedge;
    else if (s == "cylinder") kind = PieceKind::Cylinder;
    else if (s == "template") kind = PieceKind::Template;
    else if (s == "halfpipe") kind = PieceKind::Pipe, arc = 180, speed = 0;
    else if (s == "pipe") kind = PieceKind::Pipe, arc = 360, speed = 0;
    else if (s == "spikes") kind = PieceKind::Spikes;
    else if (s == "glass") kind = PieceKind::Glass;
    else if (s == "spinner") kind = PieceKind::Spinner;
    else if (s == "pendulum") kind = PieceKind::Pendulum;
    else if (s == "piston") kind = PieceKind::Piston;
    else if (s == "trapdoor") kind = PieceKind::TrapDoor;
    else return false;
    return true;
}

// The readings that only some kinds use, checked for every piece so a stray key is still sane.
bool ParseMachineKeys(const json& j, CoursePiece& p, std::string& error, const std::string& where) {
    const float e = kMaxExtent;
    // The chain stops at the first reader that fails, so `error` names the first bad key in this
    // order, not in the file's order. The lower limits also spare later checks: radius, length,
    // segments and the cell counts cannot be zero or negative.
    return ReadFloat(j, "arc", p.arc, 10, 360, error, where) && ReadFloat(j, "radius", p.radius, 0.05f, e, error, where) &&
           ReadInt(j, "segments", p.segments, 3, kMaxSegments, error, where) &&
           ReadFloat(j, "length", p.length, 0.1f, e, error, where) &&
           ReadInt(j, "columns", p.columns, 1, kMaxCells, error, where) &&
           ReadInt(j, "rows", p.rows, 1, kMaxCells, error, where) &&
           ReadFloat(j, "breakForce", p.breakForce, 1, kMaxBreakForce, error, where) &&
           ReadFloat(j, "mass", p.mass, kMinPaneMass, kMaxPaneMass, error, where) && ReadAxis(j, p.axis, error, where) &&
           ReadFloat(j, "speed", p.speed, -kMaxSpinSpeed, kMaxSpinSpeed, error, where) &&
           ReadBool(j, "cross", p.cross, error, where) && ReadBool(j, "spiked", p.spiked, error, where) &&
           ReadInt(j, "minAngle", p.minAngle, -kMaxDoorAngle, kMaxDoorAngle, error, where) &&
           ReadInt(j, "swing", p.swing, 1, kMaxDoorAngle, error, where) && ReadBool(j, "stagger", p.stagger, error, where);
}

// Reads one piece in two passes: first each key against its general range, then the rules of the
// piece's kind. `index` counts from 0, so the second piece is reported as "pieces[1]".
bool ParsePiece(const json& j, size_t index, CoursePiece& p, std::string& error) {
    std::string where = "pieces[" + std::to_string(index) + "]";
    if (!j.is_object() || !j.contains("kind") || !j["kind"].is_string()) {
        error = where + ": needs a \"kind\"";
        return false;
    }
    // Has to run before the keys are read: it writes default arc and speed values, which "arc" and
    // "speed" in the file may then replace. Run later, it would overwrite them.
    if (!ParseKind(j["kind"].get<std::string>(), p.kind, p.arc, p.speed)) {
        error = where + ": unknown kind \"" + j["kind"].get<std::string>() + "\"";
        return false;
    }
    // The name is optional, and one that is not a string is skipped without an error.
    if (j.contains("name") && j["name"].is_string()) p.name = j["name"].get<std::string>();
    const float c = kMaxCoordinate, e = kMaxExtent;
    // Sizes may be zero or negative at this stage, because not every kind uses them; the checks by
    // kind below demand positive values where they matter.
    bool ok = ReadVec3(j, "position", p.position, -c, c, error, where) &&
              ReadVec3(j, "rotation", p.rotation, -kMaxAngle, kMaxAngle, error, where) &&
              ReadVec3(j, "size", p.size, -e, e, error, where) && ReadVec3(j, "from", p.from, -c, c, error, where) &&
              ReadVec3(j, "to", p.to, -c, c, error, where) && ReadFloat(j, "width", p.width, -e, e, error, where) &&
              ReadFloat(j, "thickness", p.thickness, -e, e, error, where) &&
              ReadInt(j, "steps", p.steps, 0, kMaxSteps, error, where) &&
              ReadFloat(j, "rise", p.rise, -e, e, error, where) && ReadFloat(j, "run", p.run, -e, e, error, where) &&
              ReadColor(j, "color", p.color, error, where) && ReadColor(j, "colorAlt", p.colorAlt, error, where) &&
              ReadInt(j, "layer", p.layer, 0, 31, error, where) &&
              ReadFloat(j, "bounce", p.bounce, 0, kMaxBounce, error, where) &&
              ReadFloat(j, "friction", p.friction, 0, kMaxFriction, error, where) &&
              ParseMachineKeys(j, p, error, where);
    if (!ok) return false;
    // Only the presence of a name is checked here, not whether a prefab is registered under it.
    if (p.kind == PieceKind::Template) {
        if (!j.contains("template") || !j["template"].is_string() || j["template"].get<std::string>().empty()) {
            error = where + ": a template piece needs a \"template\" name";
            return false;
        }
        p.templateName = j["template"].get<std::string>();
    }
    // Steps, rise and run default to 0, so stairs that leave out any of them are refused here.
    if (p.kind == PieceKind::Stairs && (p.steps < 1 || p.rise <= 0 || p.run <= 0 || p.width <= 0)) {
        error = where + ": stairs need steps >= 1 and a positive rise, run and width";
        return false;
    }
    // The direction from one end to the other needs some length, at least 1 mm. Both ends default
    // to the origin, so a slab giving neither is refused too.
    if (p.kind == PieceKind::Slab && (glm::length(p.to - p.from) < 1e-3f || p.width <= 0 || p.thickness <= 0)) {
        error = where + ": a slab needs two distinct ends and a positive width and thickness";
        return false;
    }
    if (p.kind == PieceKind::Pipe && (glm::length(p.to - p.from) < 1e-3f || p.thickness <= 0)) {
        error = where + ": a pipe needs two distinct ends and a positive thickness";
        return false;
    }
    // The kinds left out take their shape from other fields: end points, steps, or the pendulum's
    // radius and length.
    bool sized = p.kind != PieceKind::Slab && p.kind != PieceKind::Stairs && p.kind != PieceKind::Pipe &&
                 p.kind != PieceKind::Pendulum;
    // A cylinder holds radius and height in x and y and ignores z, so (0.5, 2, 0) is valid for a
    // cylinder but not for a box.
    if (sized && (p.size.x <= 0 || p.size.y <= 0 || (p.kind != PieceKind::Cylinder && p.size.z <= 0))) {
        error = where + ": \"size\" must be positive";
        return false;
    }
    return true;
}

// The key must exist, which ParseCourseDef has checked before calling. Points are appended as they
// pass, so after a failure `out` holds those before the bad one.
bool ParsePoints(const json& j, const char* key, std::vector<Vec3>& out, std::string& error) {
    if (!j[key].is_array()) {
        error = std::string("\"") + key + "\" must be a list of points";
        return false;
    }
    for (size_t i = 0; i < j[key].size(); ++i) {
        const json& v = j[key][i];
        bool ok = v.is_array() && v.size() == 3;
        // Testing `ok` first keeps v[k] from being read when the entry is not a list of three.
        for (size_t k = 0; ok && k < 3; ++k)
            ok = v[k].is_number() && InRange(v[k].get<float>(), -kMaxCoordinate, kMaxCoordinate);
        if (!ok) {
            error = std::string(key) + "[" + std::to_string(i) + "] must be three numbers from " +
                    RangeText(-kMaxCoordinate, kMaxCoordinate);
            return false;
        }
        out.emplace_back(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    }
    return true;
}

} // namespace

// Fills a local CourseDef and moves it to `out` only at the end, so a failure leaves the caller's
// value as it was.
bool ParseCourseDef(const std::string& text, CourseDef& out, std::string& error) {
    // The last argument turns exceptions off; malformed text comes back as a discarded value
    // instead.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    CourseDef def;
    if (!j.contains("name") || !j["name"].is_string()) {
        error = "needs a \"name\"";
        return false;
    }
    def.name = j["name"].get<std::string>();
    // Everything a course is played and framed with must be there: the trap view, the dolly
    // camera and the start positions read these.
    for (const char* key : {"characterStart", "vehicleStart", "trapSpots", "dollyTrack", "dollyTarget"})
        if (!j.contains(key)) {
            error = std::string("course: needs \"") + key + "\"";
            return false;
        }
    const float c = kMaxCoordinate;
    // ReadVec3 would let a missing key pass, so it is the loop above that makes these two
    // required.
    if (!ReadVec3(j, "characterStart", def.characterStart, -c, c, error, "course") ||
        !ReadVec3(j, "vehicleStart", def.vehicleStart, -c, c, error, "course"))
        return false;
    if (!ReadInt(j, "map", def.map, 0, 19, error, "course")) return false;
    if (!j.contains("pieces") || !j["pieces"].is_array() || j["pieces"].empty()) {
        error = "needs a non-empty \"pieces\" list";
        return false;
    }
    for (size_t i = 0; i < j["pieces"].size(); ++i) {
        CoursePiece p;
        if (!ParsePiece(j["pieces"][i], i, p, error)) return false;
        def.pieces.push_back(std::move(p));
    }
    if (!ParsePoints(j, "trapSpots", def.trapSpots, error) || !ParsePoints(j, "dollyTrack", def.dollyTrack, error))
        return false;
    // One spot per slot of the trap placement; a dolly needs a path, not a point.
    if (def.trapSpots.size() != kTrapSpotCount) {
        error = "course: \"trapSpots\" must hold " + std::to_string(kTrapSpotCount) + " points";
        return false;
    }
    if (def.dollyTrack.size() < 2) {
        error = "course: \"dollyTrack\" needs at least 2 points";
        return false;
    }
    // "dollyTarget" was required above, but "sun" is optional and falls back to (50, -30, 0).
    if (!ReadVec3(j, "dollyTarget", def.dollyTarget, -kMaxCoordinate, kMaxCoordinate, error, "course") ||
        !ReadVec3(j, "sun", def.sunEuler, -kMaxAngle, kMaxAngle, error, "course"))
        return false;
    out = std::move(def);
    return true;
}

// Hands out a copy, so callers may change theirs without touching the cache.
bool LoadCourseDef(int map, CourseDef& out) {
    // The same files are asked for at start (prefabs, the course list) and at every course load
    // (the cameras' spot groups and tracks): each is read and checked once, its error logged once.
    static std::mutex guard;
    // An empty optional marks a file that failed. It stays for the rest of the run, so a file
    // repaired meanwhile is not picked up until the program restarts.
    static std::map<std::string, std::optional<CourseDef>> loaded;
    const std::string path = AssetsFolder::File("courses/map" + std::to_string(map) + ".json");
    // Held through the read and the parse, so a second thread asking for the same course waits and
    // then finds the entry instead of loading it again.
    std::lock_guard<std::mutex> lock(guard);
    auto it = loaded.find(path);
    if (it == loaded.end()) {
        CourseDef def;
        it = loaded.emplace(path, LoadCourseFile(path, def) ? std::optional<CourseDef>(std::move(def)) : std::nullopt).first;
    }
    if (!it->second) return false;
    out = *it->second;
    return true;
}

// Reads the file afresh on every call; the caching is LoadCourseDef's.
bool LoadCourseFile(const std::string& path, CourseDef& out) {
    std::string text;
    if (!ReadFile(path, text)) {
        Log::Error("courses", "course file not found: " + path);
        return false;
    }
    std::string error;
    if (!ParseCourseDef(text, out, error)) {
        Log::Error("courses", path + ": " + error);
        return false;
    }
    return true;
}

} // namespace td
