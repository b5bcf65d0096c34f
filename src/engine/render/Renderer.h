#pragma once
// Renderer: draws every live camera into the window, or into an off-screen picture.
// [X] two backends: OpenGL (3.3 core / ES 3.0 shaders) once a window is open, and a null one
//     for headless runs (pictures come out in the camera's clear colour; nothing is drawn)
// [X] forward lighting: one sun with a soft shadow map, hemisphere ambient, fog, the sky
// [X] draw order: opaque front to back, then the sky, then transparent surfaces and particles
//     back to front
// [X] off-screen rendering of any camera at any size, and reading the window's frame back
// The Render hook only draws; the window runner swaps after the frame, so overlays (the UI)
// can draw on top in later Render hooks. GL state is left as: framebuffer 0, viewport = the
// drawable, no depth test, no blending, no culling, no program bound.
#include "engine/render/PixelImage.h"

#include <memory>

namespace td {

class Camera;

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int particles = 0;
    int shadowCasters = 0;
    /// Times the still shadow casters were drawn into their map (0 while it is kept).
    int staticShadowDraws = 0;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual bool IsNull() const = 0;
    /// Draws the live cameras into the window's framebuffer of the given size.
    virtual void RenderFrame(int width, int height) = 0;
    /// Draws one camera into `out` (width x height, rows from the top).
    virtual bool RenderToImage(Camera& camera, int width, int height, PixelImage& out) = 0;
    /// Reads the current window framebuffer back.
    virtual bool ReadFramebuffer(int width, int height, PixelImage& out) = 0;
    virtual RenderStats stats() const = 0;
    /// The next RenderFrame draws no shadow maps (everything reads as lit); the one after does.
    virtual void SkipShadowsOnce() {}
};

class Renderer {
public:
    /// The null backend (the default): nothing drawn, every query still works.
    static void UseNull();
    /// The OpenGL backend; needs a current GL context (Window::Open). False if its shaders
    /// cannot be built (logged), and the null backend stays.
    static bool UseGl();
    static bool IsNull();

    /// Adds the Render hook that draws the cameras each frame (again after Engine::Reset).
    static void Install();
    static void Uninstall();

    /// Draws the live cameras into the window now (the Render hook calls this).
    static void RenderFrame();
    /// The camera's view as a width x height picture, alpha opaque. Empty on bad sizes.
    /// `supersample` > 1 draws it that many times larger each way and shrinks it, for smooth
    /// edges (a still picture, not a frame: it costs supersample² as many pixels).
    static PixelImage RenderToImage(Camera& camera, int width, int height, int supersample = 1);
    /// What the window shows now (call before the swap to get the finished frame, UI included).
    static PixelImage ReadFrame();
    /// Figures of the last frame drawn.
    static RenderStats stats();
    /// The next frame drawn into the window shows no shadows; they are there from the one after.
    /// For a window's first frame: its shadow maps and their programs cost as much again as the
    /// rest of the picture, and the player would rather see the menu that much sooner.
    static void SkipShadowsOnce();

    /// Frees the GL backend (before its context goes away).
    static void Shutdown();

private:
    static RenderBackend& Backend();
};

std::unique_ptr<RenderBackend> MakeNullBackend();
/// Null when the GL objects cannot be made.
std::unique_ptr<RenderBackend> MakeGlBackend();

} // namespace td
