/*
 * Turns the JSON tables for the ragdoll, the nine characters and the poses into checked structs,
 * and scales body parts to a character's build. The Loaded functions read and parse their tables
 * once and keep the result, or the failure, for the rest of the run; the Parse functions also
 * accept text directly. Checks go through a Reader that holds the first error, and a refused table
 * yields no partial result. Refusals are logged, and the first one met while loading is kept for
 * CharacterTablesError.
 */
#include "content/characters/CharacterDefs.h"

#include "engine/core/Log.h"
#include "engine/io/FileIO.h"
#include "game/core/AssetsFolder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

namespace td {

namespace {

using json = nlohmann::json;

// The index in this list is the numeric value of the BodyType, in both directions of the lookup.
// The order must therefore follow the enum, and a new type needs its name at the matching place
// and a larger array size.
constexpr std::array<const char*, 17> kBodyTypeNames = {
    "Pelvis", "Chest", "Head", "LeftHips", "LeftKnee", "LeftFoot", "RightHips", "RightKnee", "RightFoot",
    "LeftArm", "LeftElbow", "LeftHand", "RightArm", "RightElbow", "RightHand", "MidleSpine", "Neck"};

// What a character can be built from: every number read from the tables lies in these ranges.
constexpr float kMaxPartOffset = 3.0f;     // m, a part's position from its parent or its collider centre
constexpr float kMinPartSize = 0.005f;     // m, box sides, radii
constexpr float kMaxPartSize = 2.0f;       // m, box sides, capsule heights
constexpr float kMaxPartRadius = 1.0f;     // m
constexpr float kMinPartMass = 0.01f;      // kg
constexpr float kMaxPartMass = 500.0f;     // kg
constexpr float kMaxAxisComponent = 10.0f; // joint axes are normalised; this keeps them finite
constexpr float kMaxAngle = 180.0f;        // degrees, twist limits either way, swing limits
constexpr float kMaxBreak = 1e7f;          // N and N m; joints meant never to break leave the table
constexpr float kMaxPoseLength = 60.0f;    // s
constexpr float kMaxPoseRotation = 360.0f; // degrees, each Euler angle
constexpr float kMaxPoseOffset = 2.0f;     // m

// %g keeps the limits short in messages: 0.005 prints as 0.005 and 1e7 as 1e+07.
std::string Text(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

std::string Range(float lo, float hi) { return "from " + Text(lo) + " to " + Text(hi); }

// Each reader fills `out` or records why not; the first error wins and names the entry.
struct Reader {
    std::string source;
    std::string error;

    // Returns false in every case so that a check can report and leave in one statement. A message
    // reads like: characters/ragdoll.json: part "X": missing "mass".
    bool Fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = source + ": " + where + ": " + what;
        return false;
    }
    // A missing optional key succeeds and leaves `out` alone, so the struct's default stands. A
    // key that is present must be a valid number even when it is optional.
    bool Number(const json& j, const char* key, float& out, const std::string& where, bool required = true) {
        if (!j.contains(key)) return required ? Fail(where, std::string("missing \"") + key + "\"") : true;
        if (!j[key].is_number()) return Fail(where, std::string("\"") + key + "\" is not a number");
        out = j[key].get<float>();
        // JSON has no infinity, but a value such as 1e300 becomes one when narrowed to float. By
        // then `out` is already overwritten, so callers discard the struct after a failure.
        if (!std::isfinite(out)) return Fail(where, std::string("\"") + key + "\" is not finite");
        return true;
    }
    bool Vector(const json& j, const char* key, Vec3& out, const std::string& where, bool required = true) {
        if (!j.contains(key)) return required ? Fail(where, std::string("missing \"") + key + "\"") : true;
        const json& v = j[key];
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            return Fail(where, std::string("\"") + key + "\" is not three numbers");
        out = Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
        if (!std::isfinite(out.x) || !std::isfinite(out.y) || !std::isfinite(out.z))
            return Fail(where, std::string("\"") + key + "\" is not finite");
        return true;
    }
    /// A number within [lo, hi].
    bool NumberIn(const json& j, const char* key, float& out, const std::string& where, float lo, float hi,
                  bool required = true) {
        // Leaves before the range test, so a default that was not read from the file is not held
        // to the range. Past this point the key must exist, and Number's own default of required
        // applies.
        if (!j.contains(key) && !required) return true;
        if (!Number(j, key, out, where)) return false;
        if (out < lo || out > hi) return Fail(where, std::string("\"") + key + "\" must be " + Range(lo, hi));
        return true;
    }
    /// Three numbers, each within [-limit, limit].
    bool VectorIn(const json& j, const char* key, Vec3& out, const std::string& where, float limit,
                  bool required = true) {
        // Unlike NumberIn, a missing optional key does not skip the limit test: the value already
        // in `out` is tested, so defaults must lie within the limit.
        if (!Vector(j, key, out, where, required)) return false;
        for (float c : {out.x, out.y, out.z})
            if (std::abs(c) > limit)
                return Fail(where, std::string("\"") + key + "\" must be three numbers " + Range(-limit, limit));
        return true;
    }
    bool Rgb(const json& j, const char* key, Color& out, const std::string& where) {
        Vec3 v;
        if (!Vector(j, key, v, where)) return false;
        for (float c : {v.x, v.y, v.z})
            if (c < 0 || c > 255) return Fail(where, std::string("\"") + key + "\" channel outside 0..255");
        // Fractions are cut off, not rounded: 254.9 becomes 254. The range test comes first, so
        // the conversion to int cannot overflow.
        out = Color::Bytes(int(v.x), int(v.y), int(v.z));
        return true;
    }
};

std::optional<json> ParseJson(const std::string& text, Reader& r) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // and is refused together with arrays and bare values.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        r.Fail("file", "not a JSON object");
        return std::nullopt;
    }
    return j;
}

