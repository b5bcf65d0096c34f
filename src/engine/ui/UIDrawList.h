#pragma once
// UIDrawList: the triangles one UI frame draws, in screen pixels, grouped into commands that
// share a texture and a clip rectangle. Built without GL, so tests can read what would be drawn.
#include "engine/core/MathTypes.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <vector>

namespace td {

class UITexture;

struct UIVertex {
    Vec2 position;  // screen pixels, origin bottom left
    Vec2 uv;
    Vec4 color;
};

struct UIDrawCommand {
    UITexture* texture = nullptr;
    bool clipped = false;
    Rect clip;            // screen pixels, when clipped
    uint32_t first = 0;   // first vertex
    uint32_t count = 0;   // vertices (three per triangle)
};

class UIDrawList {
public:
    /// Clipping for what is added next (scroll view viewports).
    void SetClip(bool clipped, const Rect& clip = {});
    /// A quad from corners lower left, upper left, upper right, lower right.
    void AddQuad(const Vec2 p[4], const Vec2 uv[4], const Vec4& color, UITexture* texture);
    void AddTriangle(const Vec2 p[3], const Vec2 uv[3], const Vec4& color, UITexture* texture);
    void Clear();

    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<UIDrawCommand>& commands() const { return commands_; }
    size_t triangleCount() const { return vertices_.size() / 3; }

private:
    UIDrawCommand& CommandFor(UITexture* texture);
    std::vector<UIVertex> vertices_;
    std::vector<UIDrawCommand> commands_;
    bool clipped_ = false;
    Rect clip_;
};

} // namespace td
