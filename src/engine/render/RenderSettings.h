#pragma once
// RenderSettings: the scene-wide look — sky, ambient light and fog.
// By default ambient light and fog colour follow the sky material, so choosing a sky dresses the
// whole scene; set the modes to Flat / fogFollowsSky = false to take them over.
#include "engine/render/Material.h"

#include <memory>

namespace td {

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

    /// Back to the defaults, no sky (tests).
    static void Reset();

private:
    static inline std::shared_ptr<Material> skybox_;
};

} // namespace td
