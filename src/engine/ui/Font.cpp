#include "engine/ui/Font.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define TD_FONT_MMAP 1
#else
#define TD_FONT_MMAP 0
#endif

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace td {

namespace {
struct CodeRange {
    char32_t first;
    int count;
};
constexpr CodeRange kRanges[] = {{32, 95}, {160, 96}, {0x2022, 1}, {0x2026, 1}, {0x20AC, 1}};

struct Atlas {
    std::shared_ptr<UITexture> texture;
    std::vector<stbtt_packedchar> chars[std::size(kRanges)];
    int width = 0, height = 0;
};

// The font file's bytes. Mapped where the system can: only the tables and glyphs drawn are
// ever paged in, a few hundred of the face's thousands, instead of the whole file.
class FontBytes {
public:
    FontBytes() = default;
    FontBytes(const FontBytes&) = delete;
    FontBytes& operator=(const FontBytes&) = delete;
    ~FontBytes() {
#if TD_FONT_MMAP
        if (map_) munmap(map_, size_);
#endif
    }

    bool Open(const std::string& path) {
#if TD_FONT_MMAP
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        struct stat st{};
        if (fstat(fd, &st) == 0 && st.st_size > 0) {
            void* m = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (m != MAP_FAILED) {
                map_ = m;
                size_ = size_t(st.st_size);
            }
        }
        close(fd);
        if (map_) return true;
#endif
        return ReadAll(path);
    }
    const uint8_t* data() const { return map_ ? static_cast<const uint8_t*>(map_) : copy_.data(); }

private:
    bool ReadAll(const std::string& path) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) return false;
        std::fseek(f, 0, SEEK_END);
        long n = std::ftell(f);
        std::fseek(f, 0, SEEK_SET);
        copy_.resize(n > 0 ? size_t(n) : 0);
        bool ok = n > 0 && std::fread(copy_.data(), 1, copy_.size(), f) == copy_.size();
        std::fclose(f);
        return ok;
    }

    std::vector<uint8_t> copy_;
    void* map_ = nullptr;
    size_t size_ = 0;
};

// Text up to this size is baked at its own pixel size: there every pixel of a stem shows.
constexpr int kExactBakeLimit = 24;  // px
// Larger text shares the atlas of the next size on a ladder whose steps are this far apart, so
// a glyph is drawn at most this much smaller than it was baked (which bilinear filtering keeps
// looking the same) and text that shrinks to fit does not bake an atlas per size.
constexpr float kShareStep = 1.1f;
constexpr int kMaxBake = 256;  // px, the largest size text is drawn at

// The baked size that text of `px` pixels is drawn from.
int BakeSizeFor(int px) {
    if (px <= kExactBakeLimit) return px;
    float size = float(kExactBakeLimit);
    while (int(std::ceil(size)) < px) size *= kShareStep;
    return std::max(px, std::min(int(std::ceil(size)), kMaxBake));
}

// Pixels between packed glyphs, so bilinear filtering never reads a neighbour.
constexpr int kGlyphPadding = 1;  // px

// Where an outline of `radius` pixels reaches: the glyph moved by each of these eight offsets
// (along the axes and the diagonals, on whole pixels).
void OutlineOffsets(int radius, int offsets[8][2]) {
    constexpr float kDiagonal = 0.70710678f;
    const float r = float(radius);
    const int d = int(std::lround(kDiagonal * r));
    const int table[8][2] = {{radius, 0}, {-radius, 0}, {0, radius}, {0, -radius}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
    std::copy(&table[0][0], &table[0][0] + 16, &offsets[0][0]);
}

// The outline coverage of a `w` x `h` glyph picture: at each pixel, what the eight moved copies
// of the glyph cover when laid over one another (1 - the product of what each leaves), as
// eight blended copies would. The glyph's own pixels are not added: its copies cover them.
void GrowCoverage(const std::vector<uint8_t>& in, int w, int h, int radius, std::vector<uint8_t>& out) {
    int offsets[8][2];
    OutlineOffsets(radius, offsets);
    out.assign(in.size(), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float clear = 1.0f;
            for (const auto& o : offsets) {
                const int sx = x - o[0], sy = y - o[1];
                if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                clear *= 1.0f - float(in[size_t(sy) * size_t(w) + size_t(sx)]) * (1.0f / 255.0f);
            }
            out[size_t(y) * size_t(w) + size_t(x)] = uint8_t(std::lround((1.0f - clear) * 255.0f));
        }
}

// Atlas sizes tried in turn, smallest first, until every glyph fits.
constexpr int kAtlasSizes[][2] = {{256, 256},   {512, 256},   {512, 512},   {1024, 512},  {1024, 1024},
                                  {2048, 1024}, {2048, 2048}, {4096, 2048}, {4096, 4096}};
} // namespace