// Checks one joint on its own. Axes may have any usable length up to the component limit; they are
// stored as written and normalised just for the parallel test.
bool ReadJoint(const json& j, JointDef& out, const std::string& where, Reader& r) {
    if (!j.is_object()) return r.Fail(where, "\"joint\" is not an object");
    if (!r.VectorIn(j, "axis", out.axis, where, kMaxAxisComponent) ||
        !r.VectorIn(j, "swingAxis", out.swingAxis, where, kMaxAxisComponent))
        return false;
    // Near-zero axes must be refused before the next test, because normalising a zero vector
    // divides by zero.
    if (glm::length(out.axis) < 1e-4f || glm::length(out.swingAxis) < 1e-4f) return r.Fail(where, "zero joint axis");
    // The cross product of two unit vectors is as long as the sine of the angle between them, so
    // opposite axes fail as well: (1,0,0) with (-2,0,0) gives 0, while (1,0,0) with (1,1,0) gives
    // about 0.71 and passes.
    if (glm::length(glm::cross(glm::normalize(out.axis), glm::normalize(out.swingAxis))) < 1e-4f)
        return r.Fail(where, "joint axis and swing axis are parallel");
    if (!j.contains("twist") || !j["twist"].is_array() || j["twist"].size() != 2 || !j["twist"][0].is_number() ||
        !j["twist"][1].is_number())
        return r.Fail(where, "\"twist\" is not [low, high]");
    out.twistLow = j["twist"][0].get<float>();
    out.twistHigh = j["twist"][1].get<float>();
    // Out-of-range doubles arrive here as infinities, which the range refuses too.
    for (float limit : {out.twistLow, out.twistHigh})
        if (!(limit >= -kMaxAngle && limit <= kMaxAngle))
            return r.Fail(where, "\"twist\" must be two numbers " + Range(-kMaxAngle, kMaxAngle));
    // Equal limits are accepted: [0, 0] is a valid entry, while [10, -10] is refused.
    if (out.twistLow > out.twistHigh) return r.Fail(where, "twist low above twist high");
    if (!r.NumberIn(j, "swing1", out.swing1, where, 0, kMaxAngle) ||
        !r.NumberIn(j, "swing2", out.swing2, where, 0, kMaxAngle))
        return false;
    if (!r.NumberIn(j, "breakForce", out.breakForce, where, 0, kMaxBreak) ||
        !r.NumberIn(j, "breakTorque", out.breakTorque, where, 0, kMaxBreak))
        return false;
    return true;
}

