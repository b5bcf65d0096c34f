/*
 * Turns a rectangle and an optional sprite into quads and triangles for the UI draw list. Populate
 * gathers the rectangle, screen matrix, texture and tint, then emits one quad or hands them to the
 * sliced or filled variant. Shapes are worked out in the rectangle's own units and go through
 * Apply last, so the matrix acts on finished corners. Without a sprite the white texture leaves
 * the tint as a plain colour.
 */
#include "engine/ui/Image.h"

#include "engine/render/Texture.h"
#include "engine/ui/UIDrawList.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace td {

namespace {
Vec2 Apply(const Mat4& m, Vec2 p) { return Vec2(m * Vec4(p, 0, 1)); }

// Maps a point of the rectangle to the sprite's UVs.
struct UVMap {
    Rect r;
    Vec4 uv;
    Vec2 operator()(Vec2 p) const {
        // An empty rectangle maps to the sprite's first corner instead of dividing by zero.
        Vec2 t = r.size.x > 0 && r.size.y > 0 ? (p - r.min) / r.size : Vec2(0);
        return Vec2(uv.x + t.x * uv.z, uv.y + t.y * uv.w);
    }
};

void AddBox(UIDrawList& list, const Mat4& m, Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, const Vec4& c, UITexture* tex) {
    // Callers may pass boxes with no area, such as the slices of a zero border; they are dropped
    // here.
    if (hi.x - lo.x <= 0 || hi.y - lo.y <= 0) return;
    Vec2 p[4] = {Apply(m, lo), Apply(m, {lo.x, hi.y}), Apply(m, hi), Apply(m, {hi.x, lo.y})};
    Vec2 uv[4] = {uvLo, {uvLo.x, uvHi.y}, uvHi, {uvHi.x, uvLo.y}};
    list.AddQuad(p, uv, c, tex);
}
} // namespace

void Image::SetTexture(const std::shared_ptr<Texture>& texture) {
    if (!texture) {
        sprite.reset();
        return;
    }
    // One UI texture per renderer texture, so rows sharing an icon share its upload.
    static std::map<uint64_t, std::pair<std::weak_ptr<Texture>, std::weak_ptr<Sprite>>> cache;
    auto& entry = cache[texture->resourceId()];
    std::shared_ptr<Sprite> s = entry.second.lock();
    // The cache holds only weak references, so the id alone proves nothing: the sprite must still
    // be alive and the stored texture must be this very object.
    if (!s || entry.first.lock() != texture) {
        s = Sprite::FromTexture(UITexture::FromTexture(texture));
        entry = {texture, s};
    }
    sprite = s;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite || !rt) return;
    Vec2 s = sprite->size();
    rt->SetSizeWithCurrentAnchors(Axis::Horizontal, s.x);
    rt->SetSizeWithCurrentAnchors(Axis::Vertical, s.y);
}

void Image::Populate(UIDrawList& list) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Mat4 m = rt->LocalToScreen();
    UITexture* tex = sprite && sprite->texture ? sprite->texture.get() : UITexture::White().get();
    Vec4 c = drawColor();
    // Sliced without a sprite has no border to read and falls through to the plain quad.
    if (type == ImageType::Sliced && sprite) return PopulateSliced(list, m, r, tex, c);
    if (type == ImageType::Filled) return PopulateFilled(list, m, r, tex, c);
    Vec4 uv = sprite ? sprite->uvRect : Vec4(0, 0, 1, 1);
    AddBox(list, m, r.min, r.max(), {uv.x, uv.y}, {uv.x + uv.z, uv.y + uv.w}, c, tex);
}

