#pragma once
// Sprite: the part of a texture an Image shows, with the borders that 9-slicing keeps unstretched.
// The game's panels and buttons use the generated rounded rectangles.
#include "engine/core/MathTypes.h"
#include "engine/ui/UITexture.h"

#include <memory>

namespace td {

struct Sprite {
    std::shared_ptr<UITexture> texture;
    /// The sprite's part of the texture in UV units: x, y (from the bottom), width, height.
    Vec4 uvRect{0, 0, 1, 1};
    /// Borders in pixels: left, bottom, right, top.
    Vec4 border{0};

    /// Size in pixels.
    Vec2 size() const;

    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<UITexture> texture);
    /// A white rounded rectangle whose corners have `radius` pixels, with matching borders
    /// for 9-slicing; `outline` > 0 makes a ring of that width instead of a filled shape.
    /// Cached per radius and outline.
    static std::shared_ptr<Sprite> RoundedRect(int radius, int outline = 0);
    /// A white disc of `diameter` pixels.
    static std::shared_ptr<Sprite> Circle(int diameter);
};

} // namespace td
