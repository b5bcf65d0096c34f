/*
 * Measures sprites and generates white rounded boxes, rings and discs pixel by pixel. MakeRounded
 * draws the shape into the alpha channel, and RoundedRect and Circle cache its results, so equal
 * requests share one sprite and a change to it reaches all its holders.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace td {

Vec2 Sprite::size() const {
    if (!texture) return Vec2(0);
    return Vec2(float(texture->width()) * uvRect.z, float(texture->height()) * uvRect.w);
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<UITexture> texture) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    return s;
}

namespace {
// Coverage of a pixel centre by a rounded box (signed distance, anti-aliased over one pixel).
float RoundedCoverage(float px, float py, float half, float radius) {
    // Taking absolute values folds the four corners into one; q is measured from the centre of
    // that corner's arc.
    float qx = std::abs(px) - (half - radius), qy = std::abs(py) - (half - radius);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    float inside = std::min(std::max(qx, qy), 0.0f);
    float d = outside + inside - radius;
    // A pixel centre right on the edge gets 0.5, and one half a pixel inside gets 1.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

std::shared_ptr<Sprite> MakeRounded(int radius, int outline, bool disc) {
    radius = std::max(radius, 1);
    // For a disc `radius` holds the diameter. A box of radius 8 is 20 pixels wide with borders of
    // 10, so each border holds the whole corner and 2 straight pixels.
    int n = disc ? radius : radius * 2 + 4;
    float half = float(n) * 0.5f;
    std::vector<uint8_t> px(size_t(n) * size_t(n) * 4, 255);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float cx = float(x) + 0.5f - half, cy = float(y) + 0.5f - half;
            float r = disc ? half : float(radius);
            float a = RoundedCoverage(cx, cy, half, r);
            if (outline > 0) {
                // Subtracting a box smaller by `outline` on each side leaves the ring.
                float inner = RoundedCoverage(cx, cy, half - float(outline), std::max(1.0f, r - float(outline)));
                a = std::max(0.0f, a - inner);
            }
            px[(size_t(y) * size_t(n) + size_t(x)) * 4 + 3] = uint8_t(std::lround(a * 255));
        }
    auto s = Sprite::FromTexture(UITexture::FromPixels(n, n, std::move(px)));
    float b = disc ? 0.0f : float(radius + 2);
    s->border = Vec4(b);
    return s;
}
} // namespace

std::shared_ptr<Sprite> Sprite::RoundedRect(int radius, int outline) {
    static std::map<std::pair<int, int>, std::shared_ptr<Sprite>> cache;
    auto& s = cache[{radius, outline}];
    if (!s) s = MakeRounded(radius, outline, false);
    return s;
}

std::shared_ptr<Sprite> Sprite::Circle(int diameter) {
    static std::map<int, std::shared_ptr<Sprite>> cache;
    auto& s = cache[diameter];
    if (!s) s = MakeRounded(diameter, 0, true);
    return s;
}

} // namespace td
