#include "content/icons/RewardIcons.h"

#include "content/icons/IconPainter.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UITexture.h"
#include "game/save/MainMenuAsset.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace td {

namespace {

using P = IconPainter;

// Picture sizes in pixels: coins sit in a calendar row at their own size; the vehicle and the
// trap are shown at half theirs; the day-7 characters whole.
constexpr int kCoinSize = 128;
constexpr int kItemSize = 256;
constexpr int kCharacterSize = 176;
constexpr int kGiftSize = 220;
constexpr int kTickSize = 96;
constexpr int kHandSize = 128;

const Color kGold = Color::Bytes(240, 170, 20);
const Color kGoldLight = Color::Bytes(255, 220, 60);
const Color kRed = Color::Bytes(225, 55, 45);
const Color kDarkRed = Color::Bytes(150, 30, 30);
const Color kTyre = Color::Bytes(45, 45, 52);
const Color kSteel = Color::Bytes(190, 196, 206);
const Color kSkin = Color::Bytes(250, 250, 250);
const Color kWhite = Color::Bytes(252, 252, 252);

Picture Painted(int size, std::function<void(P&)> paint) {
    auto texture = UITexture::Deferred(size, size, [size, paint](UITexture& t) {
        P p(size);
        paint(p);
        t.SetPixels(size, size, p.TakePixels());
    });
    // The reward panels are closed at start: painted when one opens, not while the game starts.
    texture->SetMadeWhenDrawn();
    return Sprite::FromTexture(std::move(texture));
}

// An ellipse of half-axes `r` about `c` (distance scaled by the smaller axis: close enough for
// one-pixel edges).
P::Shape Ellipse(Vec2 c, Vec2 r) {
    return [c, r](Vec2 p) { return (glm::length((p - c) / r) - 1.0f) * std::min(r.x, r.y); };
}

// One coin lying flat, seen from a little above: its rim and its face.
void FlatCoin(P& p, Vec2 at, float width, float outline) {
    const Vec2 face(width, width * 0.36f);
    const float rim = width * 0.22f;
    P::Shape body = P::Join(P::Join(Ellipse(at, face), Ellipse(at - Vec2(0, rim), face)),
                            P::Box(at - Vec2(0, rim * 0.5f), Vec2(face.x, rim * 0.5f)));
    p.Paint(body, kGold, outline);
    p.Paint(Ellipse(at, face * 0.98f), kGoldLight);
    p.Paint(Ellipse(at, face * 0.62f), kGold);
}

// Coin pile `n` (1 to 7): stacks of coins, more and taller the higher the number. The middle
// stacks stand further back, so they are drawn first and a little higher.
void CoinPile(P& p, int n) {
    static const std::vector<std::vector<int>> kStacks = {
        {1}, {2}, {3, 1}, {2, 4}, {3, 5, 2}, {3, 6, 5, 2}, {4, 6, 8, 5, 3}};
    const std::vector<int>& stacks = kStacks[size_t(n - 1)];
    const int count = int(stacks.size());
    const float width = count == 1 ? 0.3f : 0.19f;  // a coin's half width
    const float pitch = count == 1 ? 0.0f : std::min(0.3f, 0.6f / float(count - 1));
    const float rise = 0.055f;  // a coin's thickness up the stack
    std::vector<int> order(static_cast<size_t>(count));
    for (int s = 0; s < count; ++s) order[size_t(s)] = s;
    const float middle = float(count - 1) * 0.5f;
    // Back (middle) stacks first.
    std::sort(order.begin(), order.end(),
              [middle](int a, int b) { return std::abs(float(a) - middle) < std::abs(float(b) - middle); });
    for (int s : order) {
        const float x = 0.5f + (float(s) - middle) * pitch;
        const float back = count > 2 ? 0.08f * (1.0f - std::abs(float(s) - middle) / std::max(middle, 1.0f)) : 0.0f;
        for (int c = 0; c < stacks[size_t(s)]; ++c) FlatCoin(p, {x, 0.2f + back + rise * float(c)}, width, 3.0f);
    }
    if (n >= 5) {
        // A glint on the biggest piles.
        const Vec2 g(0.84f, 0.86f);
        p.Paint(P::Polygon({g + Vec2(0, 0.09f), g + Vec2(0.025f, 0.025f), g + Vec2(0.09f, 0), g + Vec2(0.025f, -0.025f),
                            g - Vec2(0, 0.09f), g - Vec2(0.025f, 0.025f), g - Vec2(0.09f, 0), g + Vec2(-0.025f, 0.025f)}),
                kWhite, 2.0f);
    }
}

void Wheel(P& p, Vec2 c, float r, float outline) {
    p.Paint(P::Disc(c, r), kTyre, outline);
    p.Paint(P::Disc(c, r * 0.62f), kSteel);
    p.Paint(P::Disc(c, r * 0.2f), kTyre);
}

void Bike(P& p) {
    // An old bicycle: spoked wheels, a red frame, a saddle and swept-back bars.
    const Vec2 back(0.24f, 0.3f), front(0.76f, 0.3f), crank(0.46f, 0.32f), seat(0.4f, 0.6f), head(0.68f, 0.62f);
    for (Vec2 w : {back, front}) {
        p.Paint(P::Ring(w, 0.17f, 0.04f), kTyre, 4.0f);
        for (int i = 0; i < 6; ++i) {
            float a = float(i) * 0.5236f;
            p.Paint(P::Capsule(w - Vec2(std::cos(a), std::sin(a)) * 0.14f, w + Vec2(std::cos(a), std::sin(a)) * 0.14f, 0.006f), kSteel);
        }
    }
    const float tube = 0.022f;
    for (auto [a, b] : {std::pair{back, crank}, {crank, seat}, {seat, back}, {seat, head}, {crank, head}, {head, front}})
        p.Paint(P::Capsule(a, b, tube), kRed, 3.0f);
    p.Paint(P::Capsule({0.34f, 0.66f}, {0.46f, 0.67f}, 0.03f), kTyre, 3.0f);
    p.Paint(P::Capsule(head, {0.62f, 0.74f}, 0.018f), kSteel, 3.0f);
    p.Paint(P::Capsule({0.62f, 0.74f}, {0.54f, 0.76f}, 0.02f), kTyre, 3.0f);
    p.Paint(P::Disc(crank, 0.045f), kSteel, 3.0f);
}

void Jeep(P& p) {
    const Color green = Color::Bytes(90, 140, 60), dark = Color::Bytes(60, 95, 40), glass = Color::Bytes(150, 210, 245);
    p.Paint(P::Box({0.5f, 0.42f}, {0.4f, 0.12f}, 0.04f), green, 5.0f);
    p.Paint(P::Polygon({{0.3f, 0.52f}, {0.36f, 0.74f}, {0.62f, 0.74f}, {0.7f, 0.52f}}), dark, 5.0f);
    p.Paint(P::Polygon({{0.35f, 0.55f}, {0.39f, 0.7f}, {0.48f, 0.7f}, {0.48f, 0.55f}}), glass);
    p.Paint(P::Polygon({{0.52f, 0.55f}, {0.52f, 0.7f}, {0.6f, 0.7f}, {0.65f, 0.55f}}), glass);
    p.Paint(P::Box({0.11f, 0.44f}, {0.03f, 0.06f}, 0.01f), kGoldLight, 3.0f);  // headlamp
    p.Paint(P::Box({0.5f, 0.32f}, {0.42f, 0.025f}, 0.01f), kTyre);            // bumper line
    Wheel(p, {0.27f, 0.27f}, 0.12f, 5.0f);
    Wheel(p, {0.73f, 0.27f}, 0.12f, 5.0f);
}

void ArrowTurret(P& p) {
    const Color wood = Color::Bytes(170, 110, 55), woodDark = Color::Bytes(120, 75, 35);
    p.Paint(P::Box({0.5f, 0.16f}, {0.3f, 0.07f}, 0.02f), kSteel, 5.0f);
    p.Paint(P::Polygon({{0.32f, 0.22f}, {0.42f, 0.5f}, {0.58f, 0.5f}, {0.68f, 0.22f}}), woodDark, 5.0f);
    p.Paint(P::Box({0.5f, 0.56f}, {0.3f, 0.09f}, 0.03f), wood, 5.0f);
    // The bow across the box and a loaded arrow pointing right.
    p.Paint(P::Cut(P::Ring({0.5f, 0.56f}, 0.28f, 0.04f), P::Box({0.3f, 0.56f}, {0.2f, 0.4f})), woodDark, 4.0f);
    p.Paint(P::Capsule({0.2f, 0.56f}, {0.82f, 0.56f}, 0.016f), kSteel, 3.0f);
    p.Paint(P::Polygon({{0.94f, 0.56f}, {0.82f, 0.62f}, {0.82f, 0.5f}}), kRed, 3.0f);
    p.Paint(P::Polygon({{0.24f, 0.56f}, {0.16f, 0.63f}, {0.13f, 0.63f}, {0.19f, 0.56f}, {0.13f, 0.49f}, {0.16f, 0.49f}}), kRed, 2.0f);
}

void Tnt(P& p) {
    // Three red sticks banded together, the fuse lit.
    for (float x : {0.32f, 0.68f, 0.5f}) {
        const float lift = x == 0.5f ? 0.04f : 0.0f;
        p.Paint(P::Box({x, 0.42f + lift}, {0.12f, 0.26f}, 0.05f), kRed, 5.0f);
        p.Paint(P::Box({x - 0.05f, 0.42f + lift}, {0.025f, 0.22f}, 0.02f), Color::Bytes(245, 95, 80));
    }
    p.Paint(P::Box({0.5f, 0.36f}, {0.33f, 0.05f}, 0.01f), kDarkRed, 4.0f);
    p.Paint(P::Box({0.5f, 0.36f}, {0.12f, 0.07f}, 0.02f), kWhite, 4.0f);
    p.Paint(P::Capsule({0.5f, 0.72f}, {0.6f, 0.84f}, 0.015f), kTyre, 2.0f);
    const Vec2 s(0.62f, 0.86f);
    p.Paint(P::Polygon({s + Vec2(0, 0.08f), s + Vec2(0.02f, 0.02f), s + Vec2(0.08f, 0), s + Vec2(0.02f, -0.02f), s - Vec2(0, 0.08f),
                        s - Vec2(0.02f, 0.02f), s - Vec2(0.08f, 0), s + Vec2(-0.02f, 0.02f)}),
            Color::Bytes(255, 150, 30), 2.0f);
    p.Paint(P::Disc(s, 0.025f), kGoldLight);
}

// A stick figure in an outfit: the head, the limbs, then the clothes over the body.
struct Outfit {
    Color shirt, trousers, accent;
    bool suit;  // a jacket and a tie; else a vest and a headband
};

void StickFigure(P& p, const Outfit& o) {
    const float limb = 0.035f;
    const Vec2 neck(0.5f, 0.66f), hip(0.5f, 0.36f);
    // Legs and arms first, so the clothes cover their roots.
    if (o.suit) {
        p.Paint(P::Capsule(hip, {0.4f, 0.06f}, limb), o.trousers, 4.0f);
        p.Paint(P::Capsule(hip, {0.6f, 0.06f}, limb), o.trousers, 4.0f);
        p.Paint(P::Capsule(neck - Vec2(0, 0.04f), {0.3f, 0.38f}, limb), o.shirt, 4.0f);
        p.Paint(P::Capsule(neck - Vec2(0, 0.04f), {0.7f, 0.38f}, limb), o.shirt, 4.0f);
    } else {
        // Running: one knee up, arms swinging.
        p.Paint(P::Capsule(hip, {0.36f, 0.2f}, limb), kSkin, 4.0f);
        p.Paint(P::Capsule({0.36f, 0.2f}, {0.28f, 0.05f}, limb), kSkin, 4.0f);
        p.Paint(P::Capsule(hip, {0.64f, 0.26f}, limb), kSkin, 4.0f);
        p.Paint(P::Capsule({0.64f, 0.26f}, {0.74f, 0.12f}, limb), kSkin, 4.0f);
        p.Paint(P::Capsule(neck - Vec2(0, 0.04f), {0.3f, 0.5f}, limb), kSkin, 4.0f);
        p.Paint(P::Capsule({0.3f, 0.5f}, {0.26f, 0.64f}, limb), kSkin, 4.0f);
        p.Paint(P::Capsule(neck - Vec2(0, 0.04f), {0.7f, 0.46f}, limb), kSkin, 4.0f);
        p.Paint(P::Capsule({0.7f, 0.46f}, {0.8f, 0.36f}, limb), kSkin, 4.0f);
    }
    p.Paint(P::Box({0.5f, 0.5f}, {0.1f, 0.17f}, 0.05f), o.shirt, 4.0f);
    if (o.suit) {
        p.Paint(P::Polygon({{0.5f, 0.66f}, {0.53f, 0.6f}, {0.51f, 0.42f}, {0.5f, 0.4f}, {0.49f, 0.42f}, {0.47f, 0.6f}}), o.accent);
        p.Paint(P::Box({0.5f, 0.35f}, {0.1f, 0.03f}, 0.01f), o.trousers);
    } else {
        p.Paint(P::Box({0.5f, 0.5f}, {0.04f, 0.06f}, 0.02f), kWhite);  // the race number
        p.Paint(P::Box({0.5f, 0.33f}, {0.1f, 0.05f}, 0.02f), o.trousers, 4.0f);
    }
    const Vec2 head(0.5f, 0.79f);
    p.Paint(P::Disc(head, 0.11f), kSkin, 4.0f);
    if (o.suit) {
        // Dark glasses.
        p.Paint(P::Box(head + Vec2(-0.045f, 0.01f), {0.04f, 0.025f}, 0.01f), kTyre);
        p.Paint(P::Box(head + Vec2(0.045f, 0.01f), {0.04f, 0.025f}, 0.01f), kTyre);
        p.Paint(P::Capsule(head + Vec2(-0.09f, 0.015f), head + Vec2(0.09f, 0.015f), 0.008f), kTyre);
    } else {
        p.Paint(P::Box(head + Vec2(0, 0.04f), {0.115f, 0.022f}, 0.01f), o.accent, 2.0f);  // headband
        p.Paint(P::Disc(head + Vec2(-0.04f, -0.01f), 0.013f), kTyre);
        p.Paint(P::Disc(head + Vec2(0.04f, -0.01f), 0.013f), kTyre);
    }
}

void GiftBox(P& p) {
    const Color box = Color::Bytes(70, 140, 235), lid = Color::Bytes(95, 165, 250);
    p.Paint(P::Box({0.5f, 0.34f}, {0.3f, 0.24f}, 0.03f), box, 5.0f);
    p.Paint(P::Box({0.5f, 0.62f}, {0.36f, 0.07f}, 0.03f), lid, 5.0f);
    p.Paint(P::Box({0.5f, 0.34f}, {0.06f, 0.24f}), kGoldLight, 3.0f);
    p.Paint(P::Box({0.5f, 0.62f}, {0.06f, 0.07f}), kGoldLight, 3.0f);
    // The bow: two loops and a knot.
    p.Paint(Ellipse({0.38f, 0.77f}, {0.12f, 0.07f}), kGoldLight, 4.0f);
    p.Paint(Ellipse({0.62f, 0.77f}, {0.12f, 0.07f}), kGoldLight, 4.0f);
    p.Paint(Ellipse({0.38f, 0.77f}, {0.06f, 0.03f}), kGold);
    p.Paint(Ellipse({0.62f, 0.77f}, {0.06f, 0.03f}), kGold);
    p.Paint(P::Disc({0.5f, 0.74f}, 0.05f), kGold, 3.0f);
}

void Tick(P& p) {
    p.Paint(P::Disc({0.5f, 0.5f}, 0.44f), Color::Bytes(70, 190, 80), 4.0f);
    p.Paint(P::Join(P::Capsule({0.28f, 0.52f}, {0.44f, 0.34f}, 0.06f), P::Capsule({0.44f, 0.34f}, {0.74f, 0.68f}, 0.06f)), kWhite);
}

void Hand(P& p) {
    // A glove seen from its back, the index finger pointing to the upper left.
    const Vec2 tip(0.12f, 0.88f), knuckle(0.42f, 0.58f);
    P::Shape finger = P::Capsule(tip, knuckle, 0.075f);
    P::Shape palm = P::Box({0.6f, 0.4f}, {0.2f, 0.18f}, 0.1f);
    P::Shape thumb = P::Capsule({0.48f, 0.36f}, {0.32f, 0.46f}, 0.07f);
    P::Shape cuff = P::Box({0.78f, 0.18f}, {0.14f, 0.1f}, 0.04f);
    p.Paint(P::Join(P::Join(finger, palm), thumb), kWhite, 6.0f);
    for (float y : {0.5f, 0.38f, 0.26f}) p.Paint(P::Capsule({0.72f, y}, {0.8f, y - 0.02f}, 0.006f), Color::Bytes(160, 160, 175));
    p.Paint(cuff, Color::Bytes(230, 230, 240), 6.0f);
}

} // namespace

