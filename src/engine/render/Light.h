#pragma once
// Light: the sun. One directional light lights the scene (the first live one); it shines
// along its transform's forward axis and may cast a shadow map.
// [X] directional light with colour, intensity and soft shadows
// [ ] no point or spot lights
#include "engine/core/Component.h"
#include "engine/render/Color.h"

#include <vector>

namespace td {

enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    Color color{1.0f, 0.96f, 0.88f};
    /// 0..8, 1 is full sunlight.
    float intensity = 1.0f;
    /// Take colour from the sky in RenderSettings (moonlight at night, orange at sunset), times
    /// intensity; without a sky, `color` is used.
    bool colorFromSky = true;
    LightShadows shadows = LightShadows::Soft;
    /// How dark shadowed ground gets, 0 (no shadow) .. 1 (only ambient light).
    float shadowStrength = 0.8f;
    /// Shadows are drawn this far from the camera (metres).
    float shadowDistance = 70.0f;

    /// The light that lights the scene: RenderSettings::sun when set, else the first live one,
    /// or null.
    static Light* main();
    static const std::vector<Light*>& All();

    /// Colour times intensity as it lights the scene now.
    Color EffectiveColor() const;

    ~Light() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace td
