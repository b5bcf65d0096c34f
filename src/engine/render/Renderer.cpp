/*
 * Passes drawing calls to a single backend, which is either OpenGL or one that draws nothing. The
 * backend is made on demand: any call that finds none creates the null one. Switching backends
 * also switches the recording of released GPU resources, so ids pile up only while someone
 * collects them.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderResource.h"
#include "engine/render/Window.h"

namespace td {

namespace {
// Released by Shutdown, never by a static destructor: at exit the GL context may be gone.
RenderBackend* gBackend = nullptr;
int gHook = 0;

// Takes ownership and deletes the old backend. Passing null leaves none, and the next Backend()
// call makes a null one.
void SetBackend(std::unique_ptr<RenderBackend> b) {
    delete gBackend;
    gBackend = b.release();
}
} // namespace

RenderBackend& Renderer::Backend() {
    if (!gBackend) SetBackend(MakeNullBackend());
    return *gBackend;
}

void Renderer::UseNull() {
    SetBackend(MakeNullBackend());
    RenderResource::SetTrackReleases(false);
}

bool Renderer::UseGl() {
    // Built and tested before the switch, so a failure leaves the current backend in place.
    auto gl = MakeGlBackend();
    if (!gl) {
        Log::Error("render", "OpenGL renderer unavailable; drawing nothing");
        return false;
    }
    SetBackend(std::move(gl));
    RenderResource::SetTrackReleases(true);
    return true;
}

bool Renderer::IsNull() { return Backend().IsNull(); }

void Renderer::Install() {
    // Reset drops every hook, so a stale id is simply gone; removing it again is harmless.
    if (gHook) Engine::RemoveHook(gHook);
    // The id is kept because a second Install or an Uninstall needs it to remove this hook;
    // otherwise each frame would be drawn twice.
    gHook = Engine::AddHook(FramePhase::Render, [](float) { RenderFrame(); });
}

void Renderer::Uninstall() {
    if (gHook) Engine::RemoveHook(gHook);
    gHook = 0;
}

void Renderer::RenderFrame() {
    Window* w = Window::Current();
    // Without a window the size comes from Screen, so headless runs still have one.
    int width = w ? w->drawableWidth() : Screen::width();
    int height = w ? w->drawableHeight() : Screen::height();
    Backend().RenderFrame(width, height);
}

PixelImage Renderer::RenderToImage(Camera& camera, int width, int height, int supersample) {
    TD_ASSERT(supersample >= 1 && supersample <= 4 && "supersampling is 1 to 4 times each way");
    PixelImage out;
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        Log::Error("render", "off-screen picture size " + std::to_string(width) + " x " + std::to_string(height) +
                                 " is out of range (1..16384)");
        return out;
    }
    // The null backend draws nothing worth smoothing; a picture too large to enlarge is drawn
    // at its own size.
    if (Backend().IsNull() || int64_t(width) * supersample > 16384 || int64_t(height) * supersample > 16384)
        supersample = 1;
    // A width of 4000 at 4 times is drawn at 16000 and shrunk back to 4000; a width of 5000 would
    // need 20000, over the limit, so it is drawn once at 5000. The enlarged sides are exact
    // multiples, as Downsampled requires.
    if (!Backend().RenderToImage(camera, width * supersample, height * supersample, out)) return {};
    return supersample > 1 ? out.Downsampled(supersample) : out;
}

PixelImage Renderer::ReadFrame() {
    PixelImage out;
    Window* w = Window::Current();
    int width = w ? w->drawableWidth() : Screen::width();
    int height = w ? w->drawableHeight() : Screen::height();
    Backend().ReadFramebuffer(width, height, out);
    return out;
}

RenderStats Renderer::stats() { return Backend().stats(); }

void Renderer::SkipShadowsOnce() { Backend().SkipShadowsOnce(); }

// Must run while the GL context is still current. Turning tracking off also drops ids not yet
// collected.
void Renderer::Shutdown() {
    SetBackend(nullptr);
    RenderResource::SetTrackReleases(false);
}

} // namespace td