// Checks what can be judged from one part alone. Unique names and types, parent order and mass
// ratios need the parts read before it and are checked in ParseRagdollDef.
bool ReadPart(const json& j, PartDef& p, const std::string& where, Reader& r) {
    if (!j.is_object()) return r.Fail(where, "not an object");
    if (!j.contains("type") || !j["type"].is_string()) return r.Fail(where, "missing \"type\"");
    auto type = BodyTypeFromName(j["type"].get<std::string>());
    if (!type) return r.Fail(where, "unknown body type \"" + j["type"].get<std::string>() + "\"");
    p.type = *type;
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        return r.Fail(where, "missing \"name\"");
    p.name = j["name"].get<std::string>();
    // The type is tested first because value() throws when the key holds something other than a
    // string. A missing parent and an empty one both end up as the empty string, which marks the
    // root.
    if (j.contains("parent") && !j["parent"].is_string()) return r.Fail(where, "\"parent\" is not a name");
    p.parent = j.value("parent", std::string());
    if (!r.VectorIn(j, "position", p.position, where, kMaxPartOffset) ||
        !r.VectorIn(j, "center", p.center, where, kMaxPartOffset, false))
        return false;
    if (!j.contains("shape") || !j["shape"].is_string()) return r.Fail(where, "missing \"shape\"");
    std::string shape = j["shape"].get<std::string>();
    if (shape == "box") {
        p.shape = PartShape::Box;
        // Read without VectorIn, whose limit is symmetric around zero; sides need a positive lower
        // bound.
        if (!r.Vector(j, "size", p.size, where)) return false;
        for (float side : {p.size.x, p.size.y, p.size.z})
            if (side < kMinPartSize || side > kMaxPartSize)
                return r.Fail(where, "\"size\" must be three numbers " + Range(kMinPartSize, kMaxPartSize));
    } else if (shape == "capsule" || shape == "sphere") {
        // Only the fields of the chosen shape are read, so a sphere keeps the default height and
        // size.
        p.shape = shape == "capsule" ? PartShape::Capsule : PartShape::Sphere;
        if (!r.NumberIn(j, "radius", p.radius, where, kMinPartSize, kMaxPartRadius)) return false;
        if (p.shape == PartShape::Capsule) {
            if (!r.NumberIn(j, "height", p.height, where, kMinPartSize, kMaxPartSize)) return false;
            // Height covers the round ends too: with radius 0.1 the height must be at least 0.2,
            // and exactly 0.2 is allowed.
            if (p.height < 2 * p.radius) return r.Fail(where, "capsule height below its diameter");
        }
    } else {
        return r.Fail(where, "unknown shape \"" + shape + "\"");
    }
    if (!r.NumberIn(j, "mass", p.mass, where, kMinPartMass, kMaxPartMass)) return false;
    if (j.contains("joint")) {
        // Filled in a local and assigned after it passes, so p.joint being set means that the part
        // has a complete joint.
        JointDef joint;
        if (!ReadJoint(j["joint"], joint, where, r)) return false;
        p.joint = joint;
    }
    return true;
}

// The parsers' last refusal, and the first one the loaded tables met (what a run reports).
std::string& LastTableErrorText() {
    // A function-local static is built on first use, so it can be written to even while other
    // statics are being initialised.
    static std::string error;
    return error;
}

const std::string& LastTableError() { return LastTableErrorText(); }

void LogTableError(const std::string& line) {
    // Overwritten by each refusal, including those from a direct call to a parser, so it must be
    // read right after the parse it belongs to.
    LastTableErrorText() = line;
    Log::Error("characters", line);
}

std::string& FirstTableError() {
    static std::string error;
    return error;
}

// Called by the loading code and not by the parsers, so text parsed directly cannot change what
// CharacterTablesError reports. Later errors are dropped here, though they have been logged.
void NoteTableError(const std::string& line) {
    if (FirstTableError().empty()) FirstTableError() = line;
}

std::optional<std::string> ReadAsset(const std::string& relative) {
    std::string path = AssetsFolder::File(relative);
    std::string text;
    if (!ReadFile(path, text)) {
        Log::Error("characters", "cannot read " + path);
        // A failed read is noted here, a failed parse by the caller. That is why the loaders test
        // `text` before they note an error: otherwise they would record a stale message from
        // another table.
        NoteTableError("cannot read " + path);
        return std::nullopt;
    }
    return text;
}

} // namespace

