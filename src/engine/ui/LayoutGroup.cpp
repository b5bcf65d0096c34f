/*
 * Runs the layout pass and supplies the helpers that concrete groups arrange with. Fitters run
 * first, children before parents; groups follow from the root down, so a nested group sees the
 * size its parent gave it. Rebuild skips Arrange while the signature is unchanged.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"

#include <cstring>

namespace td {

namespace {
uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001B3ull; }
uint64_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

void FitPass(Transform& t) {
    if (!t.gameObject()->activeInHierarchy()) return;
    for (Transform* c : t.children()) FitPass(*c);
    if (auto* f = t.gameObject()->GetComponent<ContentSizeFitter>(); f && f->isActiveAndEnabled()) f->Fit();
}

void GroupPass(Transform& t) {
    if (!t.gameObject()->activeInHierarchy()) return;
    if (auto* g = t.gameObject()->GetComponent<LayoutGroup>(); g && g->isActiveAndEnabled()) g->Rebuild();
    for (Transform* c : t.children()) GroupPass(*c);
}
} // namespace

void LayoutGroup::UpdateTree(Transform& root) {
    FitPass(root);
    GroupPass(root);
}

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    for (Transform* c : transform().children()) {
        GameObject* go = c->gameObject();
        if (!go->activeSelf() || go->IsDestroyed()) continue;
        if (auto* rt = go->GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

// Positions are left out, so moving a child triggers nothing. Padding and alignment are left out
// too: call SetDirty after changing them.
uint64_t LayoutGroup::Signature() const {
    uint64_t h = 0xCBF29CE484222325ull;
    auto* rt = GetComponent<RectTransform>();
    if (rt) {
        Vec2 s = rt->size();
        h = Mix(Mix(h, Bits(s.x)), Bits(s.y));
    }
    for (RectTransform* c : Children()) {
        Vec2 d = c->sizeDelta();
        h = Mix(Mix(Mix(h, uint64_t(reinterpret_cast<uintptr_t>(c))), Bits(d.x)), Bits(d.y));
    }
    return h | 1;  // never 0, which means "dirty"
}

void LayoutGroup::Rebuild() {
    uint64_t s = Signature();
    if (s == signature_) return;
    Arrange();
    // Hashed again because Arrange may resize children; keeping s would cause another layout next
    // pass.
    signature_ = Signature();
}

void LayoutGroup::Place(RectTransform* child, Vec2 topLeft, Vec2 size) {
    Vec2 pivot = child->pivot();
    // Size (100, 40) at (10, 20) with a centred pivot gives (60, -40); y is negated because the
    // anchor is the top edge.
    Vec2 pos(topLeft.x + pivot.x * size.x, -(topLeft.y + (1 - pivot.y) * size.y));
    child->SetBox(Vec2(0, 1), pivot, pos, size);
}

Vec2 LayoutGroup::AlignedStart(Vec2 block) const {
    auto* rt = GetComponent<RectTransform>();
    Vec2 area = rt ? rt->size() - Vec2(padding.left + padding.right, padding.top + padding.bottom) : Vec2(0);
    int a = int(childAlignment);
    // Value 5 is column 2, row 1: fx 1, fy 0.5.
    float fx = float(a % 3) * 0.5f, fy = float(a / 3) * 0.5f;
    return Vec2(padding.left + (area.x - block.x) * fx, padding.top + (area.y - block.y) * fy);
}

} // namespace td
