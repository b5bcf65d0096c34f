/*
 * Copies the global render settings and the main light into a plain ReplayLook, and writes the
 * sky, ambient and fog part of one back into those globals. The recorder captures a look as a run
 * begins; the player captures the game's own, applies the recorded one, and applies the captured
 * one again on closing.
 */
#include "game/replay/ReplayLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

#include <memory>

namespace td {

ReplayLook CaptureLook() {
    ReplayLook look;
    // Only the sky's parameters are copied, not the material that carries them.
    if (const auto& sky = RenderSettings::skybox()) {
        look.hasSky = true;
        look.sky = sky->sky;
    }
    // Modes are kept as ints and cast back to their enums when applied.
    look.ambientMode = int(RenderSettings::ambientMode);
    look.ambientLight = RenderSettings::ambientLight;
    look.ambientGroundColor = RenderSettings::ambientGroundColor;
    look.ambientIntensity = RenderSettings::ambientIntensity;
    look.fog = RenderSettings::fog;
    look.fogMode = int(RenderSettings::fogMode);
    look.fogFollowsSky = RenderSettings::fogFollowsSky;
    look.fogColor = RenderSettings::fogColor;
    look.fogStart = RenderSettings::fogStartDistance;
    look.fogEnd = RenderSettings::fogEndDistance;
    look.fogDensity = RenderSettings::fogDensity;
    if (Light* sun = Light::main()) {
        look.hasSun = true;
        look.sunRotation = sun->transform().rotation();
        look.sunColor = sun->color;
        look.sunIntensity = sun->intensity;
        look.sunColorFromSky = sun->colorFromSky;
        look.sunShadows = int(sun->shadows);
        look.shadowStrength = sun->shadowStrength;
        look.shadowDistance = sun->shadowDistance;
    }
    return look;
}

void ApplyRenderSettings(const ReplayLook& look) {
    // Each call builds a new Sky material, so a caller that needs the very same skybox back must
    // keep its pointer.
    if (look.hasSky) {
        auto sky = std::make_shared<Material>();
        sky->shader = ShaderKind::Sky;
        sky->sky = look.sky;
        RenderSettings::SetSkybox(sky);
    } else {
        // Without this a look that has no sky would leave the previous one showing.
        RenderSettings::SetSkybox(nullptr);
    }
    RenderSettings::ambientMode = AmbientMode(look.ambientMode);
    RenderSettings::ambientLight = look.ambientLight;
    RenderSettings::ambientGroundColor = look.ambientGroundColor;
    RenderSettings::ambientIntensity = look.ambientIntensity;
    RenderSettings::fog = look.fog;
    RenderSettings::fogMode = FogMode(look.fogMode);
    RenderSettings::fogFollowsSky = look.fogFollowsSky;
    RenderSettings::fogColor = look.fogColor;
    RenderSettings::fogStartDistance = look.fogStart;
    RenderSettings::fogEndDistance = look.fogEnd;
    RenderSettings::fogDensity = look.fogDensity;
}

} // namespace td
