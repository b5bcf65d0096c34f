#pragma once
// Color: linear RGBA in 0..1, the colour type of materials, lights, particles and the UI.
#include "engine/core/MathTypes.h"

#include <cstdint>

namespace td {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    /// From 8-bit channels (0..255), as colours are usually written down.
    static constexpr Color Bytes(int r, int g, int b, int a = 255) {
        return Color(float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, float(a) / 255.0f);
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    Vec4 ToVec4() const { return Vec4(r, g, b, a); }
    Vec3 rgb() const { return Vec3(r, g, b); }
    Color WithAlpha(float alpha) const { return Color(r, g, b, alpha); }

    static Color Lerp(const Color& x, const Color& y, float t) {
        return Color(x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t);
    }
    Color operator*(float s) const { return Color(r * s, g * s, b * s, a * s); }
    Color operator*(const Color& o) const { return Color(r * o.r, g * o.g, b * o.b, a * o.a); }
    bool operator==(const Color&) const = default;
};

} // namespace td
