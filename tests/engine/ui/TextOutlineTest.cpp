// Outlined text: one outline quad per glyph from an outline atlas whose coverage reaches the
// outline radius all round the glyph.
#include "UIFixture.h"

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UITexture.h"

#include <cmath>

namespace td::test {

namespace {
// A glyph's rectangle in its atlas, in texels with rows from the top (as the atlas is kept).
struct TexelBox {
    int x0, y0, w, h;
};

TexelBox BoxIn(const AtlasGlyph& g, const UITexture& t) {
    const int x0 = int(std::lround(g.uv0.x * float(t.width())));
    const int x1 = int(std::lround(g.uv1.x * float(t.width())));
    const int y0 = int(std::lround((1.0f - g.uv1.y) * float(t.height())));
    const int y1 = int(std::lround((1.0f - g.uv0.y) * float(t.height())));
    return {x0, y0, x1 - x0, y1 - y0};
}

float CoverageAt(const UITexture& t, const TexelBox& b, int x, int y) {
    if (x < 0 || y < 0 || x >= b.w || y >= b.h) return 0;
    return float(t.pixels()[size_t(b.y0 + y) * size_t(t.width()) + size_t(b.x0 + x)]) / 255.0f;
}
} // namespace

TEST_F(UITest, OutlinedLabelDrawsOneOutlineQuadPerGlyphUnderTheGlyphs) {
    GameObject* go = DefaultControls::CreateText(canvas, "label", "AVO", Vec2(600, 100), 20);  // baked at its own size
    auto* t = go->GetComponent<Text>();
    t->outlineWidth = 2;
    UIDrawList list;
    UIRenderer::BuildDrawList(list);
    // The outlines first, in their own atlas, then the glyphs over them.
    ASSERT_EQ(list.commands().size(), 2u);
    const UIDrawCommand& outline = list.commands()[0];
    const UIDrawCommand& glyphs = list.commands()[1];
    EXPECT_NE(outline.texture, glyphs.texture);
    ASSERT_EQ(outline.count, 3u * 6u);
    ASSERT_EQ(glyphs.count, 3u * 6u);
    // Each outline quad is its glyph's quad grown by the same whole number of pixels all round
    // (an atlas baked at its own size keeps both on whole pixels).
    float grow = -1;
    for (uint32_t q = 0; q < 3; ++q) {
        const UIVertex* o = &list.vertices()[outline.first + q * 6];
        const UIVertex* g = &list.vertices()[glyphs.first + q * 6];
        // Vertices 0 and 2 are the lower left and upper right corners.
        Vec2 lo = o[0].position - g[0].position, hi = g[2].position - o[2].position;
        if (grow < 0) grow = -lo.x;
        EXPECT_NEAR(lo.x, -grow, 1e-3f);
        EXPECT_NEAR(lo.y, -grow, 1e-3f);
        EXPECT_NEAR(hi.x, -grow, 1e-3f);
        EXPECT_NEAR(hi.y, -grow, 1e-3f);
        EXPECT_EQ(o[0].color, Vec4(UIStyle::kOutline));
    }
    EXPECT_GE(grow, 1.0f);
    EXPECT_EQ(grow, std::round(grow));
}

// From the glyph's farthest solid pixel in each of the eight directions, the outline is solid at
// the radius and clear a little beyond it: the ring goes all round and is not fatter than asked.
// The glyphs are asked for one by one, and checked again once all are in: an atlas baked again
// with more glyphs keeps the earlier ones right.
TEST_F(UITest, OutlineCoverageReachesTheRadiusInAllEightDirections) {
    struct Case {
        char32_t cp;
        int pixelSize, radius;
    };
    const Case cases[] = {
        {U'O', 16, 1}, {U'O', 24, 2}, {U'A', 24, 2}, {U'A', 24, 3},
        {U'8', 40, 3}, {U'W', 40, 3},  // 40 px: drawn from a larger shared atlas
    };
    std::shared_ptr<Font> font = Font::Default(true);
    ASSERT_TRUE(font);
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "pass " << pass << ", " << c.pixelSize << " px, radius " << c.radius);
            AtlasGlyph glyph, ring;
            UITexture* ringTex = font->OutlineTexture(c.pixelSize, c.radius, std::u32string(1, c.cp));
            ASSERT_TRUE(font->Glyph(c.cp, c.pixelSize, glyph));
            ASSERT_TRUE(font->OutlineGlyph(c.cp, c.pixelSize, c.radius, ring));
            UITexture* glyphTex = font->AtlasTexture(c.pixelSize);
            glyphTex->MakePixels();
            ringTex->MakePixels();
            ASSERT_EQ(glyphTex->bytesPerPixel(), 1);
            ASSERT_EQ(ringTex->bytesPerPixel(), 1);
            const TexelBox gb = BoxIn(glyph, *glyphTex), rb = BoxIn(ring, *ringTex);
            ASSERT_EQ(rb.w, gb.w + 2 * c.radius);
            ASSERT_EQ(rb.h, gb.h + 2 * c.radius);

            const int diag = int(std::lround(0.70710678f * float(c.radius)));
            const int dirs[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
            for (const auto& d : dirs) {
                SCOPED_TRACE(::testing::Message() << "direction " << d[0] << "," << d[1]);
                int bestX = -1, bestY = -1, best = -1 << 30;
                for (int y = 0; y < gb.h; ++y)
                    for (int x = 0; x < gb.w; ++x)
                        if (CoverageAt(*glyphTex, gb, x, y) > 0.98f && d[0] * x + d[1] * y > best)
                            best = d[0] * x + d[1] * y, bestX = x, bestY = y;
                ASSERT_GE(bestX, 0);
                const int reach = d[0] != 0 && d[1] != 0 ? diag : c.radius;
                const int beyond = d[0] != 0 && d[1] != 0 ? int(std::lround(0.70710678f * float(c.radius + 2)))
                                                          : c.radius + 2;
                // Glyph texel (x, y) is outline texel (x + radius, y + radius).
                const int ox = bestX + c.radius, oy = bestY + c.radius;
                EXPECT_GT(CoverageAt(*ringTex, rb, ox + d[0] * reach, oy + d[1] * reach), 0.98f);
                EXPECT_LT(CoverageAt(*ringTex, rb, ox + d[0] * beyond, oy + d[1] * beyond), 0.5f);
            }
        }
    }
}

} // namespace td::test
