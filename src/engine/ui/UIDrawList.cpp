/*
 * Gathers triangles in paint order and splits them into commands wherever the texture or clip
 * changes. The clip is state: it applies to shapes added after it is set.
 */
#include "engine/ui/UIDrawList.h"

namespace td {

void UIDrawList::SetClip(bool clipped, const Rect& clip) {
    clipped_ = clipped;
    clip_ = clip;
}

// Only the last command may be extended; joining an earlier one would change what covers what.
// Call this before adding vertices, since a new command's first is the current vertex count.
UIDrawCommand& UIDrawList::CommandFor(UITexture* texture) {
    if (!commands_.empty()) {
        UIDrawCommand& last = commands_.back();
        bool sameClip = last.clipped == clipped_ &&
                        (!clipped_ || (last.clip.min == clip_.min && last.clip.size == clip_.size));
        if (last.texture == texture && sameClip) return last;
    }
    UIDrawCommand c;
    c.texture = texture;
    c.clipped = clipped_;
    c.clip = clip_;
    c.first = uint32_t(vertices_.size());
    commands_.push_back(c);
    return commands_.back();
}

void UIDrawList::AddQuad(const Vec2 p[4], const Vec2 uv[4], const Vec4& color, UITexture* texture) {
    if (color.a <= 0) return;
    UIDrawCommand& c = CommandFor(texture);
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) vertices_.push_back({p[i], uv[i], color});
    c.count += 6;
}

void UIDrawList::AddTriangle(const Vec2 p[3], const Vec2 uv[3], const Vec4& color, UITexture* texture) {
    if (color.a <= 0) return;
    UIDrawCommand& c = CommandFor(texture);
    for (int i = 0; i < 3; ++i) vertices_.push_back({p[i], uv[i], color});
    c.count += 3;
}

void UIDrawList::Clear() {
    vertices_.clear();
    commands_.clear();
    // Otherwise the next frame would start with the last clip still on.
    clipped_ = false;
}

} // namespace td
