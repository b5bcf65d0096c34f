// The icon painter skips the pixels a shape's distance says are far outside or deep inside:
// what it paints must be what evaluating every pixel paints.
#include "content/icons/IconPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace td {
namespace {

using P = IconPainter;

// Every pixel evaluated, blended "over" in the painting order.
struct Reference {
    int size;
    // Four bytes per pixel, colour then alpha, rows from the top; all zero, so the canvas starts
    // transparent.
    std::vector<uint8_t> px;
    // Has to equal the painter's own outline colour, because the buffers are compared byte for
    // byte.
    Color outlineColor = Color::Bytes(28, 24, 36);
    explicit Reference(int n) : size(n), px(size_t(n) * size_t(n) * 4, 0) {}

    // Colours are stored without alpha multiplied in, so the sum is divided by the resulting
    // alpha. An opaque colour at coverage 0.5 on an empty pixel keeps its colour bytes and stores
    // alpha 128. Rounding to bytes after each blend makes the result depend on the order of
    // blends.
    void Blend(int x, int y, Color c, float coverage) {
        float a = c.a * coverage;
        if (a <= 0) return;
        uint8_t* p = &px[(size_t(y) * size_t(size) + size_t(x)) * 4];
        float da = float(p[3]) / 255.0f;
        float outA = a + da * (1 - a);
        const float src[3] = {c.r, c.g, c.b};
        for (int k = 0; k < 3; ++k) {
            float d = float(p[k]) / 255.0f;
            float v = outA > 0 ? (src[k] * a + d * da * (1 - a)) / outA : 0.0f;
            p[k] = uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        }
        p[3] = uint8_t(std::lround(std::clamp(outA, 0.0f, 1.0f) * 255));
    }
    // Samples the pixel's centre in the unit square, with y flipped because shapes count upwards
    // and rows downwards: at size 64, pixel (0, 0) is (0.0078, 0.9922).
    Vec2 At(int x, int y) const {
        const float n = float(size);
        return {(float(x) + 0.5f) / n, 1.0f - (float(y) + 0.5f) / n};
    }
    void Paint(const P::Shape& shape, Color fill, float outline) {
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float d = shape(At(x, y)) * float(size);
                // Coverage falls from 1 to 0 across one pixel centred on the edge: d = -0.5 gives
                // 1, 0 gives 0.5, 0.5 gives 0. The outline moves that edge outwards, and the fill
                // goes on top of it.
                if (outline > 0) Blend(x, y, outlineColor, std::clamp(0.5f - (d - outline), 0.0f, 1.0f));
                Blend(x, y, fill, std::clamp(0.5f - d, 0.0f, 1.0f));
            }
    }
    void Erase(const P::Shape& shape) {
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Erasing scales only alpha; the colour bytes stay and are compared too.
                float keep = 1.0f - std::clamp(0.5f - shape(At(x, y)) * float(size), 0.0f, 1.0f);
                uint8_t& a = px[(size_t(y) * size_t(size) + size_t(x)) * 4 + 3];
                a = uint8_t(std::lround(float(a) * keep));
            }
    }
};

struct Stroke {
    const char* name;
    P::Shape shape;
    Color fill;
    float outline;  // pixels; < 0 erases instead
};

TEST(IconPainterTest, PaintsWhatEveryPixelEvaluatedPaints) {
    const Color red = Color::Bytes(220, 40, 40), gold = Color::Bytes(250, 190, 40, 200), sky = Color::Bytes(90, 170, 240);
    // All strokes go onto one canvas in this order, so the translucent gold and the hole act on
    // earlier paint. The capsule leaves the canvas on both sides, and the two-point polygon
    // encloses no area.
    const std::vector<Stroke> strokes = {
        {"disc with outline", P::Disc({0.5f, 0.5f}, 0.4f), sky, 6},
        {"ring", P::Ring({0.45f, 0.55f}, 0.3f, 0.08f), red, 0},
        {"capsule past the edge", P::Capsule({-0.2f, 0.3f}, {1.2f, 0.8f}, 0.06f), gold, 3},
        {"rounded box", P::Box({0.6f, 0.35f}, {0.25f, 0.12f}, 0.05f), red, 2.5f},
        {"star", P::Polygon({{0.5f, 0.95f}, {0.6f, 0.6f}, {0.95f, 0.55f}, {0.65f, 0.4f}, {0.75f, 0.05f}, {0.5f, 0.3f},
                             {0.25f, 0.05f}, {0.35f, 0.4f}, {0.05f, 0.55f}, {0.4f, 0.6f}}),
         gold, 4},
        {"cut", P::Cut(P::Disc({0.5f, 0.5f}, 0.35f), P::Box({0.5f, 0.7f}, {0.4f, 0.1f})), sky, 1},
        {"join", P::Join(P::Disc({0.3f, 0.3f}, 0.12f), P::Capsule({0.3f, 0.3f}, {0.8f, 0.85f}, 0.03f)), red, 2},
        {"hole", P::Disc({0.55f, 0.45f}, 0.1f), Color(), -1},
        {"tiny disc", P::Disc({0.1f, 0.9f}, 0.01f), red, 0},
        {"nothing", P::Polygon({{0.1f, 0.1f}, {0.2f, 0.2f}}), red, 2},
    };
    // At 17 pixels the tiny disc has a radius of 0.17 pixels, less than a pixel's width.
    for (int size : {17, 64, 256}) {
        IconPainter painter(size);
        Reference reference(size);
        for (const Stroke& s : strokes) {
            if (s.outline < 0) {
                painter.Erase(s.shape);
                reference.Erase(s.shape);
            } else {
                painter.Paint(s.shape, s.fill, s.outline);
                reference.Paint(s.shape, s.fill, s.outline);
            }
            // Comparing after each stroke names the first one that differs; later strokes would
            // only build on the wrong canvas.
            ASSERT_EQ(painter.pixels(), reference.px) << s.name << " at " << size << " px";
        }
    }
}

} // namespace
} // namespace td