void Image::PopulateSliced(UIDrawList& list, const Mat4& m, const Rect& r, UITexture* tex, const Vec4& c) const {
    Vec4 uv = sprite->uvRect;
    Vec2 texSize(float(tex->width()), float(tex->height()));
    float ppu = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1.0f;
    Vec4 b = sprite->border / ppu;  // left, bottom, right, top in canvas units
    // Borders wider than the rectangle shrink together so the corners meet.
    float sx = b.x + b.z > r.size.x && b.x + b.z > 0 ? r.size.x / (b.x + b.z) : 1.0f;
    // Borders of 30 and 30 in a height of 40 scale by 2/3 to 20 each, which closes the middle row.
    float sy = b.y + b.w > r.size.y && b.y + b.w > 0 ? r.size.y / (b.y + b.w) : 1.0f;
    float xs[4] = {r.min.x, r.min.x + b.x * sx, r.max().x - b.z * sx, r.max().x};
    float ys[4] = {r.min.y, r.min.y + b.y * sy, r.max().y - b.w * sy, r.max().y};
    // UVs take the border in texture pixels, unscaled: shrinking a border on screen must not
    // change which part of the picture it shows.
    Vec4 pb = sprite->border;
    float us[4] = {uv.x, uv.x + pb.x / texSize.x, uv.x + uv.z - pb.z / texSize.x, uv.x + uv.z};
    float vs[4] = {uv.y, uv.y + pb.y / texSize.y, uv.y + uv.w - pb.w / texSize.y, uv.y + uv.w};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            AddBox(list, m, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, c, tex);
}

void Image::PopulateFilled(UIDrawList& list, const Mat4& m, const Rect& r, UITexture* tex, const Vec4& c) const {
    if (fillAmount_ <= 0) return;
    Vec4 uvr = sprite ? sprite->uvRect : Vec4(0, 0, 1, 1);
    UVMap uvAt{r, uvr};
    if (fillMethod != FillMethod::Radial360) {
        int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        Vec2 lo = r.min, hi = r.max();
        float len = r.size[axis] * fillAmount_;
        // Any origin other than 1 fills from the low edge. Width 200 at amount 0.25 gives a box 50
        // wide, and uvAt crops the picture to that quarter rather than squeezing it.
        if (fillOrigin == 1) lo[axis] = hi[axis] - len;
        else hi[axis] = lo[axis] + len;
        AddBox(list, m, lo, hi, uvAt(lo), uvAt(hi), c, tex);
        return;
    }
    // Radial: a fan from the centre through the rectangle's edge, swept from the origin side.
    Vec2 centre = r.center(), half = r.size * 0.5f;
    // Origins 0, 1, 2, 3 start at 90, 0, -90 and -180 degrees; angles grow counter-clockwise, so a
    // clockwise fill subtracts.
    float startDeg = 90.0f - 90.0f * float(std::clamp(fillOrigin, 0, 3));
    float dir = fillClockwise ? -1.0f : 1.0f;
    float sweep = 360.0f * fillAmount_;
    auto edge = [&](float deg) {
        float a = deg * kDeg2Rad;
        Vec2 d(std::cos(a), std::sin(a));
        // At 45 degrees both components are about 0.707, so k is 1.414 and the point becomes (1,
        // 1), the rectangle's corner once scaled by half.
        float k = 1.0f / std::max(std::abs(d.x), std::abs(d.y));  // onto the unit square
        return centre + d * k * half;
    };
    // The origin is the middle of a side, so the corners lie 45, 135, 225 and 315 degrees on;
    // the fan breaks there to keep its edge straight.
    std::vector<float> angles{0.0f};
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f})
        if (corner < sweep) angles.push_back(corner);
    // Amount 0.5 sweeps 180 degrees and gives 0, 45, 135, 180: three triangles.
    angles.push_back(sweep);
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        Vec2 a = edge(startDeg + dir * angles[i]), b = edge(startDeg + dir * angles[i + 1]);
        Vec2 p[3] = {Apply(m, centre), Apply(m, a), Apply(m, b)};
        Vec2 uv[3] = {uvAt(centre), uvAt(a), uvAt(b)};
        list.AddTriangle(p, uv, c, tex);
    }
}

} // namespace td
