/*
 * Turns anchors, pivot, size delta and anchored position into the Transform's local position, and
 * maps between an element's units and screen pixels. The layout setters call Sync before and after
 * a change: the first call takes moves made to the Transform into the anchored position, the
 * second writes the new place. Sizes are not stored: rect() works them out from the parent's
 * rectangle, climbing until a root canvas supplies the screen. LocalToScreen climbs the same way,
 * and point tests and bounds are built on it.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#include <cmath>
#include <vector>

namespace td {

Canvas* RectTransform::RootCanvasHere() const {
    Canvas* c = ownCanvas_.Get();
    return c && c->isRootCanvas() ? c : nullptr;
}

RectTransform* RectTransform::parentRect() const {
    // Layout asks this many times a frame: the direct parent's rectangle is remembered.
    Transform* direct = transform().parent();
    // A new parent makes this comparison fail, so reparenting needs no reset of the cache.
    if (direct && direct == cachedParent_)
        if (RectTransform* rt = cachedParentRect_.Get()) return rt;
    // Plain objects between UI elements (a grouping object) are passed through.
    for (Transform* p = direct; p; p = p->parent())
        if (auto* rt = p->gameObject()->GetComponent<RectTransform>()) {
            // Only a direct parent is cached. With a grouping object in between, that object could
            // move elsewhere while this one's own parent stays the same, and the check above would
            // not notice.
            cachedParent_ = p == direct ? direct : nullptr;
            cachedParentRect_.Reset(p == direct ? rt : nullptr);
            return rt;
        }
    return nullptr;
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // The walk does not stop at the first canvas, so with nested canvases the outermost one wins.
    for (Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

Rect RectTransform::ParentRect() const {
    // A root canvas is its own reference: the screen in canvas units.
    if (Canvas* c = RootCanvasHere()) {
        Vec2 s = c->canvasSize();
        return {-s * 0.5f, s};
    }
    RectTransform* p = parentRect();
    // Without a parent rectangle the reference is empty, so anchors have no effect and the size is
    // the size delta alone.
    return p ? p->rect() : Rect{};
}

void RectTransform::Sync() const {
    Transform& t = gameObject()->transform();
    Vec3 lp = t.localPosition();
    // A difference from the last written position is a move made from outside: written at x 10 and
    // found at 15, it adds 5 to the anchored position. On the first call nothing has been written
    // yet, so the position found there is not counted as a move.
    if (written_ && lp != lastWritten_) anchoredPosition_ += Vec2(lp - lastWritten_);
    Vec3 want(0, 0, lp.z);
    // A root canvas sits on the screen, not in a parent: its own transform is not moved.
    bool rootCanvas = false;
    rootCanvas = RootCanvasHere() != nullptr;
    if (!rootCanvas) {
        Rect pr = ParentRect();
        // The reference point lies between the anchors at the pivot's fraction. In a parent
        // spanning -100 to 100, anchors 0 and 1 with pivot 0.5 give x 0, and an anchored position
        // of 10 then gives local x 10.
        Vec2 anchorPivot = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
        Vec2 p = pr.min + pr.size * anchorPivot + anchoredPosition_;
        want = Vec3(p, lp.z);
        if (want != lp) t.SetLocalPosition(want);
    } else {
        want = lp;
    }
    lastWritten_ = want;
    written_ = true;
}

Vec2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    Sync();
    anchoredPosition_ = v;
    Sync();
}

void RectTransform::SetAnchorMin(Vec2 v) {
    Sync();
    anchorMin_ = v;
    Sync();
}

void RectTransform::SetAnchorMax(Vec2 v) {
    Sync();
    anchorMax_ = v;
    Sync();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    Sync();
}

void RectTransform::SetPivot(Vec2 v) {
    Sync();
    pivot_ = v;
    Sync();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    Sync();
    sizeDelta_ = v;
    Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    float parentSize = ParentRect().size[i];
    Vec2 d = sizeDelta_;
    // The inverse of the size formula in rect(): in a parent 400 wide with anchors 0.25 and 0.75
    // the anchors span 200, so a wanted width of 300 needs a size delta of 100.
    d[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(d);
}

void RectTransform::SetBox(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    Sync();
    anchorMin_ = anchorMax_ = anchor;
    pivot_ = pivot;
    sizeDelta_ = size;
    anchoredPosition_ = position;
    Sync();
}

void RectTransform::SetStretch(Vec2 insetMin, Vec2 insetMax) {
    Sync();
    anchorMin_ = Vec2(0);
    anchorMax_ = Vec2(1);
    // With insets of 10 left and 30 right in a parent 200 wide, the delta of -40 leaves a width of
    // 160, and pivot 0.5 gives position -10.
    sizeDelta_ = -(insetMin + insetMax);
    // The pivot lies between the insets in proportion to its place in the rectangle.
    anchoredPosition_ = insetMin * (Vec2(1) - pivot_) - insetMax * pivot_;
    Sync();
}

Rect RectTransform::rect() const {
    Rect pr = ParentRect();
    Vec2 size = pr.size * (anchorMax_ - anchorMin_) + sizeDelta_;
    // A root canvas covers the whole screen, whatever its anchors and size delta say.
    if (RootCanvasHere()) size = pr.size;
    return {-pivot_ * size, size};
}

Mat4 RectTransform::LocalToScreen() const {
    Sync();
    const Transform& t = gameObject()->transform();
    if (Canvas* c = RootCanvasHere()) {
        // The canvas fills the screen: its pivot lands on the screen's pivot point.
        Vec2 s = c->canvasSize();
        float k = c->scaleFactor();
        Mat4 m = glm::scale(Mat4(1), Vec3(k, k, 1));
        return glm::translate(m, Vec3(s * pivot_, 0));
    }
    Mat4 parent(1);
    RectTransform* prt = parentRect();
    if (prt) parent = prt->LocalToScreen();
    // Plain grouping objects in between add their own local pose.
    std::vector<const Transform*> between;
    for (const Transform* p = t.parent(); p && (!prt || p != &prt->transform()); p = p->parent()) between.push_back(p);
    // The list was gathered from the inside out, so it is applied in reverse, outermost first.
    for (auto it = between.rbegin(); it != between.rend(); ++it) {
        const Transform* b = *it;
        parent = glm::translate(parent, Vec3(b->localPosition().x, b->localPosition().y, 0));
        parent = glm::scale(parent * glm::mat4_cast(b->localRotation()), b->localScale());
    }
    Vec3 lp = t.localPosition();
    Mat4 m = glm::translate(parent, Vec3(lp.x, lp.y, 0));
    m = m * glm::mat4_cast(t.localRotation());
    return glm::scale(m, t.localScale());
}

Vec2 RectTransform::LocalToScreenPoint(Vec2 local) const { return Vec2(LocalToScreen() * Vec4(local, 0, 1)); }

bool RectTransform::ScreenToLocalPoint(Vec2 screen, Vec2& local) const {
    Mat4 m = LocalToScreen();
    // Only the plane's 2D part matters: solve the 2x2 system of its x / y columns.
    float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    float det = a * d - b * c;
    // An element scaled to zero on an axis has no inverse. `local` is then left untouched, so
    // callers must check the result before using it.
    if (std::abs(det) < 1e-12f) return false;
    Vec2 r = screen - Vec2(m[3][0], m[3][1]);
    local = Vec2((d * r.x - b * r.y) / det, (-c * r.x + a * r.y) / det);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return ScreenToLocalPoint(screen, local) && rect().Contains(local);
}

void RectTransform::GetScreenCorners(Vec2 out[4]) const {
    Rect r = rect();
    Mat4 m = LocalToScreen();
    Vec2 pts[4] = {r.min, {r.min.x, r.max().y}, r.max(), {r.max().x, r.min.y}};
    for (int i = 0; i < 4; ++i) out[i] = Vec2(m * Vec4(pts[i], 0, 1));
}

Rect RectTransform::ScreenBounds() const {
    Vec2 c[4];
    GetScreenCorners(c);
    // Rotation can put any corner at an extreme, so all four are compared.
    Vec2 lo = c[0], hi = c[0];
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, c[i]);
        hi = glm::max(hi, c[i]);
    }
    return {lo, hi - lo};
}

} // namespace td