// Works on a copy of the part's numbers, so the shared ragdoll table stays as loaded for the other
// characters. A neck passes through unchanged.
PartShapeSize ResolvePartShape(const RagdollDef& ragdoll, const PartDef& p, const CharacterBuild& build) {
    auto torso = [](BodyType t) { return t == BodyType::Pelvis || t == BodyType::MidleSpine || t == BodyType::Chest; };
    // Limbs are defined by exclusion: hips, knees, feet, arms, elbows and hands. A body type added
    // later counts as a limb unless it is excluded here.
    bool limb = !torso(p.type) && p.type != BodyType::Head && p.type != BodyType::Neck;
    PartShapeSize out;
    out.shape = p.shape;
    out.size = p.size;
    out.radius = p.radius;
    out.height = p.height;
    out.center = p.center;
    out.position = p.position;
    if (torso(p.type)) {
        out.size.x *= build.body;
        // Depth follows the build at half the rate of width: at body 1.5 a torso is 1.5 times as
        // wide but 0.5 + 0.75 = 1.25 times as deep. Its height is not scaled.
        out.size.z *= 0.5f + 0.5f * build.body;
    } else if (limb) {
        out.size.x *= build.limbs;
        out.size.z *= build.limbs;
        out.radius *= build.limbs;
        // Limb length stays, so a thick limb could end up shorter than its diameter. Radius 0.1
        // and height 0.25 at limbs 1.5 give radius 0.15, and the height is raised to 0.3.
        out.height = std::max(out.height, 2 * out.radius);
    } else if (p.type == BodyType::Head) {
        out.radius *= build.head;
        // Scaling the centre with the radius keeps the lower edge in proportion: centre 0.1 and
        // radius 0.1 at 1.5 both become 0.15, so the bottom stays at 0.
        out.center *= build.head;
    }
    // Wider bodies carry their arms further out so that arm and flank do not overlap.
    if (p.type == BodyType::LeftArm || p.type == BodyType::RightArm)
        if (const PartDef* chest = ragdoll.Find(BodyType::Chest)) {
            // Example: chest width 0.3 at body 1.5 gives a half width of 0.225. With a scaled arm
            // radius of 0.05 and the 0.02 gap the arm must sit at least 0.295 out, so x = -0.2
            // becomes -0.295, while x = 0.35 stays.
            float chestHalf = chest->size.x * build.body * 0.5f;
            float side = p.position.x < 0 ? -1.0f : 1.0f;
            out.position.x = side * std::max(std::abs(p.position.x), chestHalf + out.radius + 0.02f);
        }
    return out;
}

// The pointer leads into `parts` and is invalid once that vector grows. Null when no part has the
// type.
const PartDef* RagdollDef::Find(BodyType type) const {
    for (const PartDef& p : parts)
        if (p.type == type) return &p;
    return nullptr;
}

// Values outside the table give an empty string instead of reading past the array.
const char* BodyTypeName(BodyType type) {
    int i = int(type);
    return i >= 0 && i < int(kBodyTypeNames.size()) ? kBodyTypeNames[size_t(i)] : "";
}

std::optional<BodyType> BodyTypeFromName(const std::string& name) {
    for (size_t i = 0; i < kBodyTypeNames.size(); ++i)
        if (name == kBodyTypeNames[i]) return BodyType(int(i));
    return std::nullopt;
}

