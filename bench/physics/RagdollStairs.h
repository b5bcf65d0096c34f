#pragma once
// Test content: a 17-part ragdoll of capsules joined by character joints, standing on the top
// step of a flight of 30 stairs and nudged forward. Built twice from one table: through the
// engine's components and directly on Bullet, so the bench can compare the two steps.
#include "engine/core/MathTypes.h"

#include <memory>
#include <string>
#include <vector>

class btDiscreteDynamicsWorld;

namespace td {
class CharacterJoint;
class GameObject;
class Rigidbody;
}

namespace td::bench {

/// One part of the ragdoll in its standing pose (world space, feet at y = 0, facing +Z).
struct PartDef {
    const char* name;
    int parent;          // index of the part it hangs from, -1 for the root
    Vec3 center;
    float radius;
    float height;        // capsule length, caps included
    int direction;       // capsule axis: 0 X, 1 Y, 2 Z
    float mass;
    Vec3 anchor;         // joint point (world, standing pose)
    Vec3 twistAxis;
    Vec3 swingAxis;
    float lowTwist, highTwist, swing1, swing2;  // degrees; twist right-handed about twistAxis
};

struct StairsDef {
    int steps = 30;
    float rise = 0.3f;
    float run = 0.3f;
    float width = 6.0f;
};

const std::vector<PartDef>& RagdollParts();
const StairsDef& Stairs();
/// Where the ragdoll's standing pose is moved to: on the top step.
Vec3 RagdollStart();
/// Initial push of every part (m/s), in the scene built to match Bullet to the bit.
Vec3 RagdollPush();

/// How the scene is set up: to match the direct build to the bit (every part pushed, no spin
/// cap, never asleep), or as the game runs a character (the game's spin cap and sleep test, and
/// the launch: a velocity change of the hips alone at a point off its centre, which sets the
/// doll tumbling).
enum class SceneStyle { Identical, GameLike };
/// The game's launch at 80 % of a character's usual power of 20: (0, 16, 16) m/s.
Vec3 LaunchVelocityChange();
/// Where the launch pushes the hips, relative to the hips' centre (m): below and behind, as a
/// push point under the doll gives.
Vec3 LaunchPointOffset();
/// The game's spin cap (rad/s) and sleep threshold (J/kg), the engine's defaults.
constexpr float kGameSpinCap = 7.0f;
constexpr float kGameSleepThreshold = 0.005f;
constexpr float kJointBreakForce = 6000.0f;
constexpr float kJointBreakTorque = 1500.0f;
/// Friction of every surface (0.25: the engine's average and Bullet's product agree exactly).
constexpr float kSurfaceFriction = 0.25f;
/// Top of the stairs (or of the ground) under a point; the ground's top is y = 0.
float SurfaceHeight(float x, float z);
/// How deep a point is inside a step (m, 0 when outside every step).
float DepthInsideSteps(const Vec3& p);
/// Joint frame rotation with X along `twist` and Y along `swing` made square to it.
Quat JointFrame(const Vec3& twist, const Vec3& swing);

/// The scene built from engine components: part objects nested like a skeleton, or all at the
/// root (the layout that matches the direct build bit for bit).
struct EngineRagdoll {
    GameObject* root = nullptr;
    std::vector<Rigidbody*> parts;
    std::vector<CharacterJoint*> joints;  // joints[i] belongs to parts[i + 1]
};
EngineRagdoll BuildEngineRagdollStairs(bool nested, SceneStyle style = SceneStyle::Identical);
/// The game's launch of a game-like scene: call once after building, before the first step.
void LaunchEngineRagdoll(const EngineRagdoll& doll);

/// The same scene straight on Bullet, with the same per-step work a game needs: one step,
/// break checks from joint feedback, poses read back.
class DirectRagdollStairs {
public:
    explicit DirectRagdollStairs(SceneStyle style = SceneStyle::Identical);
    ~DirectRagdollStairs();
    void Step(float dt);
    int brokenJoints() const { return broken_; }
    const std::vector<Vec3>& positions() const { return positions_; }

private:
    struct Impl;
    void UpdateSleep(float dt);
    std::unique_ptr<Impl> impl_;
    std::vector<Vec3> positions_;
    int broken_ = 0;
};

} // namespace td::bench
