#pragma once
// Text: a label on the canvas.
// [X] UTF-8 text in DejaVu Sans regular or bold, size in canvas units (em size), colour
// [X] nine alignments, word wrapping inside the rectangle (or overflowing on one line per
//     paragraph), line spacing, an outline for reading over the 3D view
// [X] preferred size for layout; the place after the last character for text field carets
// [X] glyphs baked at the size they appear on screen and placed on whole pixels: crisp text
// [X] labels take no pointer hits unless raycastTarget is set (they never hide their button)
// [X] best fit: the size shrinks (down to a minimum) until the text fits its rectangle without
//     breaking inside a word
// [ ] no rich text tags
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>
#include <vector>

namespace td {

class Font;

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

enum class FontStyle { Normal, Bold };

class Text : public Graphic {
public:
    Text();

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float fontSize = 36;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    /// Wraps words at the rectangle's width; off, each paragraph stays on one line.
    bool wrap = true;
    float lineSpacing = 1.0f;
    /// Best fit: fontSize is the largest size; the text shrinks until it fits its rectangle
    /// (wrapping only between words, or on one line without wrap), never below
    /// resizeTextMinSize (canvas units), where it may overflow.
    bool resizeTextForBestFit = false;
    float resizeTextMinSize = 10;
    /// Outline width in canvas units (0: none) and colour (its opacity is multiplied by the
    /// text's).
    float outlineWidth = 0;
    Vec4 outlineColor{0, 0, 0, 1};
    /// A font other than DejaVu Sans (null: the default of fontStyle).
    std::shared_ptr<Font> font;

    /// Width of the widest line and height of all lines, wrapped at `width` (<= 0: no wrapping).
    Vec2 PreferredSize(float width = 0) const;
    /// Where a caret after the last character stands, in the rectangle's own units: its foot
    /// (x, bottom of the line) and the line's height.
    Vec2 EndPosition(float* lineHeight = nullptr) const;
    /// The size the text is drawn at: fontSize, or with best fit the size that fits.
    float FittedFontSize() const;

    void Populate(UIDrawList& list) const override;

    struct Line {
        size_t begin, end;  // code point range
        float width;
    };

private:
    Font* ActiveFont() const;
    /// Lines at `size` wrapped at `width` (<= 0: no wrapping); `brokeWord` tells whether a word
    /// longer than the line had to be cut.
    std::vector<Line> Layout(const std::u32string& cps, float width, float size, bool* brokeWord = nullptr) const;
    bool Fits(const std::u32string& cps, Vec2 box, float size) const;
    struct LayoutCache;
    /// The code points, lines and pen places for the current text at `width`, kept while
    /// nothing changes.
    const LayoutCache& CachedLayout(float width) const;
    /// Pen position of line `i`'s start (its baseline) inside rectangle `r`.
    Vec2 LineOrigin(const Rect& r, const std::vector<Line>& lines, size_t i, float size) const;

    std::string text_;
    struct LayoutCache {
        std::string text;
        Font* font = nullptr;
        float fontSize = -1, width = -1, lineSpacing = -1;  // fontSize: the fitted size
        std::u32string cps;
        std::vector<Line> lines;
        std::vector<float> penX;  // each code point's offset from its line's start
    };
    mutable LayoutCache cache_;
    struct FitCache {
        std::string text;
        Font* font = nullptr;
        float fontSize = -1, minSize = -1, lineSpacing = -1;
        bool wrap = false;
        Vec2 box{-1};
        float fitted = 0;
    };
    mutable FitCache fit_;
};

} // namespace td
