/*
 * Lists enabled renderers, copies materials for editing and bounds placed meshes. Each listed
 * renderer stores its index so OnDisable needs no search; list order therefore changes.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace td {

namespace {
std::vector<MeshRenderer*>& Renderers() {
    static std::vector<MeshRenderer*> v;
    return v;
}
} // namespace

const std::shared_ptr<Material>& MeshRenderer::material() {
    if (!ownsCopy_) {
        material_ = material_ ? material_->Clone() : std::make_shared<Material>();
        ownsCopy_ = true;
    }
    return material_;
}

Vec4 MeshRenderer::WorldBoundingSphere() const {
    if (!mesh_) return Vec4(transform().position(), 0);
    const Bounds& b = mesh_->bounds();
    const Mat4& m = transform().localToWorldMatrix();
    Vec3 c = Vec3(m * Vec4(b.center, 1));
    // The longest axis scale covers the others: extents (1, 1, 1) have length 1.73, so scale (1,
    // 2, 1) gives radius 3.46.
    float s = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
    return Vec4(c, glm::length(b.extents) * s);
}

const std::vector<MeshRenderer*>& MeshRenderer::All() { return Renderers(); }

// Swap-remove keeps enable / disable O(1) with thousands of course pieces.
void MeshRenderer::OnEnable() {
    slot_ = Renderers().size();
    Renderers().push_back(this);
}

void MeshRenderer::OnDisable() {
    auto& v = Renderers();
    if (slot_ >= v.size() || v[slot_] != this) return;
    v[slot_] = v.back();
    // The renderer moved into the gap must learn its new index, or its own OnDisable would miss
    // it.
    v[slot_]->slot_ = slot_;
    v.pop_back();
}

} // namespace td
