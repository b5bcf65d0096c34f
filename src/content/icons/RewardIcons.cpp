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

// Picture sizes in pixels: coins sit in a calendar row at their own size.
constexpr int kCoinSize = 128;
constexpr int kGiftSize = 220;
constexpr int kTickSize = 96;
constexpr int kHandSize = 128;

const Color kGold = Color::Bytes(240, 170, 20);
const Color kGoldLight = Color::Bytes(255, 220, 60);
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
