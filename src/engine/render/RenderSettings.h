#pragma once
// RenderSettings: the scene-wide look — sky, ambient light and fog.
// By default ambient light and fog colour follow the sky material, so choosing a sky dresses the
// whole scene; set the modes to Flat / fogFollowsSky = false to take them over.
#include "engine/render/Material.h"

#include <memory>

namespace td {

class Light;

enum class AmbientMode {
    Sky,   // ambient from the sky material (upper and lower hemisphere colours)
    Flat,  // ambientLight everywhere (ambientGroundColor for downward faces)
};

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings {
public:
    static void SetSkybox(std::shared_ptr<Material> material) { skybox_ = std::move(material); }
    static const std::shared_ptr<Material>& skybox() { return skybox_; }

    static inline AmbientMode ambientMode = AmbientMode::Sky;
    static inline Color ambientLight{0.55f, 0.6f, 0.7f};
    static inline Color ambientGroundColor{0.35f, 0.32f, 0.3f};
    /// Scales the ambient light, 0..2.
    static inline float ambientIntensity = 1.0f;

    static inline bool fog = true;
    static inline FogMode fogMode = FogMode::Linear;
    static inline bool fogFollowsSky = true;
    static inline Color fogColor{0.75f, 0.82f, 0.9f};
    /// Linear fog: distances in metres where it starts and where it is complete.
    static inline float fogStartDistance = 60.0f;
    static inline float fogEndDistance = 260.0f;
    /// Exponential fog density per metre.
    static inline float fogDensity = 0.01f;

    /// Ambient colours in effect after the mode is applied.
    static Color EffectiveAmbientSky();
    static Color EffectiveAmbientGround();
    static Color EffectiveFogColor();

    /// The light that lights the scene instead of the first live one (a picture lit its own
    /// way); it need not be enabled. Null: the first live light.
    static inline Light* sun = nullptr;

    /// Back to the defaults, no sky (tests).
    static void Reset();

private:
    static inline std::shared_ptr<Material> skybox_;
};

/// Keeps the whole look of the scene (sky, ambient light, fog, the sun chosen) as it was when the
/// scope began and puts it back when it ends: a picture taken in between may light and dress the
/// scene its own way without the frame drawn afterwards seeing any of it.
class ScopedRenderSettings {
public:
    ScopedRenderSettings();
    ~ScopedRenderSettings();
    ScopedRenderSettings(const ScopedRenderSettings&) = delete;
    ScopedRenderSettings& operator=(const ScopedRenderSettings&) = delete;

private:
    std::shared_ptr<Material> skybox_;
    AmbientMode ambientMode_;
    Color ambientLight_, ambientGroundColor_;
    float ambientIntensity_;
    bool fog_;
    FogMode fogMode_;
    bool fogFollowsSky_;
    Color fogColor_;
    float fogStartDistance_, fogEndDistance_, fogDensity_;
    Light* sun_;
};

} // namespace td
