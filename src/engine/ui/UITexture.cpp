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

std::shared_ptr<UITexture> UITexture::FromTexture(std::shared_ptr<Texture> texture) {
    std::shared_ptr<UITexture> t(new UITexture());
    t->source_ = std::move(texture);
    return t;
}

int UITexture::width() const { return source_ ? source_->width() : width_; }
int UITexture::height() const { return source_ ? source_->height() : height_; }

std::shared_ptr<UITexture> UITexture::LoadPNG(const std::string& path) {
    int w = 0, h = 0, n = 0;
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
    static std::shared_ptr<UITexture> white = FromPixels(1, 1, {255, 255, 255, 255});
    return white;
}

void UITexture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    dirty_ = true;
}

unsigned UITexture::GLId() {
    if (source_ && source_->version() != sourceVersion_) {
        // Same layout as ours: RGBA rows from the top.
        const auto& img = source_->image();
        SetPixels(img.width(), img.height(), img.pixels());
        sourceVersion_ = source_->version();
    }
    if (owned_ && uploadedIn_ != generation_) {
        id_ = 0;  // it belonged to a context that is gone
        owned_ = false;
        dirty_ = !pixels_.empty();
    }
    if (!dirty_) return id_;
    if (!id_) {
        glGenTextures(1, &id_);
        owned_ = true;
    }
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows are kept top first; GL wants the bottom row first, so upload flipped.
    std::vector<uint8_t> flipped(pixels_.size());
    size_t row = size_t(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::copy_n(pixels_.begin() + ptrdiff_t(size_t(y) * row), row,
                    flipped.begin() + ptrdiff_t(size_t(height_ - 1 - y) * row));
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    dirty_ = false;
    uploadedIn_ = generation_;
    return id_;
}

UITexture::~UITexture() {
    // Without a current context the id died with its context already.
    if (owned_ && id_ && uploadedIn_ == generation_ && SDL_GL_GetCurrentContext()) glDeleteTextures(1, &id_);
}

} // namespace td
