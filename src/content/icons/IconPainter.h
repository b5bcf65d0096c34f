#pragma once
// IconPainter: paints small flat pictures from shapes, each edge smoothed over one pixel, with
// an optional dark outline so the picture reads on any panel colour.
// [X] discs, rings, capsules (thick lines with round ends), rounded boxes, polygons
// [X] "over" blending in the painting order; punching holes (eyes, cracks) with Erase
// [ ] no gradients, no text
#include "engine/core/MathTypes.h"
#include "engine/render/Color.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace td {

class IconPainter {
public:
    /// Signed distance from a point to a shape, in picture units (0..1 across): negative inside.
    /// It may be less than the true distance but never changes faster than the point moves:
    /// painting skips the pixels a distance says are far outside or deep inside.
    using Shape = std::function<float(Vec2 p)>;

    /// A clear square picture of `size` pixels; shapes are placed in units of 0..1 across it,
    /// y pointing up.
    explicit IconPainter(int size);

    static Shape Disc(Vec2 centre, float radius);
    static Shape Ring(Vec2 centre, float radius, float width);
    static Shape Capsule(Vec2 a, Vec2 b, float radius);
    static Shape Box(Vec2 centre, Vec2 half, float corner = 0.0f);
    /// A convex or concave polygon given counter-clockwise or clockwise.
    static Shape Polygon(std::vector<Vec2> points);
    /// Points inside `a` but not inside `b`.
    static Shape Cut(Shape a, Shape b);
    /// Points inside either.
    static Shape Join(Shape a, Shape b);

    /// Paints `shape` in `fill`, first ringed by `outline` pixels of the outline colour.
    void Paint(const Shape& shape, Color fill, float outline = 0.0f);
    /// Clears the picture inside `shape`.
    void Erase(const Shape& shape);

    int size() const { return size_; }
    /// RGBA rows from the top, 4 bytes a pixel.
    std::vector<uint8_t> TakePixels() { return std::move(pixels_); }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    /// The colour of outlines.
    Color outlineColor = Color::Bytes(28, 24, 36);

private:
    void Blend(int x, int y, Color c, float coverage);

    int size_ = 0;
    std::vector<uint8_t> pixels_;
};

} // namespace td