// An outline atlas: only the glyphs asked for, as a label needs a handful of the font's
// couple of hundred and a large title's full set would take megabytes.
struct OutlineAtlas {
    std::shared_ptr<UITexture> texture;
    std::u32string cps;                   // sorted: the glyphs baked
    std::vector<stbtt_packedchar> chars;  // one per code point in cps
    int width = 0, height = 0;
};

struct Font::Impl {
    FontBytes data;
    stbtt_fontinfo info{};
    float unitsPerEm = 1;
    int ascent = 0, descent = 0, lineGap = 0;
    std::map<int, Atlas> atlases;                           // by baked size
    std::map<std::pair<int, int>, OutlineAtlas> outlines;  // by baked size and radius
    int lastPx = -1;
    Atlas* last = nullptr;
    int lastOutlinePx = -1, lastOutlineRadius = -1;
    OutlineAtlas* lastOutline = nullptr;

    Atlas& AtlasFor(int px) {
        if (px == lastPx && last) return *last;
        lastPx = px;
        last = &Bake(BakeSizeFor(px));
        return *last;
    }

    OutlineAtlas& OutlineAtlasFor(int px, int radius) {
        TD_ASSERT(radius >= 1 && radius <= kMaxOutlineRadius && "outline radius out of range");
        if (px == lastOutlinePx && radius == lastOutlineRadius && lastOutline) return *lastOutline;
        lastOutlinePx = px;
        lastOutlineRadius = radius;
        lastOutline = &outlines[{BakeSizeFor(px), radius}];
        return *lastOutline;
    }

    // Packs every glyph at `px` into a `w` x `h` coverage picture; false when they do not fit.
    bool Pack(int px, int w, int h, Atlas& a, std::vector<uint8_t>& alpha) {
        alpha.assign(size_t(w) * size_t(h), 0);
        stbtt_pack_context ctx;
        if (!stbtt_PackBegin(&ctx, alpha.data(), w, h, 0, kGlyphPadding, nullptr)) return false;
        stbtt_PackSetOversampling(&ctx, 1, 1);
        stbtt_pack_range ranges[std::size(kRanges)];
        for (size_t i = 0; i < std::size(kRanges); ++i) {
            a.chars[i].assign(size_t(kRanges[i].count), stbtt_packedchar{});
            ranges[i] = {};
            ranges[i].font_size = STBTT_POINT_SIZE(float(px));
            ranges[i].first_unicode_codepoint_in_range = int(kRanges[i].first);
            ranges[i].num_chars = kRanges[i].count;
            ranges[i].chardata_for_range = a.chars[i].data();
        }
        int ok = stbtt_PackFontRanges(&ctx, data.data(), 0, ranges, int(std::size(kRanges)));
        stbtt_PackEnd(&ctx);
        return ok != 0;
    }

    Atlas& Bake(int px) {
        auto it = atlases.find(px);
        if (it != atlases.end()) return it->second;
        Atlas& a = atlases[px];
        std::vector<uint8_t> alpha;
        for (const auto& [w, h] : kAtlasSizes) {
            if (!Pack(px, w, h, a, alpha)) continue;
            a.width = w;
            a.height = h;
            a.texture = UITexture::FromAlpha(w, h, std::move(alpha));
            // Once on the GPU the coverage is freed; a new context gets it baked again.
            a.texture->SetRestore([this, px, w = w, h = h](UITexture& t) {
                Atlas again;
                std::vector<uint8_t> coverage;
                if (Pack(px, w, h, again, coverage)) t.SetAlpha(w, h, std::move(coverage));
            });
            break;
        }
        if (!a.texture) a.texture = UITexture::White();
        return a;
    }

