#pragma once
// UIRenderer: draws the canvases over the 3D picture in the frame's Render phase, after the
// scene: its hook is added when the first canvas wakes and moves itself behind every other
// Render hook each frame.
// [X] one batch of textured, coloured triangles per texture and clip rectangle; shaders that
//     build as GLSL 3.30 core and GLSL ES 3.00
// [X] GL state it touches is put back afterwards (blend, depth, cull, scissor, program,
//     vertex array, buffer, texture, viewport)
// [X] with no current GL context (headless) nothing is drawn; layout and events still work
// [X] a new GL context (a window reopened) is noticed: GL objects and textures are made again
#include "engine/ui/UIDrawList.h"

namespace td {

class UIRenderer {
public:
    /// Adds the Render hook once (again after an engine reset).
    static void Install();
    /// Collects what the canvases draw this frame, bottom first.
    static void BuildDrawList(UIDrawList& out);
    /// Lays the canvases out and makes what their graphics draw (glyph atlases, pictures painted
    /// on first use) without touching GL: for a thread that builds the scene while the window
    /// opens, so the first frame only uploads them.
    static void Prepare();
    /// Draws the canvases into the current framebuffer (`width` x `height` pixels).
    static void Draw(int width, int height);
    /// The draw list of the last frame drawn (or built by the hook when headless).
    static const UIDrawList& lastDrawList();
    /// Frees the GL objects (before the context goes away).
    static void Shutdown();
};

} // namespace td
