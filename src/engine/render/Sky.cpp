/*
 * Hands out the nine procedural sky materials, each built on its first request and then kept. Get
 * checks the index, fills the slot from Params and returns the same material from then on, so a
 * change made to it shows wherever that sky is used. The index ties together the cases in Params,
 * the entries of kNames and kCount, and all three must keep the same order and length.
 */
#include "engine/render/Sky.h"

#include <array>

namespace td {

namespace {
// Lets the table below give its colours as bytes, 0..255 per channel; the sunLight values are
// floats instead because they are scaled.
Color B(int r, int g, int b) { return Color::Bytes(r, g, b); }

// Fields a case does not set keep their SkyParams defaults, as the stars do in the clear day.
SkyParams Params(int index) {
    SkyParams p;
    // The comma-joined assignments in each case run from left to right as single statements.
    switch (index) {
    case 0:  // clear day: deep blue overhead, pale horizon, a few fair-weather clouds
        p.top = B(46, 110, 214), p.horizon = B(176, 214, 240), p.bottom = B(120, 128, 120);
        p.exponent = 0.8f, p.sun = B(255, 246, 220), p.sunSize = 0.025f, p.sunGlow = 0.35f;
        p.clouds = 0.25f, p.cloudColor = B(255, 255, 255);
        p.ambientSky = B(150, 175, 210), p.ambientGround = B(105, 100, 88), p.fog = B(182, 212, 236);
        p.sunLight = Color(1.0f, 0.96f, 0.88f);
        break;
    case 1:  // sunset: orange band under violet
        p.top = B(58, 52, 122), p.horizon = B(250, 150, 80), p.bottom = B(70, 50, 60);
        p.exponent = 0.55f, p.sun = B(255, 190, 110), p.sunSize = 0.045f, p.sunGlow = 0.9f;
        p.clouds = 0.2f, p.cloudColor = B(250, 160, 140);
        p.ambientSky = B(170, 130, 140), p.ambientGround = B(90, 60, 55), p.fog = B(220, 140, 100);
        // Colour times strength: the factor 0.9 turns (1.0, 0.68, 0.42) into (0.9, 0.612, 0.378),
        // dimming the light while its tint stays.
        p.sunLight = Color(1.0f, 0.68f, 0.42f) * 0.9f;
        break;
    case 2:  // night: dark blue, stars, a cold moon
        p.top = B(6, 10, 30), p.horizon = B(30, 45, 85), p.bottom = B(10, 12, 20);
        // The moon uses the sun fields: a pale blue disc, smaller than the day's, with a faint
        // glow.
        p.exponent = 0.7f, p.sun = B(220, 230, 255), p.sunSize = 0.02f, p.sunGlow = 0.15f, p.stars = 0.8f;
        p.ambientSky = B(70, 85, 130), p.ambientGround = B(30, 32, 45), p.fog = B(28, 38, 70);
        p.sunLight = Color(0.45f, 0.55f, 0.85f) * 0.45f;
        break;
    case 3:  // dusk: purple and rose, first stars
        p.top = B(40, 30, 90), p.horizon = B(200, 120, 160), p.bottom = B(50, 35, 55);
        // Size 0 with a glow of 0.5 leaves the glow without a disc, so the sun colour still
        // matters here.
        p.exponent = 0.6f, p.sun = B(255, 170, 170), p.sunSize = 0.0f, p.sunGlow = 0.5f, p.stars = 0.25f;
        p.ambientSky = B(140, 115, 160), p.ambientGround = B(70, 55, 70), p.fog = B(160, 110, 150);
        p.sunLight = Color(0.85f, 0.6f, 0.8f) * 0.6f;
        break;
    case 4:  // overcast: grey, heavy cloud, no sun disc
        p.top = B(120, 128, 138), p.horizon = B(190, 194, 198), p.bottom = B(110, 110, 110);
        // The sun colour is left at its default, since there is no disc and hardly any glow.
        p.exponent = 1.0f, p.sunSize = 0.0f, p.sunGlow = 0.1f, p.clouds = 0.85f, p.cloudColor = B(215, 218, 222);
        p.ambientSky = B(175, 180, 188), p.ambientGround = B(120, 118, 115), p.fog = B(185, 189, 193);
        p.sunLight = Color(0.86f, 0.88f, 0.92f) * 0.5f;
        break;
    case 5:  // desert haze: washed-out blue over a sandy glow
        p.top = B(95, 150, 205), p.horizon = B(238, 214, 170), p.bottom = B(190, 160, 120);
        p.exponent = 0.5f, p.sun = B(255, 250, 225), p.sunSize = 0.03f, p.sunGlow = 0.6f;
        p.ambientSky = B(190, 180, 160), p.ambientGround = B(150, 120, 85), p.fog = B(230, 208, 168);
        // The one strength above 1 in this table; the other factors dim the light.
        p.sunLight = Color(1.0f, 0.93f, 0.78f) * 1.05f;
        break;
    case 6:  // dawn: pale pink into light blue
        p.top = B(110, 150, 210), p.horizon = B(250, 200, 190), p.bottom = B(120, 110, 115);
        p.exponent = 0.7f, p.sun = B(255, 220, 190), p.sunSize = 0.035f, p.sunGlow = 0.6f;
        p.clouds = 0.3f, p.cloudColor = B(255, 210, 215);
        p.ambientSky = B(175, 170, 195), p.ambientGround = B(110, 95, 95), p.fog = B(235, 200, 200);
        p.sunLight = Color(1.0f, 0.84f, 0.78f) * 0.8f;
        break;
    case 7:  // storm: dark teal-grey, dense low cloud
        p.top = B(40, 50, 60), p.horizon = B(95, 110, 115), p.bottom = B(45, 48, 50);
        // The heaviest cloud of the nine, with both disc and glow at 0.
        p.exponent = 0.9f, p.sunSize = 0.0f, p.sunGlow = 0.0f, p.clouds = 0.95f, p.cloudColor = B(80, 90, 96);
        p.ambientSky = B(105, 115, 125), p.ambientGround = B(60, 62, 64), p.fog = B(88, 100, 106);
        p.sunLight = Color(0.6f, 0.66f, 0.72f) * 0.4f;
        break;
    // Any index without a case of its own lands here, so a tenth sky added only to kCount would
    // look arctic.
    default:  // 8 arctic: icy cyan and white, a low white sun
        p.top = B(120, 190, 230), p.horizon = B(235, 248, 252), p.bottom = B(200, 215, 225);
        p.exponent = 0.6f, p.sun = B(255, 255, 255), p.sunSize = 0.025f, p.sunGlow = 0.5f;
        p.clouds = 0.15f, p.cloudColor = B(245, 250, 255);
        p.ambientSky = B(190, 215, 235), p.ambientGround = B(160, 175, 190), p.fog = B(225, 240, 248);
        p.sunLight = Color(0.95f, 0.97f, 1.0f) * 0.95f;
        break;
    }
    return p;
}

// Indexed like the cases above. A missing entry would still compile and leave a null pointer,
// which Name would return.
const char* const kNames[Sky::kCount] = {"Day", "Sunset", "Night", "Dusk", "Overcast",
                                         "Desert", "Dawn", "Storm", "Arctic"};
} // namespace

std::shared_ptr<Material> Sky::Get(int index) {
    if (index < 0 || index >= kCount) return nullptr;
    // Made on the first valid call and kept for the rest of the run, so a sky stays alive even
    // when no scene holds it.
    static std::array<std::shared_ptr<Material>, kCount> skies;
    // A reference, so the assignment below fills the slot itself and the next call finds it.
    auto& m = skies[size_t(index)];
    if (!m) {
        m = std::make_shared<Material>(Color::White(), ShaderKind::Sky);
        // Gives "SkyDay" for index 0.
        m->name = std::string("Sky") + kNames[index];
        m->sky = Params(index);
        m->castShadows = false;
    }
    return m;
}

// Points at string literals, so callers may keep the result and must not free it.
const char* Sky::Name(int index) { return index >= 0 && index < kCount ? kNames[index] : ""; }

} // namespace td
