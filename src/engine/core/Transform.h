#pragma once
// Transform: where an object is, in the hierarchy and in the world.
// [X] parent and ordered children, sibling index, move to first
// [X] local and world position / rotation (quaternion, Euler degrees in and out), local and
//     lossy scale, forward / up / right, point and direction transforms
// [X] child lookup by name and by path "A/B/C"
// [X] a change counter per transform (its own or an ancestor's change bumps it) so physics can
//     tell a teleport from its own writes
// [ ] no shear: lossy scale is the product of the scales up the chain
#include "engine/core/MathTypes.h"

#include <string_view>
#include <vector>

namespace td {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}

    GameObject* gameObject() const { return gameObject_; }

    // Hierarchy
    Transform* parent() const { return parent_; }
    /// Moves this transform under `parent` (null: to the scene root). With worldPositionStays
    /// the world pose is kept, else the local pose is.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const { return children_[size_t(index)]; }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// Direct child by name, or by a path of names "A/B/C". Null if absent.
    Transform* Find(std::string_view path) const;
    /// First descendant (depth first, in order) with this name.
    Transform* FindDeep(std::string_view name) const;
    Transform* root();
    bool IsChildOf(const Transform* other) const;

    // Local pose
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return ToEulerDegrees(localRotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerDegrees(degrees)); }

    // World pose
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 eulerAngles() const { return ToEulerDegrees(rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerDegrees(degrees)); }

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    /// Turns the forward axis to `dir`.
    void SetForward(const Vec3& dir) { SetRotation(LookRotation(dir, Vec3(0, 1, 0))); }
    void LookAt(const Vec3& worldPoint, const Vec3& up = Vec3(0, 1, 0));
    void Translate(const Vec3& delta, bool worldSpace = false);
    /// Rotates by Euler degrees, in local space by default.
    void Rotate(const Vec3& degrees, bool worldSpace = false);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    Vec3 TransformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1)); }
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
    Vec3 TransformVector(const Vec3& v) const { return Vec3(localToWorldMatrix() * Vec4(v, 0)); }

    /// Bumped whenever this transform's world pose may have changed.
    uint32_t version() const { return version_; }
    /// Asks for the memory version() reads, for a loop over many transforms that will read it
    /// soon: the misses of several then overlap. Only a hint.
    void PrefetchVersion() const {
#if defined(__GNUC__) || defined(__clang__)
        __builtin_prefetch(&version_);
#endif
    }

private:
    friend class GameObject;
    friend class World;
    void MarkDirty();
    void DetachFromParent();
    void UpdateWorld() const;

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    // Beside the parent, where a walk over many transforms finds both on one cache line.
    uint32_t version_ = 1;
    std::vector<Transform*> children_;

    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};

    mutable bool dirty_ = true;
    mutable Mat4 world_{1};
    mutable Quat worldRotation_{1, 0, 0, 0};
};

} // namespace td
