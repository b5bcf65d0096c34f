#pragma once
// Texture: an image the renderer samples, kept in memory and uploaded on first use.
#include "engine/render/PixelImage.h"
#include "engine/render/RenderResource.h"

#include <memory>
#include <string_view>

namespace td {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

class Texture : public RenderResource {
public:
    Texture() = default;
    explicit Texture(PixelImage image) : image_(std::move(image)) {}
    /// A width x height texture of one colour.
    Texture(int width, int height, Color fill = Color::White()) : image_(width, height, fill) {}

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    const PixelImage& image() const { return image_; }
    void SetImage(PixelImage image) {
        image_ = std::move(image);
        MarkChanged();
    }
    /// Replaces size and pixels from PNG bytes. False (texture unchanged) on a broken file.
    bool LoadImage(std::string_view pngBytes);

    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;

private:
    PixelImage image_;
};

} // namespace td
