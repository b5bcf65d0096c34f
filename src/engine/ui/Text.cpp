/*
 * Turns a UTF-8 string into textured glyph quads for a UI draw list. Text is decoded to code
 * points, broken into lines, aligned in the rectangle, and its pen places are carried to screen
 * pixels, where glyphs baked at the matching pixel size are drawn. Best fit repeats the line
 * breaking at trial sizes until the block fits. Two mutable caches, one for the fitted size and
 * one for lines and pen places, let const drawing calls reuse earlier work; each compares its
 * stored inputs on every call, so setters need not invalidate anything.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Font.h"
#include "engine/ui/UIDrawList.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace td {

namespace {
constexpr float kFitPrecision = 0.1f;  // canvas units: how close best fit gets to the largest size that fits
} // namespace

Text::Text() { raycastTarget = false; }

// A font set on the label wins, and fontStyle then has no effect. The pointer is not owning.
Font* Text::ActiveFont() const {
    if (font) return font.get();
    return Font::Default(fontStyle == FontStyle::Bold).get();
}

// Greedy breaking in one pass. Given a font there is at least one line, even for empty text or
// after a final newline, so callers may use lines.size() - 1 and lines.back(); without a font the
// result is empty.
std::vector<Text::Line> Text::Layout(const std::u32string& cps, float width, float fontSize, bool* brokeWord) const {
    std::vector<Line> lines;
    if (brokeWord) *brokeWord = false;
    Font* f = ActiveFont();
    if (!f) return lines;
    size_t lineStart = 0;
    float x = 0;
    size_t lastSpace = std::u32string::npos;
    float widthAtSpace = 0;
    auto push = [&](size_t end, float w) { lines.push_back({lineStart, end, w}); };
    for (size_t i = 0; i < cps.size(); ++i) {
        char32_t c = cps[i];
        if (c == U'\n') {
            push(i, x);
            lineStart = i + 1;
            x = 0;
            lastSpace = std::u32string::npos;
            continue;
        }
        float adv = f->Advance(c, fontSize);
        if (i > lineStart) adv += f->Kerning(cps[i - 1], c, fontSize);
        // A space never starts a new line: it may hang past the width and becomes the next break
        // point. The i > lineStart test leaves at least one character on each line, so a width
        // narrower than a glyph still makes progress.
        if (width > 0 && x + adv > width && i > lineStart && c != U' ') {
            // A space at the line's very start is no break point, since breaking there would push
            // an empty line.
            if (lastSpace != std::u32string::npos && lastSpace > lineStart) {
                // Break at the last space: it is dropped, the word moves down.
                push(lastSpace, widthAtSpace);
                lineStart = lastSpace + 1;
                x = 0;
                // The moved word is measured again from its new start. With advances of 10, no
                // kerning and width 50, "abc defg" overflows at 'e': the line "abc" is pushed with
                // width 30, x restarts at 10 for 'd', and 'e' takes it to 20.
                for (size_t k = lineStart; k < i; ++k)
                    x += f->Advance(cps[k], fontSize) + (k > lineStart ? f->Kerning(cps[k - 1], cps[k], fontSize) : 0);
                adv = f->Advance(c, fontSize) + f->Kerning(cps[i - 1], c, fontSize);
            } else {
                // A word longer than the line breaks where it must.
                if (brokeWord) *brokeWord = true;
                push(i, x);
                lineStart = i;
                x = 0;
                adv = f->Advance(c, fontSize);
            }
            lastSpace = std::u32string::npos;
        }
        if (c == U' ') {
            lastSpace = i;
            // Taken before the space's own advance is added, so a dropped space does not count in
            // the width used for alignment.
            widthAtSpace = x;
        }
        x += adv;
    }
    push(cps.size(), x);
    return lines;
}

// The reference points into the label's single cache, so a later call with other inputs overwrites
// what it shows. fontStyle and wrap need no key of their own: they act through the font pointer
// and the width.
const Text::LayoutCache& Text::CachedLayout(float width) const {
    LayoutCache& c = cache_;
    Font* f = ActiveFont();
    float fontSize = FittedFontSize();
    if (c.text != text_ || c.font != f || c.fontSize != fontSize || c.width != width || c.lineSpacing != lineSpacing) {
        c.text = text_;
        c.font = f;
        c.fontSize = fontSize;
        c.width = width;
        c.lineSpacing = lineSpacing;
        c.cps = DecodeUtf8(text_);
        c.lines = Layout(c.cps, width, fontSize);
        // Newlines and spaces dropped at a break lie outside every line's range and keep the 0
        // given here.
        c.penX.assign(c.cps.size(), 0.0f);
        if (f)
            for (const Line& l : c.lines) {
                float x = 0;
                for (size_t i = l.begin; i < l.end; ++i) {
                    // Kerning goes in before the pen is stored and the advance after it: two
                    // glyphs of advance 10 with kerning -1 get pens 0 and 9.
                    if (i > l.begin) x += f->Kerning(c.cps[i - 1], c.cps[i], fontSize);
                    c.penX[i] = x;
                    x += f->Advance(c.cps[i], fontSize);
                }
            }
    }
    return c;
}

// Needs a font; FittedFontSize checks that before calling.
bool Text::Fits(const std::u32string& cps, Vec2 box, float size) const {
    Font* f = ActiveFont();
    bool brokeWord = false;
    auto lines = Layout(cps, wrap ? box.x : 0, size, &brokeWord);
    // Text that would fit only by cutting a word counts as too large, so best fit goes on
    // shrinking. The width test below still matters for unwrapped lines, hanging spaces and single
    // glyphs wider than the box.
    if (brokeWord) return false;
    for (const Line& l : lines)
        if (l.width > box.x) return false;
    // n lines have n - 1 baseline steps plus one ascent-to-descent extent. With ascent 30, descent
    // -10, line height 40 and spacing 1, three lines take 40 + 80 = 120.
    float block = (f->Ascent(size) - f->Descent(size)) + f->LineHeight(size) * lineSpacing * float(lines.size() - 1);
    return block <= box.y;
}

float Text::FittedFontSize() const {
    if (!resizeTextForBestFit) return fontSize;
    Font* f = ActiveFont();
    RectTransform* rt = rectTransform();
    if (!f || !rt || text_.empty()) return fontSize;
    assert(resizeTextMinSize > 0 && "best fit needs a positive smallest size");
    Vec2 box = rt->rect().size;
    FitCache& c = fit_;
    // Each trial size lays out the whole text, so the answer is kept until one of these inputs
    // changes.
    if (c.text == text_ && c.font == f && c.fontSize == fontSize && c.minSize == resizeTextMinSize &&
        c.lineSpacing == lineSpacing && c.wrap == wrap && c.box == box)
        return c.fitted;
    c = {text_, f, fontSize, resizeTextMinSize, lineSpacing, wrap, box, fontSize};
    auto cps = DecodeUtf8(text_);
    // A minimum above fontSize must not enlarge the text, so the lower bound is capped at
    // fontSize.
    float lo = std::min(resizeTextMinSize, fontSize);
    if (Fits(cps, box, fontSize)) return c.fitted = fontSize;
    if (!Fits(cps, box, lo)) return c.fitted = lo;
    // Fitting shrinks with the size: halve the gap between a size that fits and one that does
    // not until it is below a tenth of a unit.
    float hi = fontSize;
    // lo has always passed Fits and hi has always failed, so returning lo never overflows. From 10
    // to 36 the gap of 26 takes nine halvings to drop below 0.1.
    while (hi - lo > kFitPrecision) {
        float mid = 0.5f * (lo + hi);
        (Fits(cps, box, mid) ? lo : hi) = mid;
    }
    return c.fitted = lo;
}

// Measures at the full fontSize, not the fitted one, so the result does not depend on the current
// rectangle. Empty text has width 0 but still the height of one line.
Vec2 Text::PreferredSize(float width) const {
    Font* f = ActiveFont();
    if (!f) return Vec2(0);
    auto lines = Layout(DecodeUtf8(text_), width, fontSize);
    float w = 0;
    for (const Line& l : lines) w = std::max(w, l.width);
    float lh = f->LineHeight(fontSize) * lineSpacing;
    float h = (f->Ascent(fontSize) - f->Descent(fontSize)) + lh * float(lines.size() - 1);
    return Vec2(w, h);
}

// Needs a font and at least one line. y grows upward: the top of the block is found first, then
// the baseline lies one ascent below it and each further line one step lower. For a rectangle from
// y 0 to 100, a middle block 40 high has its top at 70, and an ascent of 30 puts the first
// baseline at 40.
Vec2 Text::LineOrigin(const Rect& r, const std::vector<Line>& lines, size_t i, float fontSize) const {
    Font* f = ActiveFont();
    float asc = f->Ascent(fontSize), desc = f->Descent(fontSize);
    float lh = f->LineHeight(fontSize) * lineSpacing;
    float block = (asc - desc) + lh * float(lines.size() - 1);
    int a = int(alignment);
    // Relies on TextAnchor listing three columns per row: MiddleRight is 5, so column 2 and row 1.
    int col = a % 3, row = a / 3;
    float top = row == 0 ? r.max().y : row == 1 ? r.center().y + block * 0.5f : r.min.y + block;
    float x = col == 0 ? r.min.x : col == 1 ? r.center().x - lines[i].width * 0.5f : r.max().x - lines[i].width;
    return Vec2(x, top - asc - lh * float(i));
}

// Without a font or rectangle the result is zero and lineHeight is left unwritten. Empty text
// still has one line, so a caret gets a place that follows the alignment.
Vec2 Text::EndPosition(float* lineHeight) const {
    Font* f = ActiveFont();
    RectTransform* rt = rectTransform();
    if (!f || !rt) return Vec2(0);
    Rect r = rt->rect();
    float fontSize = FittedFontSize();
    auto cps = DecodeUtf8(text_);
    auto lines = Layout(cps, wrap ? r.size.x : 0, fontSize);
    Vec2 o = LineOrigin(r, lines, lines.size() - 1, fontSize);
    if (lineHeight) *lineHeight = f->Ascent(fontSize) - f->Descent(fontSize);
    return Vec2(o.x + lines.back().width, o.y + f->Descent(fontSize));
}

void Text::Populate(UIDrawList& list) const {
    Font* f = ActiveFont();
    RectTransform* rt = rectTransform();
    if (!f || !rt || text_.empty()) return;
    Rect r = rt->rect();
    Mat4 m = rt->LocalToScreen();
    const LayoutCache& layout = CachedLayout(wrap ? r.size.x : 0);
    const float fontSize = layout.fontSize;
    const std::vector<Line>& lines = layout.lines;
    const std::u32string& cps = layout.cps;

    // Bake at the size the text has on screen; place the pen on whole pixels when upright.
    Vec2 ax(m[0][0], m[0][1]), ay(m[1][0], m[1][1]);
    float pixelScale = glm::length(ax);
    // Sizes beyond these limits are scaled from the nearest baked size through unitsPerPixel. A
    // fontSize of 20 at scale 1.5 bakes at 30, and a 15 pixel glyph box becomes 10 units, which is
    // 15 screen pixels again.
    int px = std::clamp(int(std::lround(fontSize * pixelScale)), 4, 256);
    bool upright = std::abs(ax.y) < 1e-4f && std::abs(ay.x) < 1e-4f;
    float unitsPerPixel = fontSize / float(px);
    UITexture* tex = f->AtlasTexture(px);

    // Each glyph's quad from its box in pixels at `px`, placed at the (rounded) pen.
    auto quadFor = [&](Vec2 origin, const AtlasGlyph& g, Vec2 p[4], Vec2 uv[4]) {
        Vec2 lo(g.x0, g.y0), hi(g.x1, g.y1);
        Vec2 corners[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
        for (int k = 0; k < 4; ++k) {
            Vec2 off = corners[k] * unitsPerPixel;
            p[k] = origin + ax * off.x + ay * off.y;
        }
        uv[0] = g.uv0;
        uv[1] = {g.uv0.x, g.uv1.y};
        uv[2] = g.uv1;
        uv[3] = {g.uv1.x, g.uv0.y};
    };
    struct Pen {
        Vec2 origin;  // screen pixels
        char32_t cp;
    };
    std::vector<Pen> pens;
    pens.reserve(cps.size());
    for (size_t li = 0; li < lines.size(); ++li) {
        Vec2 lineStart = LineOrigin(r, lines, li, fontSize);
        for (size_t i = lines[li].begin; i < lines[li].end; ++i) {
            Vec2 origin = Vec2(m * Vec4(lineStart.x + layout.penX[i], lineStart.y, 0, 1));
            // Only axis-aligned text is rounded; rounding along a slanted baseline would make the
            // letters jump up and down.
            if (upright) origin = glm::round(origin);
            pens.push_back({origin, cps[i]});
        }
    }
    Vec4 c = drawColor();
    Vec2 p[4], uv[4];
    AtlasGlyph g;
    // The outline pass runs completely before the glyph pass, so no outline covers a neighbouring
    // letter, and each pass can share one texture.
    if (outlineWidth > 0) {
        // One quad per glyph from the outline atlas of this radius, all under the glyphs. At
        // least a pixel wide; wider than the widest baked radius draws at that radius.
        Vec4 oc = outlineColor;
        oc.a *= c.a;
        const int radius = std::clamp(int(std::lround(outlineWidth * pixelScale)), 1, Font::kMaxOutlineRadius);
        UITexture* outlineTex = f->OutlineTexture(px, radius, cps);
        for (const Pen& pen : pens) {
            // A glyph that cannot be supplied is skipped without moving the others, because all
            // pens are already placed.
            if (!f->OutlineGlyph(pen.cp, px, radius, g)) continue;
            quadFor(pen.origin, g, p, uv);
            list.AddQuad(p, uv, oc, outlineTex);
        }
    }
    for (const Pen& pen : pens) {
        if (!f->Glyph(pen.cp, px, g)) continue;
        quadFor(pen.origin, g, p, uv);
        list.AddQuad(p, uv, c, tex);
    }
}

} // namespace td
