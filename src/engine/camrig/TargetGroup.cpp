/*
 * Keeps a list of weighted targets and reduces it to a weighted centre or to a box around their
 * spheres. Entries whose target resolves to null or whose weight is not positive stay listed but
 * are left out of the results, so a group with members can still count as empty.
 */
#include "engine/camrig/TargetGroup.h"

#include <algorithm>

namespace td {

void TargetGroup::AddMember(GameObject* target, float weight, float radius) {
    if (!target) return;
    if (int i = FindMember(target); i >= 0) {
        members[size_t(i)].weight = weight;
        members[size_t(i)].radius = radius;
        return;
    }
    members.push_back({Ref<GameObject>(target), weight, radius});
}

void TargetGroup::RemoveMember(GameObject* target) {
    // Passing null drops the entries whose target no longer resolves.
    std::erase_if(members, [&](const TargetGroupMember& m) { return m.target.Get() == target; });
}

int TargetGroup::FindMember(const GameObject* target) const {
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i].target.Get() == target) return int(i);
    return -1;
}

bool TargetGroup::IsEmpty() const {
    bool empty = true;
    ForEachMember([&](const Vec3&, float) { empty = false; });
    return empty;
}

Vec3 TargetGroup::Center() const {
    Vec3 sum(0);
    float w = 0;
    // Weights 1 and 3 at x = 0 and x = 4 give 12 / 4 = 3.
    for (const TargetGroupMember& m : members)
        if (GameObject* go = m.target.Get(); go && m.weight > 0) {
            sum += go->transform().position() * m.weight;
            w += m.weight;
        }
    return w > 0 ? sum / w : transform().position();
}

bool TargetGroup::GetBounds(Vec3& lo, Vec3& hi) const {
    bool any = false;
    ForEachMember([&](const Vec3& p, float r) {
        Vec3 a = p - Vec3(r), b = p + Vec3(r);
        // The first member sets the box outright, so callers may pass uninitialised corners.
        lo = any ? glm::min(lo, a) : a;
        hi = any ? glm::max(hi, b) : b;
        any = true;
    });
    return any;
}

Vec3 TargetGroup::BoundingCenter() const {
    Vec3 lo, hi;
    return GetBounds(lo, hi) ? (lo + hi) * 0.5f : Center();
}

} // namespace td
