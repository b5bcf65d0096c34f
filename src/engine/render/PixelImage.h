#pragma once
// PixelImage: 8-bit RGBA pixels in memory, rows from the top, and their PNG form.
// [X] PNG encode (stb_image_write) and decode (stb_image) of any size; decode converts to RGBA
// [X] writing a PNG file atomically, reading one back
// [ ] no other file formats, no colour management
#include "engine/render/Color.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace td {

class PixelImage {
public:
    PixelImage() = default;
    PixelImage(int width, int height, Color fill = Color::Clear());

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    /// width * height * 4 bytes, row 0 at the top.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& pixels() { return pixels_; }

    /// Pixel at (x, y), y from the top. Out of range reads as clear.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    /// Turns the rows upside down (GL reads rows from the bottom).
    void FlipRows();
    /// The image `factor` times smaller each way, every pixel the mean of the block it covers
    /// (rendering large and shrinking smooths the edges). Empty unless both sides divide by it.
    PixelImage Downsampled(int factor) const;
    /// Takes over raw RGBA rows (`rgba` must hold width * height * 4 bytes).
    void Assign(int width, int height, std::vector<uint8_t> rgba);

    /// PNG bytes of the image; empty for an empty image.
    std::string EncodePng() const;
    /// Replaces the image with the decoded PNG (or JPEG, BMP, TGA as stb reads them). On failure
    /// the image is unchanged and `error` says why.
    bool DecodePng(std::string_view bytes, std::string* error = nullptr);

    /// Writes the image as a PNG file through an atomic write. False (logged) on failure.
    bool SavePng(const std::string& path) const;
    /// Reads and decodes a PNG file. False (logged, image unchanged) when missing or broken.
    bool LoadPng(const std::string& path);

    bool operator==(const PixelImage&) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

} // namespace td
