#include "engine/render/Light.h"

#include "engine/render/RenderSettings.h"

#include <algorithm>

namespace td {

namespace {
std::vector<Light*>& Lights() {
    static std::vector<Light*> v;
    return v;
}
} // namespace

Light* Light::main() {
    if (RenderSettings::sun) return RenderSettings::sun;
    return Lights().empty() ? nullptr : Lights().front();
}
const std::vector<Light*>& Light::All() { return Lights(); }
Color Light::EffectiveColor() const {
    const auto& sky = RenderSettings::skybox();
    Color c = colorFromSky && sky ? sky->sky.sunLight : color;
    return c * intensity;
}

// A light chosen as the sun may be gone before the scope that chose it ends.
Light::~Light() {
    if (RenderSettings::sun == this) RenderSettings::sun = nullptr;
}

void Light::OnEnable() { Lights().push_back(this); }
void Light::OnDisable() {
    std::erase(Lights(), this);
    if (RenderSettings::sun == this) RenderSettings::sun = nullptr;
}

} // namespace td
