#pragma once
// PoseAnimator: the character's animation controller. It holds named pose states, each a set
// of bone rotations (and a few bone offsets), and cross-fades the skeleton from where it is to
// a state over a fraction of the state's length. Switching it off leaves the bones where they
// are, so the ragdoll takes over from the last pose.
// [X] named states, cross-fade by normalised transition time, smooth-step blend
// [X] bones found by object name under the animator's object; missing bones are skipped
// [X] root motion off: the animator's own object never moves
// [ ] no keyframed clips: a state is one held pose
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace td {

class Transform;

/// One pose: bone name -> local Euler degrees added to the bone's rest rotation, and bone
/// name -> local offset added to its rest position.
struct PoseState {
    std::string name;
    float length = 1.0f;  ///< seconds; transitions are fractions of it
    std::map<std::string, Vec3> rotations;
    std::map<std::string, Vec3> offsets;
};

/// The states an animator can play, by name.
struct PoseSet {
    std::map<std::string, PoseState> states;
    const PoseState* Find(const std::string& name) const {
        auto it = states.find(name);
        return it == states.end() ? nullptr : &it->second;
    }
};

class PoseAnimator : public Component {
public:
    std::shared_ptr<const PoseSet> poses;
    /// Root motion moves the animator's own object; the game keeps it off.
    bool applyRootMotion = false;

    void Awake() override;
    void Update() override;

    /// Starts blending to `state` over normalizedTransition × the state's length. False (and
    /// nothing changes) for an unknown state.
    bool CrossFade(const std::string& state, float normalizedTransition);
    /// Jumps to `state` at once.
    bool Play(const std::string& state) { return CrossFade(state, 0.0f); }
    const std::string& currentState() const { return current_; }
    bool IsInTransition() const { return fadeDuration_ > 0 && fadeTime_ < fadeDuration_; }
    /// Advances the blend by `dt` seconds (Update does this with the frame time).
    void Step(float dt);

private:
    struct Bone {
        Ref<GameObject> object;
        Quat rest{1, 0, 0, 0};
        Vec3 restPosition{0};
        Quat from{1, 0, 0, 0};
        Vec3 fromPosition{0};
    };
    void Bind();
    void Apply(float t);

    std::map<std::string, Bone> bones_;
    bool bound_ = false;
    std::string current_;
    const PoseState* target_ = nullptr;
    float fadeTime_ = 0;
    float fadeDuration_ = 0;
};

} // namespace td
