#pragma once
// UITexture: a picture the UI can draw: a GL texture id with its size, or pixels kept in memory
// and uploaded the first time they are drawn (so headless runs and tests need no GL context).
// [X] the renderer's textures (PNG pictures, rendered images): their pixels are uploaded here and
//     again whenever the texture changes
// [X] GL textures made elsewhere wrapped by id and size
// [X] RGBA8 pixels from memory or from a PNG file
// [X] one-channel coverage (font atlases): a quarter of the memory, drawn as white with that alpha
// [X] uploaded straight from the rows kept (no flipped copy); a renderer texture's pixels are
//     read from it, not copied
// [X] pixels that can be made again (a restore function) are freed once uploaded; a new GL
//     context calls the restore function before uploading again
// [X] deferred pictures: made by their restore function the first time they are drawn, or
//     ahead of that by a helper preparing the first frame, unless they are marked as made only
//     when drawn (making them means they are on screen)
// [ ] no mipmaps, no texture compression
#include "engine/core/MathTypes.h"

#include <cstdint>
#include <functional>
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
    /// Coverage in rows from the top, 1 byte each: drawn as white with that alpha.
    static std::shared_ptr<UITexture> FromAlpha(int width, int height, std::vector<uint8_t> alpha);
    /// Pixels made by `make` (through SetPixels or SetAlpha) only when first needed: a picture
    /// that may never be shown costs nothing until it is.
    static std::shared_ptr<UITexture> Deferred(int width, int height, std::function<void(UITexture&)> make);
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
    /// Replaces the pixels with one-channel coverage; uploaded again on next use.
    void SetAlpha(int width, int height, std::vector<uint8_t> alpha);
    /// The pixels kept in memory (4 or 1 bytes each, see bytesPerPixel); empty once uploaded
    /// when the texture can restore them.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    int bytesPerPixel() const { return alpha_ ? 1 : 4; }
    /// Makes the pixels again (by SetPixels or SetAlpha) when a new context needs them. With
    /// one set, the memory copy is freed after each upload.
    void SetRestore(std::function<void(UITexture&)> restore) { restore_ = std::move(restore); }
    /// Makes the pixels now if they are not in memory and can be made (a deferred texture, or
    /// one freed after its upload), so that pixels() shows them.
    void MakePixels();
    /// MakePixels for a texture about to be drawn (the start-up helper); nothing for one made
    /// only when it is really drawn.
    void MakePixelsAhead() {
        if (!madeWhenDrawn_) MakePixels();
    }
    /// Makes this texture only when it is drawn, never ahead: for pictures whose making tells
    /// their owner they are on screen.
    void SetMadeWhenDrawn() { madeWhenDrawn_ = true; }
    /// The GL context changed: every id made here is stale and is made again on next use.
    static void ContextChanged() { ++generation_; }

private:
    UITexture() = default;
    static inline unsigned generation_ = 1;
    unsigned id_ = 0;
    unsigned uploadedIn_ = 0;  // the context generation id_ belongs to
    bool owned_ = false;
    bool dirty_ = false;
    bool alpha_ = false;
    bool madeWhenDrawn_ = false;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    std::shared_ptr<Texture> source_;
    uint32_t sourceVersion_ = 0;
    std::function<void(UITexture&)> restore_;

    /// Uploads `width` x `height` rows from the top, bottom row first as GL wants them.
    void Upload(const uint8_t* rows, int width, int height, bool alpha);
    /// The same from rows already in GL's order, bottom first, in one call.
    void UploadBottomFirst(const uint8_t* rows, int width, int height, bool alpha);
};

} // namespace td