void FillRewardIcons(MainMenuAsset& a) {
    for (int n = 1; n <= 7; ++n)
        if (Picture* slot = a.Slot("coin" + std::to_string(n))) *slot = Painted(kCoinSize, [n](P& p) { CoinPile(p, n); });
    const std::pair<const char*, Picture (*)()> items[] = {
        {"Bike", [] { return Painted(kItemSize, Bike); }},
        {"JeepCar", [] { return Painted(kItemSize, Jeep); }},
        {"ArrowTurred", [] { return Painted(kItemSize, ArrowTurret); }},
        {"TNT", [] { return Painted(kItemSize, Tnt); }},
        {"StickFBI", [] {
             return Painted(kCharacterSize, [](P& p) {
                 StickFigure(p, {Color::Bytes(40, 44, 56), Color::Bytes(30, 32, 40), kRed, true});
             });
         }},
        {"StickAthlete", [] {
             return Painted(kCharacterSize, [](P& p) {
                 StickFigure(p, {Color::Bytes(230, 60, 50), Color::Bytes(40, 80, 200), Color::Bytes(255, 210, 40), false});
             });
         }},
    };
    for (const auto& [name, paint] : items)
        if (Picture* slot = a.Slot(name); slot && !*slot) *slot = paint();
}

Picture GiftBoxPicture() {
    static Picture picture = Painted(kGiftSize, GiftBox);
    return picture;
}

Picture TickPicture() {
    static Picture picture = Painted(kTickSize, Tick);
    return picture;
}

Picture PointingHandPicture() {
    static Picture picture = Painted(kHandSize, Hand);
    return picture;
}

} // namespace td
