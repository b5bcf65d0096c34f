#pragma once
// Tweens of a material's colour (a trap's flash, a fading piece). The tween holds the material
// weakly: once nobody else holds it, the tween stops silently. Tie it to an object with
// SetTarget to stop it with that object too.
#include "engine/render/Color.h"
#include "engine/tween/Tweens.h"

namespace td {

class Material;

class MaterialTweens {
public:
    static std::shared_ptr<ValueTween<Vec4>> Color(const std::shared_ptr<Material>& material, td::Color end,
                                                   float duration);
    /// Opacity only.
    static std::shared_ptr<ValueTween<float>> Fade(const std::shared_ptr<Material>& material, float alpha,
                                                   float duration);
};

} // namespace td
