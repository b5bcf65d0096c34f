/*
 * Moves a skeleton's bones from wherever they are to a named pose. Bind collects the bones and
 * their rest transforms once, CrossFade records the starting transforms and the target, and Update
 * passes the frame time to Step, which eases the progress and has Apply write the bones. target_
 * points into the pose set, so that set must stay alive while a fade runs.
 */
#include "game/character/PoseAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace td {

void PoseAnimator::Awake() { Bind(); }

void PoseAnimator::Bind() {
    // bound_ stays false while there are no poses, so CrossFade can still bind a set assigned
    // after Awake.
    if (bound_ || !poses) return;
    bound_ = true;
    // Every bone any state names, found once; the rest pose is what the skeleton was built as.
    auto bind = [&](const std::string& name) {
        if (bones_.count(name)) return;
        Transform* t = gameObject()->name() == name ? &transform() : transform().FindDeep(name);
        if (!t) return;
        Bone b;
        b.object.Reset(t->gameObject());
        b.rest = t->localRotation();
        b.restPosition = t->localPosition();
        bones_.emplace(name, b);
    };
    for (const auto& [stateName, state] : poses->states) {
        for (const auto& [bone, euler] : state.rotations) bind(bone);
        for (const auto& [bone, offset] : state.offsets) bind(bone);
    }
}

bool PoseAnimator::CrossFade(const std::string& state, float normalizedTransition) {
    if (!poses) return false;
    const PoseState* next = poses->Find(state);
    if (!next) return false;
    Bind();
    // The blend starts from wherever the bones are now, mid-transition included.
    for (auto& [name, bone] : bones_) {
        if (GameObject* go = bone.object.Get()) {
            bone.from = go->transform().localRotation();
            bone.fromPosition = go->transform().localPosition();
        }
    }
    target_ = next;
    current_ = state;
    fadeTime_ = 0;
    // A transition of 0.25 to a state 2 s long fades over 0.5 s; zero or less applies the pose at
    // once.
    fadeDuration_ = normalizedTransition > 0 ? normalizedTransition * next->length : 0;
    if (fadeDuration_ <= 0) Apply(1.0f);
    return true;
}

void PoseAnimator::Update() { Step(Time::deltaTime()); }

void PoseAnimator::Step(float dt) {
    // Once a fade has ended nothing is written, which leaves the bones free for the ragdoll.
    if (!target_ || fadeDuration_ <= 0 || fadeTime_ >= fadeDuration_) return;
    fadeTime_ += dt;
    float t = fadeDuration_ > 0 ? Clamp01(fadeTime_ / fadeDuration_) : 1.0f;
    // Smooth-step easing: t = 0.25 gives about 0.16, and 0.5 stays 0.5.
    Apply(t * t * (3.0f - 2.0f * t));
}

void PoseAnimator::Apply(float t) {
    for (auto& [name, bone] : bones_) {
        GameObject* go = bone.object.Get();
        if (!go) continue;
        // A bone the target state does not mention blends back to its rest pose, so nothing
        // lingers from the previous state.
        Quat goal = bone.rest;
        Vec3 goalPosition = bone.restPosition;
        if (auto it = target_->rotations.find(name); it != target_->rotations.end())
            goal = bone.rest * EulerDegrees(it->second);
        if (auto it = target_->offsets.find(name); it != target_->offsets.end())
            goalPosition = bone.restPosition + it->second;
        Transform& tr = go->transform();
        tr.SetLocalRotation(glm::normalize(glm::slerp(bone.from, goal, t)));
        tr.SetLocalPosition(bone.fromPosition + (goalPosition - bone.fromPosition) * t);
    }
}

} // namespace td
