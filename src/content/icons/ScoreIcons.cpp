/*
 * Paints the game's small icons in code and hands them out as shared sprites. One painter function
 * per IconKind layers shapes on an IconPainter, in units of 0 to 1 with y up; later calls cover
 * earlier ones, so their order matters. PaintIcon picks the painter and returns raw pixels, while
 * IconPicture wraps that in a deferred texture and keeps one sprite per kind in a static cache.
 * The two Fill functions put those sprites into asset slots, several of which share a kind.
 */
#include "content/icons/ScoreIcons.h"

#include "content/icons/IconPainter.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UITexture.h"
#include "game/save/MainMenuAsset.h"

#include <array>
#include <cmath>
#include <utility>

namespace td {

namespace {

using P = IconPainter;

constexpr int kIconSize = 128;
// Paint takes outlines in pixels while shapes scale with the picture, so this stays 4 pixels at
// any size: 1/32 of the width at 128, but 1/16 at 64.
constexpr float kOutline = 4.0f;  // pixels at 128
constexpr Vec2 kMid{0.5f, 0.5f};

const Color kBone = Color::Bytes(246, 240, 220);
const Color kRed = Color::Bytes(232, 60, 50);
const Color kOrange = Color::Bytes(255, 150, 30);
const Color kYellow = Color::Bytes(255, 220, 60);
const Color kSky = Color::Bytes(90, 190, 255);
const Color kTyre = Color::Bytes(50, 50, 58);
const Color kSteel = Color::Bytes(190, 196, 206);

// Angles run counter-clockwise from the right because y points up: Polar(90, 0.25) is (0.5, 0.75),
// straight above the middle.
Vec2 Polar(float degrees, float radius) {
    float a = degrees * kDeg2Rad;
    return kMid + Vec2(std::cos(a), std::sin(a)) * radius;
}

// A star of `spikes` points between two radii about `centre`, turned by `turn` degrees.
P::Shape Star(int spikes, float outer, float inner, float turn, Vec2 centre = kMid) {
    // Outer and inner corners alternate, half a spike apart: 5 spikes give 10 corners every 36
    // degrees, the first an outer one at `turn`. Polar works about kMid, so each corner is moved
    // from there to `centre`.
    std::vector<Vec2> v;
    for (int i = 0; i < spikes * 2; ++i)
        v.push_back(Polar(turn + 180.0f * float(i) / float(spikes), i % 2 ? inner : outer) - kMid + centre);
    return P::Polygon(std::move(v));
}

void Burst(P& p) {
    p.Paint(Star(9, 0.47f, 0.27f, 90), kRed, kOutline);
    // Nine spikes stand 40 degrees apart, so turning this star 20 degrees further than the red one
    // puts its points over the red one's notches.
    p.Paint(Star(9, 0.32f, 0.18f, 110), kOrange);
    p.Paint(P::Disc(kMid, 0.12f), kYellow);
}

void Clock(P& p) {
    p.Paint(P::Disc(kMid, 0.42f), kSky, kOutline);
    p.Paint(P::Disc(kMid, 0.33f), Color::Bytes(250, 250, 250));
    for (int h = 0; h < 12; h += 3) p.Paint(P::Capsule(Polar(90.0f - 30.0f * float(h), 0.27f), Polar(90.0f - 30.0f * float(h), 0.31f), 0.02f), p.outlineColor);
    p.Paint(P::Capsule(kMid, Polar(90, 0.25f), 0.028f), p.outlineColor);
    p.Paint(P::Capsule(kMid, Polar(-20, 0.18f), 0.034f), p.outlineColor);
    p.Paint(P::Disc(kMid, 0.045f), kRed);
}

void Spin(P& p) {
    // Three quarters of a circle ending in an arrow head: round and round.
    P::Shape arc = P::Cut(P::Ring(kMid, 0.3f, 0.12f), P::Polygon({kMid, Polar(60, 0.8f), Polar(120, 0.8f)}));
    Vec2 tip = Polar(62, 0.3f);
    P::Shape head = P::Polygon({Polar(98, 0.46f), Polar(98, 0.14f), tip + Vec2(0.09f, -0.02f)});
    // Joined before painting, so one outline runs round both; painted apart, the second outline
    // would draw a dark line across the first.
    p.Paint(P::Join(arc, head), kYellow, kOutline);
    p.Paint(P::Disc(kMid, 0.07f), kOrange, kOutline * 0.5f);
}

void Bone(P& p) {
    // A bone across the picture, cracked in the middle.
    Vec2 a(0.26f, 0.26f), b(0.74f, 0.74f), side(-0.065f, 0.065f);
    P::Shape bone = P::Capsule(a, b, 0.075f);
    for (Vec2 end : {a, b}) {
        // The knobs sit 0.05 beyond the shaft's end, one to each side. normalize needs a
        // direction, so neither end may lie on kMid.
        Vec2 out = glm::normalize(end - kMid) * 0.05f;
        bone = P::Join(bone, P::Disc(end + out + side, 0.085f));
        bone = P::Join(bone, P::Disc(end + out - side, 0.085f));
    }
    p.Paint(bone, kBone, kOutline);
    p.Paint(P::Polygon({{0.44f, 0.62f}, {0.52f, 0.5f}, {0.47f, 0.47f}, {0.58f, 0.36f}, {0.5f, 0.49f}, {0.55f, 0.52f}}),
            p.outlineColor);
}

void Wheel(P& p) {
    p.Paint(P::Disc(kMid, 0.44f), kTyre, kOutline);
    p.Paint(P::Disc(kMid, 0.28f), kSteel);
    // Spokes reach 0.26 plus their 0.035 round end, just past the steel disc's 0.28, so they run
    // into the tyre without a gap. The hub painted next hides where they meet.
    for (int i = 0; i < 5; ++i) p.Paint(P::Capsule(kMid, Polar(90.0f + 72.0f * float(i), 0.26f), 0.035f), kTyre);
    p.Paint(P::Disc(kMid, 0.09f), kRed, 2.0f);
    // Tread marks on the tyre.
    for (int i = 0; i < 12; ++i) {
        float a = 30.0f * float(i) + 15.0f;
        p.Paint(P::Capsule(Polar(a, 0.35f), Polar(a, 0.41f), 0.012f), Color::Bytes(90, 90, 100));
    }
}

void Skull(P& p) {
    P::Shape head = P::Join(P::Disc({0.5f, 0.56f}, 0.34f), P::Box({0.5f, 0.28f}, {0.2f, 0.14f}, 0.06f));
    p.Paint(head, kBone, kOutline);
    // These holes are filled again below with the same shapes in the outline colour. Change a
    // socket, the nose or a tooth gap in both places, or a clear hole or a dark patch shows where
    // the two differ.
    p.Erase(P::Disc({0.37f, 0.53f}, 0.095f));
    p.Erase(P::Disc({0.63f, 0.53f}, 0.095f));
    p.Erase(P::Polygon({{0.5f, 0.43f}, {0.45f, 0.33f}, {0.55f, 0.33f}}));
    for (float x : {0.41f, 0.5f, 0.59f}) p.Erase(P::Box({x, 0.2f}, {0.012f, 0.06f}));
    // Dark sockets rather than see-through ones read better on a light panel.
    p.Paint(P::Disc({0.37f, 0.53f}, 0.095f), p.outlineColor);
    p.Paint(P::Disc({0.63f, 0.53f}, 0.095f), p.outlineColor);
    p.Paint(P::Polygon({{0.5f, 0.43f}, {0.45f, 0.33f}, {0.55f, 0.33f}}), p.outlineColor);
    for (float x : {0.41f, 0.5f, 0.59f}) p.Paint(P::Box({x, 0.2f}, {0.012f, 0.06f}), p.outlineColor);
}

void Coin(P& p) {
    p.Paint(P::Disc(kMid, 0.42f), Color::Bytes(240, 170, 20), kOutline);
    p.Paint(P::Disc(kMid, 0.33f), kYellow);
    p.Paint(P::Box(kMid, {0.06f, 0.2f}, 0.03f), Color::Bytes(240, 170, 20));
}

void Bomb(P& p) {
    // The kit button's meaning: a round bomb with a lit fuse.
    Vec2 body(0.44f, 0.42f);
    p.Paint(P::Join(P::Disc(body, 0.32f), P::Box({0.64f, 0.66f}, {0.08f, 0.06f}, 0.02f)), kTyre, kOutline);
    p.Paint(P::Disc({0.34f, 0.52f}, 0.07f), kSteel);
    p.Paint(P::Capsule({0.68f, 0.71f}, {0.78f, 0.82f}, 0.025f), kBone, kOutline * 0.5f);
    p.Paint(Star(6, 0.13f, 0.06f, 15, {0.8f, 0.84f}), kOrange, kOutline * 0.5f);
    p.Paint(P::Disc({0.8f, 0.84f}, 0.04f), kYellow);
}

void Medal(P& p) {
    // Missions claimed towards the bonus: a gold medal with a star on two ribbons.
    const Color blue = Color::Bytes(60, 120, 230);
    // Ribbons come first: the disc reaches up to 0.38 + 0.3 = 0.68 and covers their lower ends at
    // 0.55.
    p.Paint(P::Polygon({{0.3f, 0.96f}, {0.44f, 0.96f}, {0.56f, 0.55f}, {0.42f, 0.55f}}), blue, kOutline);
    p.Paint(P::Polygon({{0.56f, 0.96f}, {0.7f, 0.96f}, {0.58f, 0.55f}, {0.44f, 0.55f}}), kRed, kOutline);
    Vec2 centre(0.5f, 0.38f);
    p.Paint(P::Disc(centre, 0.3f), Color::Bytes(240, 170, 20), kOutline);
    p.Paint(P::Disc(centre, 0.22f), kYellow);
    p.Paint(Star(5, 0.16f, 0.07f, 90, centre), Color::Bytes(240, 170, 20), kOutline * 0.5f);
}

} // namespace

std::vector<uint8_t> PaintIcon(IconKind kind, int size) {
    IconPainter p(size);
    // There is no default: a kind without a case returns a fully clear picture.
    switch (kind) {
    case IconKind::Burst: Burst(p); break;
    case IconKind::Clock: Clock(p); break;
    case IconKind::Spin: Spin(p); break;
    case IconKind::Bone: Bone(p); break;
    case IconKind::Wheel: Wheel(p); break;
    case IconKind::Skull: Skull(p); break;
    case IconKind::Coin: Coin(p); break;
    case IconKind::Bomb: Bomb(p); break;
    case IconKind::Medal: Medal(p); break;
    }
    return p.TakePixels();
}

Picture IconPicture(IconKind kind) {
    // The cache has kIconKindCount places, a number worked out from Medal, so a kind added after
    // Medal would index past the end unless that count changes too.
    static std::array<Picture, kIconKindCount> cache;
    Picture& s = cache[size_t(kind)];
    // Painted when first drawn: most of these are not on the first screen, and headless runs
    // draw none of them.
    if (!s)
        s = Sprite::FromTexture(UITexture::Deferred(
            kIconSize, kIconSize, [kind](UITexture& t) { t.SetPixels(kIconSize, kIconSize, PaintIcon(kind, kIconSize)); }));
    return s;
}

void FillScoreIcons(GameAsset& a) {
    a.DamageScore = IconPicture(IconKind::Burst);
    a.AirTimeScore = IconPicture(IconKind::Clock);
    a.FlipScore = IconPicture(IconKind::Spin);
    a.BoneBreakingScore = IconPicture(IconKind::Bone);
    a.VehicleBreakingScore = IconPicture(IconKind::Wheel);
    a.DismemberScore = IconPicture(IconKind::Skull);
}

void FillMenuIcons(MainMenuAsset& a) {
    const std::pair<const char*, IconKind> slots[] = {
        {"breakBone", IconKind::Bone},  {"bone", IconKind::Bone},        {"BreakBoneTime", IconKind::Bone},
        {"airTime", IconKind::Clock},   {"onAir", IconKind::Clock},      {"OnlineTime", IconKind::Clock},
        {"fly", IconKind::Spin},        {"flips", IconKind::Spin},       {"FlipTime", IconKind::Spin},
        {"dismember", IconKind::Skull}, {"skull", IconKind::Skull},      {"breakVehicle", IconKind::Wheel},
        {"score", IconKind::Burst},     {"dismount", IconKind::Burst},   {"DismoutingTime", IconKind::Burst},
        {"earnCoin", IconKind::Coin},   {"CoinEarn", IconKind::Coin},    {"UseKitTime", IconKind::Bomb},
        {"TotalMission", IconKind::Medal},
    };
    for (const auto& [name, kind] : slots)
        if (Picture* slot = a.Slot(name)) *slot = IconPicture(kind);
    // FillRewardIcons also writes coin1 to coin7, with piles, so whichever runs later decides what
    // those slots show; that function stops short of coin8.
    for (int i = 1; i <= 8; ++i)
        if (Picture* slot = a.Slot("coin" + std::to_string(i))) *slot = IconPicture(IconKind::Coin);
}

} // namespace td
