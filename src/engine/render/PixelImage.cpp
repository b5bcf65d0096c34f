/*
 * Keeps a picture as packed 8-bit RGBA rows, edits and shrinks it, and converts it to and from
 * PNG. Loading runs from LoadPng through DecodePng to Assign, which checks the byte count before
 * it replaces size and pixels together. Saving runs from SavePng through EncodePng to an atomic
 * file write. A failed load returns before Assign, so the old picture stays.
 */
#include "engine/render/PixelImage.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/io/FileIO.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace td {

namespace {
// 8192 x 8192: far beyond any picture the game makes.
constexpr int64_t kMaxDecodedPixels = int64_t(8192) * 8192;

// Clamping comes first, so colours outside 0..1 saturate instead of wrapping round in the byte.
// Rounding is to nearest: 0.5 gives 127.5 and is stored as 128.
uint8_t ToByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
} // namespace

// Negative sides count as 0 and give an empty image. The sides are widened to size_t before they
// are multiplied, so the byte count is not computed in int.
PixelImage::PixelImage(int width, int height, Color fill) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.resize(size_t(width_) * size_t(height_) * 4);
    const uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(px, px + 4, pixels_.begin() + long(i));
}

Color PixelImage::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    // Rows have no padding, so in an image 10 wide pixel (3, 2) starts at byte (2 * 10 + 3) * 4 =
    // 92.
    const uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    return Color::Bytes(p[0], p[1], p[2], p[3]);
}

void PixelImage::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void PixelImage::FlipRows() {
    const size_t row = size_t(width_) * 4;
    // Stops at half the height, since going on would swap the rows back. With 5 rows, 0 and 4 then
    // 1 and 3 change places and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(pixels_.begin() + long(size_t(y) * row), pixels_.begin() + long(size_t(y + 1) * row),
                         pixels_.begin() + long(size_t(height_ - 1 - y) * row));
}

PixelImage PixelImage::Downsampled(int factor) const {
    TD_ASSERT(factor >= 1 && "a picture shrinks by a whole factor of at least 1");
    if (factor == 1) return *this;
    // A remainder gives an empty image rather than a cropped edge: 10 pixels wide by a factor of 4
    // is refused.
    if (empty() || width_ % factor || height_ % factor) return {};
    const int w = width_ / factor, h = height_ / factor;
    const uint32_t n = uint32_t(factor * factor);
    std::vector<uint8_t> out(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < factor; ++dy) {
                // Start of row dy within the source block; p then steps over `factor` neighbouring
                // pixels.
                const uint8_t* p = &pixels_[(size_t(y * factor + dy) * size_t(width_) + size_t(x * factor)) * 4];
                for (int dx = 0; dx < factor; ++dx, p += 4)
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
            }
            uint8_t* o = &out[(size_t(y) * size_t(w) + size_t(x)) * 4];
            // Adding n / 2 rounds the mean to nearest. With factor 2, n is 4 and a sum of 510
            // gives 512 / 4 = 128, where plain division would give 127.
            for (int c = 0; c < 4; ++c) o[c] = uint8_t((sum[c] + n / 2) / n);
        }
    PixelImage img;
    img.Assign(w, h, std::move(out));
    return img;
}

void PixelImage::Assign(int width, int height, std::vector<uint8_t> rgba) {
    // Checked before any member is written, so a mismatch leaves the old size and pixels in step
    // with each other.
    if (rgba.size() != size_t(std::max(width, 0)) * size_t(std::max(height, 0)) * 4) {
        Log::Error("render", "PixelImage::Assign: pixel data does not match " + std::to_string(width) + " x " +
                                 std::to_string(height));
        return;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
}

std::string PixelImage::EncodePng() const {
    if (empty()) return {};
    std::string out;
    // stb takes a plain function pointer, so the lambda captures nothing and reaches the string
    // through ctx.
    auto sink = [](void* ctx, void* data, int size) {
        static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), size_t(size));
    };
    if (!stbi_write_png_to_func(sink, &out, width_, height_, 4, pixels_.data(), width_ * 4)) return {};
    return out;
}

bool PixelImage::DecodePng(std::string_view bytes, std::string* error) {
    if (bytes.empty()) {
        if (error) *error = "no data";
        return false;
    }
    // The product is taken in 64 bits, and only more than 67,108,864 pixels is refused: 16384 x
    // 4096 just passes. If the header cannot be read, the load below fails and gives the reason.
    int w = 0, h = 0, n = 0;
    // The header is read first: a damaged or hostile file must not make us allocate gigabytes.
    if (stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &w, &h, &n) &&
        int64_t(w) * int64_t(h) > kMaxDecodedPixels) {
        if (error) *error = std::to_string(w) + " x " + std::to_string(h) + " pixels is too large a picture";
        return false;
    }
    // The final 4 makes stb deliver RGBA whatever channel count the file has (reported in n),
    // which the size computed below relies on.
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &w, &h,
                                          &n, 4);
    if (!data) {
        if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "not an image";
        return false;
    }
    // Copied so that the vector owns its memory and stb's buffer goes back through stb's own free
    // function.
    std::vector<uint8_t> px(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    Assign(w, h, std::move(px));
    return true;
}

bool PixelImage::SavePng(const std::string& path) const {
    std::string png = EncodePng();
    // No bytes means an empty image or a failed encode; neither reaches the file, so an existing
    // one is not overwritten.
    if (png.empty()) {
        Log::Error("render", "cannot encode an empty image as PNG for " + path);
        return false;
    }
    return WriteFileAtomic(path, png);
}

bool PixelImage::LoadPng(const std::string& path) {
    std::string bytes;
    if (!ReadFile(path, bytes)) {
        Log::Warn("render", "image not found: " + path);
        return false;
    }
    std::string why;
    if (!DecodePng(bytes, &why)) {
        Log::Warn("render", "image " + path + " cannot be decoded: " + why);
        return false;
    }
    return true;
}

} // namespace td
