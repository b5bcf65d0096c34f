// The headless backend: nothing is drawn. Pictures are the camera's clear colour (the sky's
// horizon for sky cameras) so code that stores pictures still gets a valid image.
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSettings.h"

namespace td {

namespace {
class NullBackend : public RenderBackend {
public:
    bool IsNull() const override { return true; }
    void RenderFrame(int, int) override {}
    bool RenderToImage(Camera& camera, int width, int height, PixelImage& out) override {
        Color c = camera.backgroundColor;
        if (camera.clearFlags == CameraClearFlags::Skybox && RenderSettings::skybox())
            c = RenderSettings::skybox()->sky.horizon;
        out = PixelImage(width, height, c.WithAlpha(1));
        return true;
    }
    bool ReadFramebuffer(int width, int height, PixelImage& out) override {
        out = PixelImage(width, height, Color::Black());
        return true;
    }
    RenderStats stats() const override { return {}; }
};
} // namespace

std::unique_ptr<RenderBackend> MakeNullBackend() { return std::make_unique<NullBackend>(); }

} // namespace td
