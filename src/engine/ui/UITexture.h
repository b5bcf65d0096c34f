#pragma once
// UITexture: a picture the UI can draw: a GL texture id with its size, or pixels kept in memory
// and uploaded the first time they are drawn (so headless runs and tests need no GL context).
// [X] the renderer's textures (PNG pictures, rendered images): their pixels are uploaded here and
//     again whenever the texture changes
// [X] GL textures made elsewhere wrapped by id and size
// [X] RGBA8 pixels from memory or from a PNG file
// [ ] no mipmaps, no texture compression
#include "engine/core/MathTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace td {

class Texture;

class UITexture {
public:
    /// Wraps a texture owned by someone else (it is never deleted here).
    static std::shared_ptr<UITexture> FromGL(unsigned glId, int width, int height);
    /// Pixels in rows from the top, 4 bytes each (RGBA); uploaded on first use.
    static std::shared_ptr<UITexture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
    /// Shows a renderer texture (shared: it follows the texture's changes).
    static std::shared_ptr<UITexture> FromTexture(std::shared_ptr<Texture> texture);
    /// A PNG file; null (and logged) when it cannot be read.
    static std::shared_ptr<UITexture> LoadPNG(const std::string& path);
    /// One white pixel: what untextured images draw with.
    static const std::shared_ptr<UITexture>& White();

    ~UITexture();
    UITexture(const UITexture&) = delete;
    UITexture& operator=(const UITexture&) = delete;

    int width() const;
    int height() const;
    /// The GL id, uploading the pixels first if needed; needs a current GL context.
    unsigned GLId();
    /// Replaces the pixels (a font atlas that grew); uploaded again on next use.
    void SetPixels(int width, int height, std::vector<uint8_t> rgba);
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    /// The GL context changed: every id made here is stale and is made again on next use.
    static void ContextChanged() { ++generation_; }

private:
    UITexture() = default;
    static inline unsigned generation_ = 1;
    unsigned id_ = 0;
    unsigned uploadedIn_ = 0;  // the context generation id_ belongs to
    bool owned_ = false;
    bool dirty_ = false;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    std::shared_ptr<Texture> source_;
    uint32_t sourceVersion_ = 0;
};

} // namespace td
