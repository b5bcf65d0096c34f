#pragma once
// Font: a TrueType face for UI text (stb_truetype), with metrics for layout at any size and
// glyph atlases baked per pixel size for crisp drawing.
// [X] DejaVu Sans regular and bold, found by path with a search of the usual font folders
// [X] Latin-1 plus a few signs (bullet, ellipsis, euro); anything else draws as '?'
// [X] kerning from the font's table
// [X] one-channel atlases, exact up to 24 px, shared by sizes within 10 % above that
// [X] outline atlases per atlas and outline radius, baked only for the pairs drawn and only with
//     the glyphs drawn: each glyph's coverage grown by the radius, so an outline is one quad
//     per glyph
// [ ] no shaping, no right-to-left text, no colour glyphs
#include "engine/ui/UITexture.h"

#include <memory>
#include <string>

namespace td {

/// One glyph of an atlas: its box in pixels around the pen (y up) and its UVs.
struct AtlasGlyph {
    float x0, y0, x1, y1;
    Vec2 uv0, uv1;  // lower left, upper right
};

class Font {
public:
    /// Null (and logged) when the file is missing or not a font.
    static std::shared_ptr<Font> Load(const std::string& path);
    /// DejaVu Sans (or Bold); null only when no usable font exists on the machine.
    static std::shared_ptr<Font> Default(bool bold = false);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Metrics for text of em size `size`, in the same units as `size`.
    float Ascent(float size) const;
    float Descent(float size) const;  // negative: below the baseline
    float LineHeight(float size) const;
    float Advance(char32_t cp, float size) const;
    float Kerning(char32_t a, char32_t b, float size) const;

    /// Whether the atlases hold this code point (others are drawn as '?').
    static bool Covered(char32_t cp);
    /// The glyph baked at `pixelSize`; false for a code point without a picture (space).
    bool Glyph(char32_t cp, int pixelSize, AtlasGlyph& out);
    /// The atlas texture of `pixelSize` (baked on first use).
    UITexture* AtlasTexture(int pixelSize);
    /// Largest outline radius in pixels an outline atlas is baked for.
    static constexpr int kMaxOutlineRadius = 32;
    /// The outline of radius `radius` pixels (1 to kMaxOutlineRadius) around the glyph at
    /// `pixelSize`: the glyph's box grown by the radius and its UVs in the outline atlas.
    /// False where Glyph is false or for a glyph not yet asked for through OutlineTexture.
    bool OutlineGlyph(char32_t cp, int pixelSize, int radius, AtlasGlyph& out);
    /// The outline atlas of `pixelSize` and `radius` pixels, holding at least the glyphs of
    /// `cps`: baked on first use, baked again when a glyph it lacks is asked for.
    UITexture* OutlineTexture(int pixelSize, int radius, const std::u32string& cps);

private:
    Font();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(const std::string& s);
/// Number of code points in a UTF-8 string.
size_t Utf8Length(const std::string& s);

} // namespace td
