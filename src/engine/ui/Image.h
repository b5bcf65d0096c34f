#pragma once
// Image: a picture on the canvas (a sprite, or plain colour without one).
// [X] simple (stretched), sliced (9-slice: borders keep their size, rounded panels), filled
//     (horizontal, vertical or radial 360, from a chosen origin, by fillAmount 0..1)
// [X] colour multiplied with the picture, opacity included; native size from the sprite
// [X] pictures from sprites or from the renderer's textures
// [ ] no tiled mode and no preserve-aspect
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

#include <memory>

namespace td {

class Texture;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from
    /// the top. Radial: 0 starts at the top, 1 right, 2 bottom, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// Sprite pixels per canvas unit for sliced borders (2 halves the borders).
    float pixelsPerUnitMultiplier = 1.0f;

    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1.
    void SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }
    /// Shows a whole renderer texture (a picture from the game's assets, a rendered image);
    /// null clears the picture.
    void SetTexture(const std::shared_ptr<Texture>& texture);
    /// Sizes the rectangle to the sprite's pixel size (keeps it when there is no sprite).
    void SetNativeSize();

    void Populate(UIDrawList& list) const override;

private:
    void PopulateSliced(UIDrawList& list, const Mat4& m, const Rect& r, UITexture* tex, const Vec4& c) const;
    void PopulateFilled(UIDrawList& list, const Mat4& m, const Rect& r, UITexture* tex, const Vec4& c) const;
    float fillAmount_ = 1.0f;
};

} // namespace td
