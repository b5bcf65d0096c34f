/*
 * Paints round on/off buttons for sound, music and slow motion, plus a star, a video sign and a
 * coin pile, and hands them out as sprites. Each switch painter lays the coloured face first, then
 * the sign, then a red bar when off, since later shapes cover earlier ones. PaintShopIcon chooses
 * the painter and returns raw pixels; ShopIconPicture leaves that call to a deferred texture and
 * keeps one sprite per icon in a static cache.
 */
#include "content/icons/ShopIcons.h"

#include "content/icons/IconPainter.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UITexture.h"

#include <array>
#include <cmath>

namespace td {

namespace {

using P = IconPainter;

constexpr int kIconSize = 160;
constexpr float kOutline = 5.0f;  // pixels at 160
constexpr Vec2 kMid{0.5f, 0.5f};
// Sizes the cache in ShopIconPicture, so CoinPile has to keep the highest value in the enum; an
// icon beyond it would index past the end.
constexpr size_t kShopIconCount = size_t(ShopIcon::CoinPile) + 1;

const Color kOnBack = Color::Bytes(76, 200, 84);
const Color kOffBack = Color::Bytes(120, 128, 146);
const Color kWhite = Color::Bytes(252, 252, 252);
const Color kRed = Color::Bytes(232, 60, 50);
const Color kYellow = Color::Bytes(255, 220, 60);
const Color kGold = Color::Bytes(240, 170, 20);

Vec2 Polar(Vec2 centre, float degrees, float radius) {
    float a = degrees * kDeg2Rad;
    return centre + Vec2(std::cos(a), std::sin(a)) * radius;
}

P::Shape Star(Vec2 centre, float outer, float inner) {
    std::vector<Vec2> v;
    // Ten corners, 36 degrees apart, start at the top and alternate outer and inner, which makes
    // five points.
    for (int i = 0; i < 10; ++i) v.push_back(Polar(centre, 90.0f + 36.0f * float(i), i % 2 ? inner : outer));
    return P::Polygon(std::move(v));
}

// The round button face the switch's sign sits on.
void Face(P& p, bool on) { p.Paint(P::Disc(kMid, 0.46f), on ? kOnBack : kOffBack, kOutline); }

// Off: a red bar across the sign.
void Slash(P& p) { p.Paint(P::Capsule({0.25f, 0.75f}, {0.75f, 0.25f}, 0.045f), kRed, kOutline * 0.6f); }

void Speaker(P& p, bool on) {
    Face(p, on);
    P::Shape body = P::Join(P::Box({0.32f, 0.5f}, {0.07f, 0.09f}, 0.02f),
                            P::Polygon({{0.34f, 0.59f}, {0.5f, 0.72f}, {0.5f, 0.28f}, {0.34f, 0.41f}}));
    p.Paint(body, kWhite, kOutline * 0.6f);
    if (on) {
        // The two joined boxes trim the waves above y 0.68 and below 0.32: the wide one, whose
        // outer edge reaches 0.7375, loses its top and bottom, while the narrow one stops at
        // 0.6475 and is untouched by them.
        for (float r : {0.13f, 0.22f}) {
            P::Shape wave = P::Cut(P::Ring({0.5f, 0.5f}, r, 0.035f), P::Box({0.42f, 0.5f}, {0.1f, 0.4f}));
            p.Paint(P::Cut(wave, P::Join(P::Box({0.6f, 0.88f}, {0.4f, 0.2f}), P::Box({0.6f, 0.12f}, {0.4f, 0.2f}))), kWhite);
        }
    } else {
        Slash(p);
    }
}

void Note(P& p, bool on) {
    Face(p, on);
    // Two heads joined by a beam.
    p.Paint(P::Join(P::Disc({0.36f, 0.33f}, 0.075f), P::Disc({0.62f, 0.38f}, 0.075f)), kWhite, kOutline * 0.6f);
    // Stems and beam go on after the heads and without an outline, so they cover the heads' dark
    // edge where they meet and the note reads as one piece.
    p.Paint(P::Join(P::Box({0.42f, 0.5f}, {0.02f, 0.18f}), P::Box({0.68f, 0.55f}, {0.02f, 0.18f})), kWhite);
    p.Paint(P::Polygon({{0.40f, 0.66f}, {0.70f, 0.72f}, {0.70f, 0.64f}, {0.40f, 0.58f}}), kWhite);
    if (!on) Slash(p);
}

void Slow(P& p, bool on) {
    Face(p, on);
    // A stopwatch with its hand barely moved: time running slow.
    p.Paint(P::Box({0.5f, 0.77f}, {0.05f, 0.04f}, 0.01f), kWhite, kOutline * 0.5f);
    p.Paint(P::Disc({0.5f, 0.47f}, 0.25f), kWhite, kOutline * 0.6f);
    p.Paint(P::Disc({0.5f, 0.47f}, 0.19f), on ? Color::Bytes(40, 120, 50) : Color::Bytes(70, 76, 90));
    p.Paint(P::Capsule({0.5f, 0.47f}, {0.5f, 0.62f}, 0.022f), kYellow);
    // 60 degrees is 30 clockwise from the upright hand: one o'clock on the dial.
    p.Paint(P::Capsule({0.5f, 0.47f}, Polar({0.5f, 0.47f}, 60, 0.1f), 0.022f), kYellow);
    p.Paint(P::Disc({0.5f, 0.47f}, 0.03f), kRed);
    if (!on) Slash(p);
}

void Video(P& p) {
    p.Paint(P::Box(kMid, {0.4f, 0.3f}, 0.08f), kRed, kOutline);
    p.Paint(P::Polygon({{0.42f, 0.66f}, {0.66f, 0.5f}, {0.42f, 0.34f}}), kWhite);
}

void CoinPile(P& p) {
    // Lowest coins first, so each higher row overlaps the one below.
    for (auto [x, y] : {std::pair{0.3f, 0.3f}, {0.7f, 0.3f}, {0.5f, 0.36f}, {0.38f, 0.56f}, {0.62f, 0.56f}, {0.5f, 0.74f}}) {
        p.Paint(P::Disc({x, y}, 0.17f), kGold, kOutline);
        p.Paint(P::Disc({x, y}, 0.12f), kYellow);
        p.Paint(P::Box({x, y}, {0.025f, 0.075f}, 0.012f), kGold);
    }
}

} // namespace

std::vector<uint8_t> PaintShopIcon(ShopIcon icon, int size) {
    IconPainter p(size);
    switch (icon) {
    case ShopIcon::SoundOn: Speaker(p, true); break;
    case ShopIcon::SoundOff: Speaker(p, false); break;
    case ShopIcon::MusicOn: Note(p, true); break;
    case ShopIcon::MusicOff: Note(p, false); break;
    case ShopIcon::SlowOn: Slow(p, true); break;
    case ShopIcon::SlowOff: Slow(p, false); break;
    case ShopIcon::Star: p.Paint(Star(kMid, 0.46f, 0.2f), kYellow, kOutline); break;
    case ShopIcon::Video: Video(p); break;
    case ShopIcon::CoinPile: CoinPile(p); break;
    }
    return p.TakePixels();
}

Picture ShopIconPicture(ShopIcon icon) {
    static std::array<Picture, kShopIconCount> cache;
    Picture& s = cache[size_t(icon)];
    if (!s) {
        auto texture = UITexture::Deferred(
            kIconSize, kIconSize, [icon](UITexture& t) { t.SetPixels(kIconSize, kIconSize, PaintShopIcon(icon, kIconSize)); });
        // Their panels are closed at start: painted when one opens, not while the game starts.
        texture->SetMadeWhenDrawn();
        // Moving gives the texture away, so SetMadeWhenDrawn has to be called before this.
        s = Sprite::FromTexture(std::move(texture));
    }
    return s;
}

} // namespace td
