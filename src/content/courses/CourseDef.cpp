#include "content/courses/CourseDef.h"

#include "engine/core/Log.h"
#include "engine/io/FileIO.h"
#include "game/core/AssetsFolder.h"

#include <nlohmann/json.hpp>

namespace td {

namespace {

using json = nlohmann::json;

// Reads `key` of `j` into `out` when present; a value of the wrong shape is an error.
bool ReadVec3(const json& j, const char* key, Vec3& out, std::string& error, const std::string& where) {
    if (!j.contains(key)) return true;
    const json& v = j[key];
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
        error = where + ": \"" + key + "\" must be three numbers";
        return false;
    }
    out = Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    return true;
}

bool ReadFloat(const json& j, const char* key, float& out, std::string& error, const std::string& where) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number()) {
        error = where + ": \"" + key + "\" must be a number";
        return false;
    }
    out = j[key].get<float>();
    return true;
}

bool ReadInt(const json& j, const char* key, int& out, std::string& error, const std::string& where) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number_integer()) {
        error = where + ": \"" + key + "\" must be a whole number";
        return false;
    }
    out = j[key].get<int>();
    return true;
}

bool ReadColor(const json& j, const char* key, Vec3& out, std::string& error, const std::string& where) {
    Vec3 rgb(-255.0f);
    if (!j.contains(key)) return true;
    if (!ReadVec3(j, key, rgb, error, where)) return false;
    for (int i = 0; i < 3; ++i)
        if (rgb[i] < 0 || rgb[i] > 255) {
            error = where + ": \"" + key + "\" must be 0-255 RGB";
            return false;
        }
    out = rgb / 255.0f;
    return true;
}

bool ParseKind(const std::string& s, PieceKind& kind) {
    if (s == "box") kind = PieceKind::Box;
    else if (s == "slab") kind = PieceKind::Slab;
    else if (s == "stairs") kind = PieceKind::Stairs;
    else if (s == "wedge") kind = PieceKind::Wedge;
    else if (s == "cylinder") kind = PieceKind::Cylinder;
    else return false;
    return true;
}

bool ParsePiece(const json& j, size_t index, CoursePiece& p, std::string& error) {
    std::string where = "pieces[" + std::to_string(index) + "]";
    if (!j.is_object() || !j.contains("kind") || !j["kind"].is_string()) {
        error = where + ": needs a \"kind\"";
        return false;
    }
    if (!ParseKind(j["kind"].get<std::string>(), p.kind)) {
        error = where + ": unknown kind \"" + j["kind"].get<std::string>() + "\"";
        return false;
    }
    if (j.contains("name") && j["name"].is_string()) p.name = j["name"].get<std::string>();
    bool ok = ReadVec3(j, "position", p.position, error, where) && ReadVec3(j, "rotation", p.rotation, error, where) &&
              ReadVec3(j, "size", p.size, error, where) && ReadVec3(j, "from", p.from, error, where) &&
              ReadVec3(j, "to", p.to, error, where) && ReadFloat(j, "width", p.width, error, where) &&
              ReadFloat(j, "thickness", p.thickness, error, where) && ReadInt(j, "steps", p.steps, error, where) &&
              ReadFloat(j, "rise", p.rise, error, where) && ReadFloat(j, "run", p.run, error, where) &&
              ReadColor(j, "color", p.color, error, where) && ReadColor(j, "colorAlt", p.colorAlt, error, where) &&
              ReadInt(j, "layer", p.layer, error, where) && ReadFloat(j, "bounce", p.bounce, error, where) &&
              ReadFloat(j, "friction", p.friction, error, where);
    if (!ok) return false;
    if (p.layer < 0 || p.layer > 31) {
        error = where + ": \"layer\" must be 0-31";
        return false;
    }
    if (p.kind == PieceKind::Stairs && (p.steps < 1 || p.rise <= 0 || p.run <= 0 || p.width <= 0)) {
        error = where + ": stairs need steps >= 1 and a positive rise, run and width";
        return false;
    }
    if (p.kind == PieceKind::Slab && (glm::length(p.to - p.from) < 1e-3f || p.width <= 0 || p.thickness <= 0)) {
        error = where + ": a slab needs two distinct ends and a positive width and thickness";
        return false;
    }
    if ((p.kind == PieceKind::Box || p.kind == PieceKind::Wedge || p.kind == PieceKind::Cylinder) &&
        (p.size.x <= 0 || p.size.y <= 0 || (p.kind != PieceKind::Cylinder && p.size.z <= 0))) {
        error = where + ": \"size\" must be positive";
        return false;
    }
    return true;
}

bool ParsePoints(const json& j, const char* key, std::vector<Vec3>& out, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_array()) {
        error = std::string("\"") + key + "\" must be a list of points";
        return false;
    }
    for (size_t i = 0; i < j[key].size(); ++i) {
        const json& v = j[key][i];
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
            error = std::string(key) + "[" + std::to_string(i) + "] must be three numbers";
            return false;
        }
        out.emplace_back(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    }
    return true;
}

} // namespace

bool ParseCourseDef(const std::string& text, CourseDef& out, std::string& error) {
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
    if (!ReadInt(j, "map", def.map, error, "course")) return false;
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
    if (!ReadVec3(j, "dollyTarget", def.dollyTarget, error, "course") || !ReadVec3(j, "sun", def.sunEuler, error, "course"))
        return false;
    out = std::move(def);
    return true;
}

bool LoadCourseDef(int map, CourseDef& out) {
    std::string path = AssetsFolder::File("courses/map" + std::to_string(map) + ".json");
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
