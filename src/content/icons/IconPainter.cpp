#include "content/icons/IconPainter.h"

#include <algorithm>
#include <cmath>

namespace td {

namespace {
// std::lround of a value in 0..255, without the library call (this runs for every pixel of
// every shape): in double the sum is exact, so truncating it rounds halves up as lround does.
uint8_t RoundByte(float v) { return uint8_t(int(double(v) + 0.5)); }
// Pixels of slack when a shape's distance is trusted to skip the pixels next to one.
constexpr float kSkipSlack = 1.0f;
} // namespace

IconPainter::IconPainter(int size) : size_(std::max(size, 1)), pixels_(size_t(size_) * size_t(size_) * 4, 0) {}

IconPainter::Shape IconPainter::Disc(Vec2 centre, float radius) {
    return [=](Vec2 p) { return glm::length(p - centre) - radius; };
}

IconPainter::Shape IconPainter::Ring(Vec2 centre, float radius, float width) {
    return [=](Vec2 p) { return std::fabs(glm::length(p - centre) - radius) - width * 0.5f; };
}

IconPainter::Shape IconPainter::Capsule(Vec2 a, Vec2 b, float radius) {
    return [=](Vec2 p) {
        Vec2 ab = b - a;
        float len2 = glm::dot(ab, ab);
        float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        return glm::length(p - (a + ab * t)) - radius;
    };
}

IconPainter::Shape IconPainter::Box(Vec2 centre, Vec2 half, float corner) {
    return [=](Vec2 p) {
        Vec2 q = glm::abs(p - centre) - (half - Vec2(corner));
        return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
    };
}

IconPainter::Shape IconPainter::Polygon(std::vector<Vec2> v) {
    return [v = std::move(v)](Vec2 p) {
        if (v.size() < 3) return 1e9f;
        // Distance to the nearest edge, signed by the even-odd rule.
        float d = glm::dot(p - v[0], p - v[0]);
        bool inside = false;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            Vec2 e = v[j] - v[i], w = p - v[i];
            Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                inside = !inside;
        }
        return (inside ? -1.0f : 1.0f) * std::sqrt(d);
    };
}

IconPainter::Shape IconPainter::Cut(Shape a, Shape b) {
    return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}

IconPainter::Shape IconPainter::Join(Shape a, Shape b) {
    return [=](Vec2 p) { return std::min(a(p), b(p)); };
}

void IconPainter::Blend(int x, int y, Color c, float coverage) {
    float a = c.a * coverage;
    if (a <= 0) return;
    uint8_t* px = &pixels_[(size_t(y) * size_t(size_) + size_t(x)) * 4];
    float da = float(px[3]) / 255.0f;
    float outA = a + da * (1 - a);
    const float src[3] = {c.r, c.g, c.b};
    for (int k = 0; k < 3; ++k) {
        float d = float(px[k]) / 255.0f;
        float v = outA > 0 ? (src[k] * a + d * da * (1 - a)) / outA : 0.0f;
        px[k] = RoundByte(std::clamp(v, 0.0f, 1.0f) * 255);
    }
    px[3] = RoundByte(std::clamp(outA, 0.0f, 1.0f) * 255);
}

void IconPainter::Paint(const Shape& shape, Color fill, float outline) {
    const float n = float(size_);
    // Beyond this distance (pixels) neither the fill nor its outline reaches; the slack covers
    // rounding in the shapes' arithmetic.
    const float reach = 0.5f + std::max(outline, 0.0f) + kSkipSlack;
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_;) {
            // Pixel centres, y up.
            Vec2 p((float(x) + 0.5f) / n, 1.0f - (float(y) + 0.5f) / n);
            float d = shape(p) * n;
            if (outline > 0) Blend(x, y, outlineColor, std::clamp(0.5f - (d - outline), 0.0f, 1.0f));
            Blend(x, y, fill, std::clamp(0.5f - d, 0.0f, 1.0f));
            ++x;
            // A distance changes by at most a pixel a pixel: the next pixels of the row are as
            // far outside (nothing to paint) or as deep inside (fully covered) as this says.
            // (Skips are capped at a row: a shape's distance may be huge or infinite.)
            if (d > reach) {
                x += int(std::min(d - reach, n));
            } else if (d < -reach) {
                for (int end = std::min(size_, x + int(std::min(-d - reach, n))); x < end; ++x) {
                    if (outline > 0) Blend(x, y, outlineColor, 1.0f);
                    Blend(x, y, fill, 1.0f);
                }
            }
        }
}

void IconPainter::Erase(const Shape& shape) {
    const float n = float(size_);
    const float reach = 0.5f + kSkipSlack;
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_;) {
            Vec2 p((float(x) + 0.5f) / n, 1.0f - (float(y) + 0.5f) / n);
            const float d = shape(p) * n;
            float keep = 1.0f - std::clamp(0.5f - d, 0.0f, 1.0f);
            uint8_t& a = pixels_[(size_t(y) * size_t(size_) + size_t(x)) * 4 + 3];
            a = RoundByte(float(a) * keep);
            ++x;
            // As in Paint: far outside keeps the pixel, deep inside clears it.
            if (d > reach) {
                x += int(std::min(d - reach, n));
            } else if (d < -reach) {
                for (int end = std::min(size_, x + int(std::min(-d - reach, n))); x < end; ++x)
                    pixels_[(size_t(y) * size_t(size_) + size_t(x)) * 4 + 3] = 0;
            }
        }
}

} // namespace td