    // The outline of radius `radius` around the glyphs `cps` at `px` in a `w` x `h` picture;
    // false when they do not fit. The glyphs are packed 2 * radius + 1 apart (stb_truetype
    // leaves the padding left of and above each glyph and at the right and bottom edges), so
    // each grown glyph keeps a pixel of clear space for bilinear filtering; the boxes grow by
    // the radius to match.
    bool MakeOutline(int px, int radius, const std::u32string& cps, int w, int h,
                     std::vector<stbtt_packedchar>& chars, std::vector<uint8_t>& alpha) {
        std::vector<uint8_t> glyphs(size_t(w) * size_t(h), 0);
        stbtt_pack_context ctx;
        if (!stbtt_PackBegin(&ctx, glyphs.data(), w, h, 0, 2 * radius + 1, nullptr)) return false;
        stbtt_PackSetOversampling(&ctx, 1, 1);
        std::vector<int> codepoints(cps.begin(), cps.end());
        chars.assign(cps.size(), stbtt_packedchar{});
        stbtt_pack_range range{};
        range.font_size = STBTT_POINT_SIZE(float(px));
        range.array_of_unicode_codepoints = codepoints.data();
        range.num_chars = int(codepoints.size());
        range.chardata_for_range = chars.data();
        const int ok = stbtt_PackFontRanges(&ctx, data.data(), 0, &range, 1);
        stbtt_PackEnd(&ctx);
        if (!ok) return false;
        GrowCoverage(glyphs, w, h, radius, alpha);
        for (stbtt_packedchar& c : chars) {
            if (c.x1 <= c.x0 || c.y1 <= c.y0) continue;
            c.x0 = uint16_t(c.x0 - radius);
            c.y0 = uint16_t(c.y0 - radius);
            c.x1 = uint16_t(c.x1 + radius);
            c.y1 = uint16_t(c.y1 + radius);
            c.xoff -= float(radius);
            c.yoff -= float(radius);
            c.xoff2 += float(radius);
            c.yoff2 += float(radius);
        }
        return true;
    }

    // Adds the glyphs of `wanted` that `a` lacks and bakes it again (in the same texture).
    // Digits come all ten at once: counters tick through them.
    void AddOutlineGlyphs(OutlineAtlas& a, int px, int radius, const std::u32string& wanted) {
        std::u32string missing;
        for (char32_t cp : wanted) {
            if (cp < U' ') continue;  // line breaks and other controls are never drawn
            if (!Font::Covered(cp)) cp = U'?';
            if (std::binary_search(a.cps.begin(), a.cps.end(), cp)) continue;
            if (cp >= U'0' && cp <= U'9') missing += U"0123456789";
            else missing += cp;
        }
        if (missing.empty()) return;
        a.cps += missing;
        std::sort(a.cps.begin(), a.cps.end());
        a.cps.erase(std::unique(a.cps.begin(), a.cps.end()), a.cps.end());
        const int bake = BakeSizeFor(px);
        std::vector<uint8_t> alpha;
        for (const auto& [w, h] : kAtlasSizes) {
            if (!MakeOutline(bake, radius, a.cps, w, h, a.chars, alpha)) continue;
            a.width = w;
            a.height = h;
            // A texture of its own is baked again in place; the white stand-in never is.
            if (a.texture && a.texture != UITexture::White()) {
                a.texture->SetAlpha(w, h, std::move(alpha));
                return;
            }
            a.texture = UITexture::FromAlpha(w, h, std::move(alpha));
            // Once on the GPU the coverage is freed; a new context gets it baked again, with
            // the glyphs the atlas holds by then.
            a.texture->SetRestore([this, &a, bake, radius](UITexture& t) {
                std::vector<stbtt_packedchar> again;
                std::vector<uint8_t> coverage;
                if (MakeOutline(bake, radius, a.cps, a.width, a.height, again, coverage))
                    t.SetAlpha(a.width, a.height, std::move(coverage));
            });
            return;
        }
        a.width = a.height = 0;
        if (!a.texture) a.texture = UITexture::White();
    }
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::shared_ptr<Font> f(new Font());
    Impl& im = *f->impl_;
    if (!im.data.Open(path)) {
        Log::Warn("ui", "font not found: " + path);
        return nullptr;
    }
    int offset = stbtt_GetFontOffsetForIndex(im.data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&im.info, im.data.data(), offset)) {
        Log::Warn("ui", "not a usable TrueType font: " + path);
        return nullptr;
    }
    stbtt_GetFontVMetrics(&im.info, &im.ascent, &im.descent, &im.lineGap);
    im.unitsPerEm = 1.0f / stbtt_ScaleForMappingEmToPixels(&im.info, 1.0f);
    return f;
}

