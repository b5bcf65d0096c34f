#pragma once
// The character tuning tables in assets/characters and the pose states in assets/poses: plain
// settings structs, read and checked once. A bad file is one log line that names the file and
// the entry, and no result; nothing half-read is used.
#include "engine/core/MathTypes.h"
#include "engine/render/Color.h"
#include "game/character/PoseAnimator.h"
#include "game/core/GameTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace td {

enum class PartShape { Box, Capsule, Sphere };

/// The joint of a part to its parent: twist about `axis`, two swings, break thresholds.
struct JointDef {
    Vec3 axis{1, 0, 0};
    Vec3 swingAxis{0, 0, 1};
    float twistLow = -20;   ///< degrees
    float twistHigh = 20;   ///< degrees, >= twistLow
    float swing1 = 20;      ///< degrees, 0..180
    float swing2 = 20;      ///< degrees, 0..180
    float breakForce = 1e7f;   ///< N, 0..1e7, base value (raised by the body part at creation)
    float breakTorque = 1e7f;  ///< N m, 0..1e7
};

struct PartDef {
    BodyType type = BodyType::Pelvis;
    std::string name;
    std::string parent;  ///< "" for the root
    Vec3 position{0};    ///< local to the parent part
    PartShape shape = PartShape::Box;
    Vec3 size{0.1f};     ///< box
    float radius = 0.05f;  ///< capsule, sphere
    float height = 0.2f;   ///< capsule, total
    Vec3 center{0};        ///< collider centre, local
    float mass = 1;        ///< kg
    std::optional<JointDef> joint;  ///< absent on the root only
};

struct RagdollDef {
    int layer = 9;
    std::vector<PartDef> parts;  ///< parents before children
    const PartDef* Find(BodyType type) const;
};

struct CharacterBuild {
    float body = 1;   ///< torso width multiplier
    float limbs = 1;  ///< limb thickness multiplier
    float head = 1;   ///< head size multiplier
    float belly = 0;  ///< 0 none .. 1 a big round belly
};

struct CharacterDef {
    CharacterType type = CharacterType::None;
    int maxPower = 20;
    CharacterBuild build;
    Color skin, shirt, pants, shoes;
    bool longSleeves = false;  ///< forearms in the shirt's colour
    std::vector<std::string> accessories;
};

/// A part's collider as built for one character: the table's shape widened by the build.
struct PartShapeSize {
    PartShape shape = PartShape::Box;
    Vec3 size{0.1f};
    float radius = 0.05f;
    float height = 0.2f;
    Vec3 center{0};
    Vec3 position{0};  ///< local to the parent part
};
PartShapeSize ResolvePartShape(const RagdollDef& ragdoll, const PartDef& part, const CharacterBuild& build);

/// Parses a ragdoll table; `source` names it in errors. None (logged) when anything is off:
/// unknown types or parents, a second root, a missing joint, a number outside its range
/// (masses, sizes and offsets bounded, limits within ±180 with twist low ≤ high, break
/// thresholds 0 to 1e7), neighbouring masses further apart than 1:4.
std::optional<RagdollDef> ParseRagdollDef(const std::string& text, const std::string& source);
/// Parses the character table; every type from Stickman to Ironman must appear once.
std::optional<std::vector<CharacterDef>> ParseCharacterDefs(const std::string& text, const std::string& source);
/// Parses pose states; every state needs a length above 0 and at most 60 s, rotations within
/// ±360 degrees and offsets within ±2 m.
std::optional<PoseSet> ParsePoseSet(const std::string& text, const std::string& source);

/// The tables from the assets folder, read once and kept (none, logged, when a file is bad).
const RagdollDef* LoadedRagdollDef();
const std::vector<CharacterDef>* LoadedCharacterDefs();
std::shared_ptr<const PoseSet> LoadedPoseSet();
/// The first problem the tables above met, naming the file and the key ("" when all loaded).
const std::string& CharacterTablesError();

/// The type named `name` ("LeftKnee"), if any.
std::optional<BodyType> BodyTypeFromName(const std::string& name);
const char* BodyTypeName(BodyType type);

} // namespace td
