/*
 * Holds a UI picture on the CPU side and makes its GL texture only when GLId is asked for it.
 * Pixels come from memory, a PNG, a callback or a shared Texture; setting them merely marks the
 * picture dirty, so this needs no GL context. GLId compares the source's version and the context
 * generation with those of the last upload and uploads again when they differ. Rows are kept top
 * first and turned over on the way to GL.
 */
#include "engine/ui/UITexture.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <algorithm>
#include <epoxy/gl.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace td {

// Wraps a texture made elsewhere. Only names generated in GLId are marked owned, and the
// destructor deletes only those.
std::shared_ptr<UITexture> UITexture::FromGL(unsigned glId, int width, int height) {
    std::shared_ptr<UITexture> t(new UITexture());
    t->id_ = glId;
    t->width_ = width;
    t->height_ = height;
    return t;
}

std::shared_ptr<UITexture> UITexture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
    std::shared_ptr<UITexture> t(new UITexture());
    t->SetPixels(width, height, std::move(rgba));
    return t;
}

std::shared_ptr<UITexture> UITexture::FromAlpha(int width, int height, std::vector<uint8_t> alpha) {
    std::shared_ptr<UITexture> t(new UITexture());
    t->SetAlpha(width, height, std::move(alpha));
    return t;
}

// The size is given up front so that layout can use it before make has run. Being dirty from the
// start makes the first GLId call produce the pixels.
std::shared_ptr<UITexture> UITexture::Deferred(int width, int height, std::function<void(UITexture&)> make) {
    std::shared_ptr<UITexture> t(new UITexture());
    t->width_ = width;
    t->height_ = height;
    t->restore_ = std::move(make);
    t->dirty_ = true;
    return t;
}

void UITexture::MakePixels() {
    // Does nothing when pixels are already there, so making them ahead spares GLId the work.
    if (pixels_.empty() && !source_ && restore_) restore_(*this);
}

std::shared_ptr<UITexture> UITexture::FromTexture(std::shared_ptr<Texture> texture) {
    std::shared_ptr<UITexture> t(new UITexture());
    t->source_ = std::move(texture);
    return t;
}

int UITexture::width() const { return source_ ? source_->width() : width_; }
int UITexture::height() const { return source_ ? source_->height() : height_; }

std::shared_ptr<UITexture> UITexture::LoadPNG(const std::string& path) {
    int w = 0, h = 0, n = 0;
    // The final 4 forces RGBA whatever the file holds, so the copy below is w * h * 4 bytes; n
    // only reports the file's own channel count.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        Log::Warn("ui", "cannot read picture " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "?"));
        return nullptr;
    }
    std::vector<uint8_t> px(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    return FromPixels(w, h, std::move(px));
}

const std::shared_ptr<UITexture>& UITexture::White() {
    // Has no callback, so its pixels stay in memory and can be uploaded again in a new context.
    static std::shared_ptr<UITexture> white = FromPixels(1, 1, {255, 255, 255, 255});
    return white;
}

void UITexture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    alpha_ = false;
    dirty_ = true;
}

// Takes one byte per pixel, against four in SetPixels; alpha_ tells the upload which layout to
// expect.
void UITexture::SetAlpha(int width, int height, std::vector<uint8_t> alpha) {
    width_ = width;
    height_ = height;
    pixels_ = std::move(alpha);
    alpha_ = true;
    dirty_ = true;
}

namespace {
// Swaps the rows of a picture `rowBytes` wide end for end, in place.
void FlipRows(std::vector<uint8_t>& pixels, int rowBytes) {
    const size_t row = size_t(rowBytes);
    if (row == 0) return;
    // bottom is one past the last row still to swap. Five rows swap 0 with 4 and 1 with 3, and the
    // middle row stays.
    for (size_t top = 0, bottom = pixels.size() / row; top + 1 < bottom; ++top, --bottom)
        std::swap_ranges(pixels.begin() + std::ptrdiff_t(top * row), pixels.begin() + std::ptrdiff_t((top + 1) * row),
                         pixels.begin() + std::ptrdiff_t((bottom - 1) * row));
}

void SwizzleCoverage(bool alpha) {
    if (!alpha) return;
    // Colour reads as white and alpha as the stored red channel, so the same shader serves
    // coverage and RGBA pictures.
    const GLint white[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, white);
}
} // namespace

void UITexture::UploadBottomFirst(const uint8_t* rows, int width, int height, bool alpha) {
    // Rows are tightly packed. With GL's default alignment of 4, a coverage row 5 bytes wide would
    // be read as 8 and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum format = alpha ? GL_RED : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, width, height, 0, format, GL_UNSIGNED_BYTE, rows);
    SwizzleCoverage(alpha);
}

void UITexture::Upload(const uint8_t* rows, int width, int height, bool alpha) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum format = alpha ? GL_RED : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, width, height, 0, format, GL_UNSIGNED_BYTE, nullptr);
    // Rows are kept top first and GL counts from the bottom: each row goes to its mirrored
    // place, which costs no copy of the picture.
    const size_t row = size_t(width) * (alpha ? 1 : 4);
    // In a picture of height 3, row 0 goes to y = 2 and row 2 to y = 0. The caller's pixels are
    // only read, so they can be uploaded again.
    for (int y = 0; y < height; ++y)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, height - 1 - y, width, 1, format, GL_UNSIGNED_BYTE, rows + size_t(y) * row);
    SwizzleCoverage(alpha);
}

unsigned UITexture::GLId() {
    if (source_ && source_->version() != sourceVersion_) dirty_ = true;
    // The old name is dropped without deleting it, since the number may mean something else in the
    // new context. Pixels freed after an earlier upload are made again by the callback.
    if (owned_ && uploadedIn_ != generation_) {
        id_ = 0;  // it belonged to a context that is gone
        owned_ = false;
        if (pixels_.empty() && restore_) restore_(*this);
        dirty_ = !pixels_.empty() || source_ != nullptr;
    }
    if (!dirty_) return id_;
    MakePixels();
    // A changed picture keeps its name, so ids handed out earlier in this context show the new
    // content.
    if (!id_) {
        glGenTextures(1, &id_);
        owned_ = true;
    }
    glBindTexture(GL_TEXTURE_2D, id_);
    if (source_) {
        // Same layout as ours: RGBA rows from the top, read where they are.
        const auto& img = source_->image();
        width_ = img.width();
        height_ = img.height();
        Upload(img.pixels().data(), width_, height_, false);
        sourceVersion_ = source_->version();
    } else if (restore_) {
        // Pixels that can be made again need not sit in memory beside their GL copy: they are
        // turned over where they lie and go up in one call, then freed.
        FlipRows(pixels_, width_ * (alpha_ ? 1 : 4));
        UploadBottomFirst(pixels_.data(), width_, height_, alpha_);
        // Swapping with an empty vector releases the memory; clear() would keep the capacity. The
        // empty vector also tells MakePixels to run the callback when pixels are needed again.
        std::vector<uint8_t>().swap(pixels_);
    } else {
        Upload(pixels_.data(), width_, height_, alpha_);
    }
    // GL's default minifying filter expects mipmaps; none are uploaded, so without this the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    dirty_ = false;
    uploadedIn_ = generation_;
    return id_;
}

// The generation must match as well, or a reused number could delete a texture of the new context.
UITexture::~UITexture() {
    // Without a current context the id died with its context already.
    if (owned_ && id_ && uploadedIn_ == generation_ && SDL_GL_GetCurrentContext()) glDeleteTextures(1, &id_);
}

} // namespace td