// Accepts a table whose first part is the root and whose other parts name an earlier part as
// parent. The list therefore forms one tree, and going through it in order meets a parent before
// its children.
std::optional<RagdollDef> ParseRagdollDef(const std::string& text, const std::string& source) {
    Reader r{source, {}};
    auto j = ParseJson(text, r);
    RagdollDef def;
    // Reads r.error when it is called, so the reason must be recorded with Fail, or by a reader,
    // before calling it.
    auto fail = [&]() -> std::optional<RagdollDef> {
        LogTableError(r.error);
        return std::nullopt;
    };
    if (!j) return fail();
    // Tested before the read because value() would quietly cut 9.5 down to 9. Without the key the
    // layer is 9.
    if (j->contains("layer") && !(*j)["layer"].is_number_integer()) {
        r.Fail("layer", "not an integer");
        return fail();
    }
    // Read wide, so a huge number cannot wrap into the range.
    const int64_t layer = j->value("layer", int64_t(9));
    def.layer = int(layer);
    // A layer is used as a bit in a 32-bit mask, and shifting by 32 or more is undefined. The
    // narrowed value stored just above is dropped with `def` when this fails.
    if (layer < 0 || layer > 31) {
        r.Fail("layer", "outside 0..31");
        return fail();
    }
    if (!j->contains("parts") || !(*j)["parts"].is_array()) {
        r.Fail("parts", "missing list");
        return fail();
    }
    // Maps a name to its index in def.parts. Indices stay valid when push_back moves the vector's
    // storage, where pointers would not.
    std::map<std::string, size_t> byName;
    for (const json& pj : (*j)["parts"]) {
        PartDef p;
        // The position in the list names the entry until a usable name is found, so even a part
        // that is not an object can be located from the message.
        std::string where = "part " + std::to_string(def.parts.size());
        if (pj.is_object() && pj.contains("name") && pj["name"].is_string())
            where = "part \"" + pj["name"].get<std::string>() + "\"";
        if (!ReadPart(pj, p, where, r)) return fail();
        if (byName.count(p.name)) {
            r.Fail(where, "name used twice");
            return fail();
        }
        // Find returns the first part of a type, so a second one could not be reached through it.
        if (def.Find(p.type)) {
            r.Fail(where, std::string("second part of type ") + BodyTypeName(p.type));
            return fail();
        }
        if (p.parent.empty()) {
            if (!def.parts.empty()) {
                r.Fail(where, "a second root (only the first part has no parent)");
                return fail();
            }
            if (p.joint) {
                r.Fail(where, "the root has a joint");
                return fail();
            }
        } else {
            // Searching just the accepted parts rules out cycles and a part that names itself,
            // since its own name is not added until the end of the pass.
            auto parent = byName.find(p.parent);
            if (parent == byName.end()) {
                r.Fail(where, "parent \"" + p.parent + "\" is not an earlier part");
                return fail();
            }
            if (!p.joint) {
                r.Fail(where, "missing \"joint\"");
                return fail();
            }
            // Light parts hung on heavy ones (or the reverse) make the joint solver jitter.
            float ratio = p.mass / def.parts[parent->second].mass;
            // Both ends are allowed: under a parent of 10 kg a part may weigh from 2.5 to 40 kg.
            // The minimum part mass keeps the divisor above zero.
            if (ratio > 4.0f || ratio < 0.25f) {
                r.Fail(where, "mass more than 1:4 from its parent's");
                return fail();
            }
        }
        if (def.parts.empty() && !p.parent.empty()) {
            r.Fail(where, "the first part must be the root");
            return fail();
        }
        // Must come before the push_back: the size is still the index the part will get, and
        // p.name is still intact before the move.
        byName[p.name] = def.parts.size();
        def.parts.push_back(std::move(p));
    }
    if (def.parts.empty()) {
        r.Fail("parts", "empty");
        return fail();
    }
    return def;
}

