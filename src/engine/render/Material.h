#pragma once
// Material: how a surface is drawn. Shared by pointer: renderers that hold the same material
// change together, and swapping one renderer's material (a bone showing through) is a pointer
// swap that can be undone.
// [X] colour with opacity (alpha below 1 draws in the transparent pass, sorted back to front)
// [X] optional texture, lit (sun, shadows, ambient, fog) or unlit
// [X] sky materials: gradient skies with sun, stars and clouds (see Sky)
// [ ] no custom shaders, no normal maps
#include "engine/render/Color.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace td {

enum class ShaderKind {
    Lit,    // sun, shadows, ambient and fog
    Unlit,  // colour and texture as they are (fog still applies)
    Sky,    // a background drawn behind everything
};

enum class BlendMode {
    Opaque,       // depth-writing; a colour alpha below 1 still draws blended
    Alpha,        // classic transparency
    Additive,     // glows: sparks, fire
};

/// What a sky material paints: a vertical gradient with optional sun, stars and clouds.
struct SkyParams {
    Color top{0.25f, 0.45f, 0.85f};
    Color horizon{0.75f, 0.85f, 0.95f};
    Color bottom{0.45f, 0.45f, 0.45f};
    float exponent = 1.0f;       // gradient curve above the horizon (higher: thinner horizon band)
    Color sun{1.0f, 0.95f, 0.8f};
    float sunSize = 0.03f;       // angular radius of the disc, radians; 0 for no sun
    float sunGlow = 0.4f;        // strength of the halo around it
    float stars = 0.0f;          // 0..1 density of stars
    float clouds = 0.0f;         // 0..1 cloud cover
    Color cloudColor{1, 1, 1};
    /// Light the scene gets from this sky when ambient follows the sky.
    Color ambientSky{0.55f, 0.6f, 0.7f};
    Color ambientGround{0.35f, 0.32f, 0.3f};
    /// Fog colour when fog follows the sky.
    Color fog{0.75f, 0.82f, 0.9f};
    /// Sunlight (colour times strength) for suns that take their light from the sky.
    Color sunLight{1.0f, 0.96f, 0.88f};
};

class Material {
public:
    Material() = default;
    explicit Material(Color c, ShaderKind kind = ShaderKind::Lit) : color(c), shader(kind) {}

    std::string name;
    Color color = Color::White();
    ShaderKind shader = ShaderKind::Lit;
    BlendMode blend = BlendMode::Opaque;
    std::shared_ptr<Texture> mainTexture;
    /// Texture coordinates multiplier.
    Vec2 textureScale{1, 1};
    /// 0 matte .. 1 glossy: strength of the sun's highlight (matte is also cheaper to draw).
    float smoothness = 0.0f;
    /// Colour added regardless of light (lamps, glowing bits).
    Color emission = Color::Black();
    bool castShadows = true;
    bool receiveShadows = true;
    SkyParams sky;

    /// Drawn in the transparent pass.
    bool IsTransparent() const { return blend != BlendMode::Opaque || color.a < 0.999f; }
    /// A shared, changeable copy (what a renderer's own material starts as).
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
};

} // namespace td
