#pragma once
// TargetGroup: a set of objects a camera frames together, each with a weight (its pull on the
// centre; 0 leaves it out) and a radius (the room it needs around its position).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <vector>

namespace td {

struct TargetGroupMember {
    Ref<GameObject> target;
    float weight = 1.0f;
    float radius = 0.0f;
};

class TargetGroup : public Component {
public:
    std::vector<TargetGroupMember> members;

    /// Adds a member (a repeat of one already in the group updates its weight and radius).
    void AddMember(GameObject* target, float weight, float radius);
    void RemoveMember(GameObject* target);
    /// Index of the member, or -1.
    int FindMember(const GameObject* target) const;
    /// No live member with a positive weight.
    bool IsEmpty() const;
    /// Weighted mean of the members' positions (this object's position when empty).
    Vec3 Center() const;
    /// Box around every member's sphere; false (untouched) when empty.
    bool GetBounds(Vec3& min, Vec3& max) const;
    /// Centre of that box (what a framing camera aims at); Center() when empty.
    Vec3 BoundingCenter() const;
    /// Calls fn(position, radius) for every live member with a positive weight.
    template <class Fn> void ForEachMember(Fn fn) const {
        for (const TargetGroupMember& m : members)
            if (GameObject* go = m.target.Get(); go && m.weight > 0) fn(go->transform().position(), m.radius);
    }
};

} // namespace td