// On success the list holds exactly one entry for each of the nine types, in file order: unknown
// and repeated types are refused on the way, and missing ones at the end.
std::optional<std::vector<CharacterDef>> ParseCharacterDefs(const std::string& text, const std::string& source) {
    Reader r{source, {}};
    auto fail = [&]() -> std::optional<std::vector<CharacterDef>> {
        LogTableError(r.error);
        return std::nullopt;
    };
    auto j = ParseJson(text, r);
    if (!j) return fail();
    if (!j->contains("characters") || !(*j)["characters"].is_array()) {
        r.Fail("characters", "missing list");
        return fail();
    }
    std::vector<CharacterDef> out;
    for (const json& cj : (*j)["characters"]) {
        CharacterDef c;
        std::string where = "character " + std::to_string(out.size());
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            r.Fail(where, "missing \"type\"");
            return fail();
        }
        std::string name = cj["type"].get<std::string>();
        where = "character \"" + name + "\"";
        for (int t = 1; t <= 9; ++t)
            if (CharacterTypeName(CharacterType(t)) == name) c.type = CharacterType(t);
        // No name matched, so the type still has its default. The check relies on CharacterDef
        // starting out as None.
        if (c.type == CharacterType::None) {
            r.Fail(where, "unknown character type");
            return fail();
        }
        for (const CharacterDef& other : out)
            if (other.type == c.type) {
                r.Fail(where, "listed twice");
                return fail();
            }
        // The integer test guards the get calls after it. Comparing as 64 bits stops a number such
        // as 4294967297 from wrapping to 1 and passing.
        if (!cj.contains("maxPower") || !cj["maxPower"].is_number_integer() || cj["maxPower"].get<int64_t>() <= 0 ||
            cj["maxPower"].get<int64_t>() > 200) {
            r.Fail(where, "\"maxPower\" must be an integer in 1..200");
            return fail();
        }
        c.maxPower = cj["maxPower"].get<int>();
        if (cj.contains("longSleeves") && !cj["longSleeves"].is_boolean()) {
            r.Fail(where, "\"longSleeves\" is not true or false");
            return fail();
        }
        c.longSleeves = cj.value("longSleeves", false);
        if (cj.contains("build")) {
            const json& b = cj["build"];
            if (!b.is_object()) {
                r.Fail(where, "\"build\" is not an object");
                return fail();
            }
            // Multipliers left out keep their defaults. The range tests below run on those as
            // well, so the defaults must satisfy them.
            if (!r.Number(b, "body", c.build.body, where, false) || !r.Number(b, "limbs", c.build.limbs, where, false) ||
                !r.Number(b, "head", c.build.head, where, false) || !r.Number(b, "belly", c.build.belly, where, false))
                return fail();
            for (float v : {c.build.body, c.build.limbs, c.build.head})
                if (v < 0.5f || v > 2.0f) {
                    r.Fail(where, "build multipliers must lie in 0.5..2");
                    return fail();
                }
            if (c.build.belly < 0 || c.build.belly > 1) {
                r.Fail(where, "\"belly\" must lie in 0..1");
                return fail();
            }
        }
        if (!cj.contains("colors") || !cj["colors"].is_object()) {
            r.Fail(where, "missing \"colors\"");
            return fail();
        }
        const json& colors = cj["colors"];
        if (!r.Rgb(colors, "skin", c.skin, where) || !r.Rgb(colors, "shirt", c.shirt, where) ||
            !r.Rgb(colors, "pants", c.pants, where) || !r.Rgb(colors, "shoes", c.shoes, where))
            return fail();
        if (cj.contains("accessories") && !cj["accessories"].is_array()) {
            r.Fail(where, "\"accessories\" is not a list");
            return fail();
        }
        // A missing list is read as an empty one. Names are stored as written and are not checked
        // against known accessories here.
        for (const json& a : cj.value("accessories", json::array())) {
            if (!a.is_string()) {
                r.Fail(where, "an accessory is not a name");
                return fail();
            }
            c.accessories.push_back(a.get<std::string>());
        }
        out.push_back(std::move(c));
    }
    // Run after the loop because a missing type can be told only once the whole list is read. The
    // message names the first one missing in type order.
    for (int t = 1; t <= 9; ++t) {
        bool found = false;
        for (const CharacterDef& c : out) found = found || c.type == CharacterType(t);
        if (!found) {
            r.Fail("characters", "no entry for " + std::string(CharacterTypeName(CharacterType(t))));
            return fail();
        }
    }
    return out;
}

