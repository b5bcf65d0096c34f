#pragma once
// What a replay holds: quantised poses of what is drawn, frame by frame, and the moments of the
// run (sounds, effects, score events). Poses are kept in fixed point so a minute-long run stays
// small, and a frame keeps only the drawables that changed since the frame before.
#include "engine/core/MathTypes.h"
#include "engine/render/Material.h"

#include <cstdint>
#include <string>
#include <vector>

namespace td {

/// Position step of a quantised pose (m): a millimetre, far below what a player can see.
constexpr float kReplayPositionStep = 1.0f / 1024.0f;
/// Quaternion components are kept as signed 16-bit fractions of this.
constexpr float kReplayRotationScale = 32767.0f;
/// Positions farther than this from the origin are clamped (m); courses span a few hundred.
constexpr float kReplayMaxCoordinate = 1.0e6f;

/// A world pose in fixed point: position in kReplayPositionStep units, rotation as a unit
/// quaternion in 1/32767 steps, scale as it is (it seldom changes and has no natural step).
struct QuantPose {
    int32_t p[3] = {0, 0, 0};
    int16_t q[4] = {0, 0, 0, 32767};  // x, y, z, w
    float s[3] = {1, 1, 1};
    bool operator==(const QuantPose&) const = default;
};

QuantPose QuantisePose(const Vec3& position, const Quat& rotation, const Vec3& scale);
Vec3 PosePosition(const QuantPose& pose);
Quat PoseRotation(const QuantPose& pose);
Vec3 PoseScale(const QuantPose& pose);

/// One drawn thing as it stands in a frame: where, which mesh and material, its colour
/// (RGBA, 8 bits each: a part flashing red or showing its bone) and whether it shows.
struct DrawState {
    QuantPose pose;
    uint32_t color = 0xffffffffu;
    uint16_t mesh = 0;
    uint16_t material = 0;
    bool visible = false;
    bool operator==(const DrawState&) const = default;
};

/// A drawable whose state changed in a frame.
struct DrawDelta {
    uint32_t drawable = 0;
    DrawState state;
};

/// One recorded frame: the game time since the launch, the camera as it was, and what changed.
struct ReplayFrame {
    float time = 0;         ///< seconds of game time since the launch
    QuantPose camera;       ///< the view the player had
    float fieldOfView = 60;  ///< degrees
    Vec3 focus{0};          ///< the character's main body, what the free camera orbits
    std::vector<DrawDelta> deltas;
};

/// A sound heard in the run.
struct SoundMoment {
    int frame = 0;  ///< recorded frame number (counted from the launch, drops included)
    uint16_t clip = 0;
    float volume = 1;
    float pitch = 1;
};

/// A particle effect started in the run.
struct EffectMoment {
    int frame = 0;
    uint16_t effect = 0;  ///< index into the recording's effect settings
    QuantPose pose;
};

/// What a score event was, for the injury report and the scrub bar's markers.
enum class ScoreKind : int {
    Hit = 0,         // a hit on a body part
    HeavyHit = 1,    // a hit above 100
    BoneBreak = 2,   // a bone broke
    Dismember = 3,   // a limb was torn off
    AirTime = 4,     // 1.5 s in the air
    Flip = 5,        // a full turn
    VehiclePart = 6, // a piece broke off the vehicle
};
constexpr int kScoreKindCount = 7;

/// One score event: when, what, which body part (-1 for none), how many points.
struct ScoreMoment {
    float time = 0;  ///< seconds since the launch
    ScoreKind kind = ScoreKind::Hit;
    int bodyPart = -1;
    int points = 0;
    bool operator==(const ScoreMoment&) const = default;
};

/// The player-facing words for a kind ("Bone broken") and whether the scrub bar marks it.
const char* ScoreKindText(ScoreKind kind);
bool ScoreKindMarked(ScoreKind kind);
/// The body part's name ("Left knee"), or "" for -1 and values outside the skeleton.
const char* BodyPartText(int bodyPart);

/// How the run's world was lit: its sky, ambient light, fog and sun, so a replay looks the same
/// wherever it is played.
struct ReplayLook {
    bool hasSky = false;
    SkyParams sky;
    int ambientMode = 0;  // AmbientMode
    Color ambientLight, ambientGroundColor;
    float ambientIntensity = 1;
    bool fog = true;
    int fogMode = 0;  // FogMode
    bool fogFollowsSky = true;
    Color fogColor;
    float fogStart = 60, fogEnd = 260, fogDensity = 0.01f;
    bool hasSun = false;
    Quat sunRotation{1, 0, 0, 0};
    Color sunColor;
    float sunIntensity = 1;
    bool sunColorFromSky = true;
    int sunShadows = 2;  // LightShadows
    float shadowStrength = 0.8f, shadowDistance = 70;
};

/// What a replay file says it was recorded with.
struct ReplayContent {
    std::string gameVersion;  ///< the game's version string
    int map = 0;              ///< map number (20 for a custom map)
    std::string course;       ///< the course's name
    std::string character, vehicle, kit;
    bool operator==(const ReplayContent&) const = default;
};

} // namespace td
