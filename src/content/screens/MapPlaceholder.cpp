/*
 * Paints a small opaque picture of a course on the CPU, pixel by pixel. PaintMapPlaceholder looks
 * up the course's sky and two of its colours, with fallbacks for both, then draws back to front
 * into one Canvas: PaintSky fills the whole picture and PaintSlope paints over its lower part.
 * MapPlaceholder leaves that work to the texture's deferred fill callback.
 */
#include "content/screens/MapPlaceholder.h"

#include "content/courses/CourseDef.h"
#include "engine/render/Sky.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UITexture.h"
#include "game/core/GameManager.h"

#include <algorithm>
#include <cmath>

namespace td {

namespace {

constexpr int kW = kMapPlaceholderWidth, kH = kMapPlaceholderHeight;
constexpr float kHorizon = 0.62f;  // the horizon's height from the top (share of the picture)

Color Mix(Color a, Color b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1);
}

Color FromVec(Vec3 v) { return Color(v.x, v.y, v.z, 1); }

// A tiny repeatable hash for stars: the same course always gets the same sky.
float Hash(int x, int y, int seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float(h & 0xffffu) / 65535.0f;
}

struct Canvas {
    std::vector<uint8_t> px = std::vector<uint8_t>(size_t(kW * kH * 4), 255);
    void Set(int x, int y, Color c) {
        if (x < 0 || y < 0 || x >= kW || y >= kH) return;
        uint8_t* p = &px[size_t((y * kW + x) * 4)];
        p[0] = uint8_t(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
        p[1] = uint8_t(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
        p[2] = uint8_t(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
        p[3] = 255;
    }
    Color Get(int x, int y) const {
        const uint8_t* p = &px[size_t((y * kW + x) * 4)];
        return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1);
    }
    // Pixels outside are dropped before Get, which has no bounds check of its own. PaintSky relies
    // on t being cut to 0..1: it passes the sun's disc as a plain distance.
    void Blend(int x, int y, Color c, float t) {
        if (x < 0 || y < 0 || x >= kW || y >= kH || t <= 0) return;
        Set(x, y, Mix(Get(x, y), c, std::min(t, 1.0f)));
    }
};

void PaintSky(Canvas& c, const SkyParams& sky, int map) {
    for (int y = 0; y < kH; ++y) {
        float v = float(y) / float(kH);
        Color row;
        // The floor of 0.2 keeps the power positive, so the top row, where v is 0, stays sky.top;
        // a zero exponent would give 1 there, the horizon's colour.
        if (v < kHorizon) row = Mix(sky.top, sky.horizon, std::pow(v / kHorizon, std::max(sky.exponent, 0.2f)));
        else row = Mix(sky.horizon, sky.bottom, (v - kHorizon) / (1 - kHorizon));
        for (int x = 0; x < kW; ++x) c.Set(x, y, row);
    }
    if (sky.stars > 0)
        for (int y = 0; y < int(kH * kHorizon); ++y)
            for (int x = 0; x < kW; ++x)
                if (Hash(x, y, map) > 1.0f - 0.004f * sky.stars) c.Blend(x, y, Color(1, 1, 0.95f), 0.9f);
    if (sky.sunSize <= 0) return;
    // The sun high on the right, with its glow.
    const float sx = kW * 0.78f, sy = kH * 0.24f, r = std::max(14.0f, sky.sunSize * 700.0f);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            float d = std::hypot(float(x) - sx, float(y) - sy);
            // Full glow inside the disc, then a fall to about 37% at 1.6 radii past the rim: 22
            // pixels out for the smallest r, 14.
            c.Blend(x, y, sky.sun, sky.sunGlow * 0.6f * std::exp(-std::max(0.0f, d - r) / (r * 1.6f)));
            // Drawn after the glow: solid up to half a pixel inside r and gone half a pixel
            // outside it, which smooths the rim.
            c.Blend(x, y, sky.sun, r + 0.5f - d);
        }
}

// A stepped slope from the top left down to the bottom right, each step edged darker, in the
// course's colours; a few more steps on the later, wilder courses.
void PaintSlope(Canvas& c, int map, Color main, Color alt) {
    const int steps = 4 + map % 4;
    const float top = kH * 0.30f, bottom = kH * 0.92f;
    // Map 0 has 4 steps, each 86 wide and 46.5 high; map 3 has 7, and map 4 is back to 4.
    const float stepW = float(kW) * 0.86f / float(steps), rise = (bottom - top) / float(steps);
    for (int s = 0; s < steps; ++s) {
        Color face = s % 2 ? alt : main;
        Color edge = face * 0.7f;
        // The last step runs on to the right edge, over the 14% that stepW leaves: from 258 to 400
        // on map 0.
        int x0 = int(float(s) * stepW), x1 = s + 1 == steps ? kW : int(float(s + 1) * stepW);
        int y0 = int(top + rise * float(s));
        for (int y = y0; y < kH; ++y)
            for (int x = x0; x < x1; ++x) c.Set(x, y, y < y0 + 6 ? face * 1.1f : (x < x0 + 4 ? edge : face * 0.85f));
    }
}

} // namespace

std::vector<uint8_t> PaintMapPlaceholder(int map) {
    Canvas c;
    const std::shared_ptr<Material> skyMaterial = Sky::Get(GameManager::SkyIndexForMap(map).value_or(0));
    PaintSky(c, skyMaterial ? skyMaterial->sky : SkyParams{}, map);
    // These two stay when the course can't be loaded or has no pieces.
    Color main = Color::Bytes(214, 196, 160), alt = Color::Bytes(170, 150, 120);
    CourseDef def;
    if (LoadCourseDef(map, def) && !def.pieces.empty()) {
        main = FromVec(def.pieces.front().color);
        // The next piece of another colour, so the steps alternate.
        alt = main * 0.8f;
        for (const CoursePiece& piece : def.pieces)
            if (piece.color != def.pieces.front().color) {
                alt = FromVec(piece.color);
                break;
            }
    }
    PaintSlope(c, map, main, alt);
    // px is a member, so a plain return would copy its 480,000 bytes.
    return std::move(c.px);
}

Picture MapPlaceholder(int map) {
    // Captured by value, since the callback runs after this call has returned.
    return Sprite::FromTexture(UITexture::Deferred(kW, kH, [map](UITexture& t) { t.SetPixels(kW, kH, PaintMapPlaceholder(map)); }));
}

} // namespace td