std::shared_ptr<Font> Font::Default(bool bold) {
    static std::shared_ptr<Font> cache[2];
    static bool tried[2] = {false, false};
    int i = bold ? 1 : 0;
    if (tried[i]) return cache[i];
    tried[i] = true;
    const std::string file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    const char* dirs[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
                          "/usr/local/share/fonts", "/usr/share/fonts"};
    for (const char* d : dirs) {
        std::string p = std::string(d) + "/" + file;
        std::error_code ec;
        if (std::filesystem::exists(p, ec)) {
            cache[i] = Load(p);
            if (cache[i]) return cache[i];
        }
    }
    // Fallback: any DejaVu Sans file anywhere under the font folders.
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator("/usr/share/fonts", ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().filename() == file && (cache[i] = Load(it->path().string()))) return cache[i];
    }
    if (bold) return cache[1] = Default(false);
    Log::Error("ui", "no DejaVu Sans font found; text will not be drawn");
    return nullptr;
}

float Font::Ascent(float size) const { return float(impl_->ascent) / impl_->unitsPerEm * size; }
float Font::Descent(float size) const { return float(impl_->descent) / impl_->unitsPerEm * size; }
float Font::LineHeight(float size) const {
    return float(impl_->ascent - impl_->descent + impl_->lineGap) / impl_->unitsPerEm * size;
}

float Font::Advance(char32_t cp, float size) const {
    if (!Covered(cp)) cp = U'?';
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, int(cp), &adv, &lsb);
    return float(adv) / impl_->unitsPerEm * size;
}

float Font::Kerning(char32_t a, char32_t b, float size) const {
    return float(stbtt_GetCodepointKernAdvance(&impl_->info, int(a), int(b))) / impl_->unitsPerEm * size;
}

bool Font::Covered(char32_t cp) {
    for (const CodeRange& r : kRanges)
        if (cp >= r.first && cp < r.first + char32_t(r.count)) return true;
    return false;
}

namespace {
// A packed glyph's box and UVs in a `w` x `h` atlas, scaled from the baked size to the size
// asked for; false for a glyph without a picture.
bool Place(const stbtt_packedchar& c, int w, int h, float scale, AtlasGlyph& out) {
    if (c.x1 <= c.x0 || c.y1 <= c.y0) return false;
    out.x0 = c.xoff * scale;
    out.x1 = c.xoff2 * scale;
    out.y0 = -c.yoff2 * scale;
    out.y1 = -c.yoff * scale;
    // Atlas rows are stored top first and flipped on upload, so v runs up from the bottom.
    out.uv0 = Vec2(float(c.x0) / float(w), 1.0f - float(c.y1) / float(h));
    out.uv1 = Vec2(float(c.x1) / float(w), 1.0f - float(c.y0) / float(h));
    return true;
}
} // namespace

bool Font::Glyph(char32_t cp, int pixelSize, AtlasGlyph& out) {
    if (!Covered(cp)) cp = U'?';
    Atlas& a = impl_->AtlasFor(pixelSize);
    if (a.width == 0) return false;
    // The box is in pixels of the size asked for, whichever atlas it is drawn from.
    const float scale = float(pixelSize) / float(BakeSizeFor(pixelSize));
    for (size_t i = 0; i < std::size(kRanges); ++i) {
        const CodeRange& r = kRanges[i];
        if (cp < r.first || cp >= r.first + char32_t(r.count)) continue;
        return Place(a.chars[i][size_t(cp - r.first)], a.width, a.height, scale, out);
    }
    return false;
}

UITexture* Font::AtlasTexture(int pixelSize) { return impl_->AtlasFor(pixelSize).texture.get(); }

bool Font::OutlineGlyph(char32_t cp, int pixelSize, int radius, AtlasGlyph& out) {
    if (!Covered(cp)) cp = U'?';
    const OutlineAtlas& a = impl_->OutlineAtlasFor(pixelSize, radius);
    auto it = std::lower_bound(a.cps.begin(), a.cps.end(), cp);
    if (a.width == 0 || it == a.cps.end() || *it != cp) return false;
    const float scale = float(pixelSize) / float(BakeSizeFor(pixelSize));
    return Place(a.chars[size_t(it - a.cps.begin())], a.width, a.height, scale, out);
}

UITexture* Font::OutlineTexture(int pixelSize, int radius, const std::u32string& cps) {
    OutlineAtlas& a = impl_->OutlineAtlasFor(pixelSize, radius);
    impl_->AddOutlineGlyphs(a, pixelSize, radius, cps);
    return a.texture ? a.texture.get() : UITexture::White().get();
}

std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + size_t(len) > n) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(len);
    }
    return out;
}

size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c >> 6) != 2 ? 1 : 0;
    return n;
}

} // namespace td