// Bone names are not compared with the ragdoll here, so a misspelt bone passes this parser.
std::optional<PoseSet> ParsePoseSet(const std::string& text, const std::string& source) {
    Reader r{source, {}};
    auto fail = [&]() -> std::optional<PoseSet> {
        LogTableError(r.error);
        return std::nullopt;
    };
    auto j = ParseJson(text, r);
    if (!j) return fail();
    if (!j->contains("states") || !(*j)["states"].is_object()) {
        r.Fail("states", "missing object");
        return fail();
    }
    PoseSet set;
    for (const auto& [name, sj] : (*j)["states"].items()) {
        std::string where = "state \"" + name + "\"";
        PoseState s;
        s.name = name;
        if (!sj.is_object()) {
            r.Fail(where, "not an object");
            return fail();
        }
        if (!r.Number(sj, "length", s.length, where)) return fail();
        // Zero is refused along with negative lengths, so code that uses a state can divide by its
        // length.
        if (s.length <= 0 || s.length > kMaxPoseLength) {
            r.Fail(where, "\"length\" must be above 0 and at most " + Text(kMaxPoseLength));
            return fail();
        }
        for (const char* key : {"rotations", "offsets"}) {
            // Both groups are optional; a state with neither is accepted and has just a name and a
            // length.
            if (!sj.contains(key)) continue;
            if (!sj[key].is_object()) {
                r.Fail(where, std::string("\"") + key + "\" is not an object");
                return fail();
            }
            const bool rotations = std::string(key) == "rotations";
            auto& target = rotations ? s.rotations : s.offsets;
            for (const auto& [bone, v] : sj[key].items()) {
                Vec3 value;
                // VectorIn looks its value up by key, so the bare array is wrapped in a one-entry
                // object. Errors then mention "rotations" or "offsets" along with the bone.
                json holder = {{key, v}};
                // The limit depends on the group: 360 degrees for a rotation, 2 m for an offset.
                // An offset of (0, 2.5, 0) fails, while the same numbers pass as a rotation.
                if (!r.VectorIn(holder, key, value, where + " bone \"" + bone + "\"",
                                rotations ? kMaxPoseRotation : kMaxPoseOffset))
                    return fail();
                target[bone] = value;
            }
        }
        // The key comes from the loop and not from s.name, so moving the state out is harmless
        // here.
        set.states[name] = std::move(s);
    }
    return set;
}

// Calls all three loaders so that the answer does not depend on which tables were already used.
// Empty means that they all loaded. When several are bad and none was loaded before, the ragdoll's
// error is the one returned.
const std::string& CharacterTablesError() {
    LoadedRagdollDef();
    LoadedCharacterDefs();
    LoadedPoseSet();
    return FirstTableError();
}

const RagdollDef* LoadedRagdollDef() {
    // The initialiser runs once, on the first call, and a failure is kept just like a success:
    // later calls return null without reading the file again.
    static const std::optional<RagdollDef> def = [] {
        auto text = ReadAsset("characters/ragdoll.json");
        auto parsed = text ? ParseRagdollDef(*text, "characters/ragdoll.json") : std::nullopt;
        if (text && !parsed) NoteTableError(LastTableError());
        return parsed;
    }();
    return def ? &*def : nullptr;
}

const std::vector<CharacterDef>* LoadedCharacterDefs() {
    static const std::optional<std::vector<CharacterDef>> defs = [] {
        auto text = ReadAsset("characters/characters.json");
        auto parsed = text ? ParseCharacterDefs(*text, "characters/characters.json") : std::nullopt;
        if (text && !parsed) NoteTableError(LastTableError());
        return parsed;
    }();
    return defs ? &*defs : nullptr;
}

std::shared_ptr<const PoseSet> LoadedPoseSet() {
    // The set is const and shared, so holders can keep it without copying and cannot change it for
    // each other.
    static const std::shared_ptr<const PoseSet> set = []() -> std::shared_ptr<const PoseSet> {
        auto text = ReadAsset("poses/onfoot.json");
        if (!text) return nullptr;
        auto parsed = ParsePoseSet(*text, "poses/onfoot.json");
        if (!parsed) {
            NoteTableError(LastTableError());
            return nullptr;
        }
        // The poses on vehicles live in a file of their own, in the same animator.
        auto vehicleText = ReadAsset("poses/vehicles.json");
        auto vehicles = vehicleText ? ParsePoseSet(*vehicleText, "poses/vehicles.json") : std::nullopt;
        // A bad or missing vehicle file discards the on-foot poses too, so callers get the
        // complete set or null. When the file could not be read, ReadAsset has already noted it.
        if (!vehicles) {
            if (vehicleText) NoteTableError(LastTableError());
            return nullptr;
        }
        // merge moves over the states whose names are not taken yet, so a name present in both
        // files keeps its on-foot version.
        parsed->states.merge(vehicles->states);
        return std::make_shared<const PoseSet>(std::move(*parsed));
    }();
    return set;
}

} // namespace td
