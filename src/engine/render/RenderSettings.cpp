/*
 * Works out the ambient and fog colours in effect, restores the defaults, and saves and puts back
 * the whole look around a scope. The settings are static, so a change reaches every reader. A new
 * setting has to be added to Reset and to both ends of ScopedRenderSettings, or it leaks out of
 * the scope.
 */
#include "engine/render/RenderSettings.h"

namespace td {

Color RenderSettings::EffectiveAmbientSky() {
    // Sky mode without a skybox falls back to the flat colour. The intensity scales either choice.
    Color c = (ambientMode == AmbientMode::Sky && skybox_) ? skybox_->sky.ambientSky : ambientLight;
    return c * ambientIntensity;
}

Color RenderSettings::EffectiveAmbientGround() {
    Color c = (ambientMode == AmbientMode::Sky && skybox_) ? skybox_->sky.ambientGround : ambientGroundColor;
    return c * ambientIntensity;
}

// Neither ambientIntensity nor the fog switch is applied here.
Color RenderSettings::EffectiveFogColor() {
    return (fogFollowsSky && skybox_) ? skybox_->sky.fog : fogColor;
}

// These values repeat the initialisers in the header, so the two must be changed together.
void RenderSettings::Reset() {
    skybox_.reset();
    ambientMode = AmbientMode::Sky;
    ambientLight = {0.55f, 0.6f, 0.7f};
    ambientGroundColor = {0.35f, 0.32f, 0.3f};
    ambientIntensity = 1.0f;
    fog = true;
    fogMode = FogMode::Linear;
    fogFollowsSky = true;
    fogColor = {0.75f, 0.82f, 0.9f};
    fogStartDistance = 60.0f;
    fogEndDistance = 260.0f;
    fogDensity = 0.01f;
    sun = nullptr;
}

ScopedRenderSettings::ScopedRenderSettings()
    : skybox_(RenderSettings::skybox()), ambientMode_(RenderSettings::ambientMode),
      ambientLight_(RenderSettings::ambientLight), ambientGroundColor_(RenderSettings::ambientGroundColor),
      ambientIntensity_(RenderSettings::ambientIntensity), fog_(RenderSettings::fog),
      fogMode_(RenderSettings::fogMode), fogFollowsSky_(RenderSettings::fogFollowsSky),
      fogColor_(RenderSettings::fogColor), fogStartDistance_(RenderSettings::fogStartDistance),
      fogEndDistance_(RenderSettings::fogEndDistance), fogDensity_(RenderSettings::fogDensity),
      sun_(RenderSettings::sun) {}

// The saved shared_ptr has kept the old sky material alive until now. Only the pointers to sky and
// sun were saved, so edits made to those objects themselves stay.
ScopedRenderSettings::~ScopedRenderSettings() {
    RenderSettings::SetSkybox(skybox_);
    RenderSettings::ambientMode = ambientMode_;
    RenderSettings::ambientLight = ambientLight_;
    RenderSettings::ambientGroundColor = ambientGroundColor_;
    RenderSettings::ambientIntensity = ambientIntensity_;
    RenderSettings::fog = fog_;
    RenderSettings::fogMode = fogMode_;
    RenderSettings::fogFollowsSky = fogFollowsSky_;
    RenderSettings::fogColor = fogColor_;
    RenderSettings::fogStartDistance = fogStartDistance_;
    RenderSettings::fogEndDistance = fogEndDistance_;
    RenderSettings::fogDensity = fogDensity_;
    RenderSettings::sun = sun_;
}

} // namespace td
