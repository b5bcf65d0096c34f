/*
 * Builds the local advert card and the object that carries the game's service components. The card
 * is registered as a prefab builder: a full-screen veil blocks the pointer, and on it a panel
 * shows one randomly chosen product with endless tweens. The AdCard component on the canvas root
 * receives the progress bar, the countdown text and the close button. The card's tweens run on
 * unscaled time, so they keep moving while game time is stopped.
 */
#include "content/screens/ServicesContent.h"

#include "content/icons/ScoreIcons.h"
#include "content/icons/ShopIcons.h"
#include "content/screens/ScreenKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/services/AdCard.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/BrenvoBridge.h"
#include "game/services/LocalAdsService.h"
#include "game/services/MobileNotification.h"
#include "game/services/PromotionManager.h"

#include <array>

namespace td {

namespace sk = screenkit;

namespace {

constexpr int kCardCanvasOrder = 95;  // over every panel and popup
constexpr Vec2 kTop{0.5f, 1}, kTopLeft{0, 1}, kTopRight{1, 1}, kCenter{0.5f, 0.5f}, kBottom{0.5f, 0};
constexpr Vec2 kCardSize{1240, 820};
constexpr Vec2 kFrameSize{1140, 500};  // the "video" inside the card
constexpr float kWobbleDegrees = 10.0f, kWobbleSeconds = 0.7f;
constexpr float kPulseScale = 1.08f, kPulseSeconds = 0.45f;
constexpr float kBobHeight = 26.0f, kBobSeconds = 0.6f;

// The made-up products the local adverts show.
struct Product {
    const char* name;
    const char* tagline;
    Vec4 back;
    Vec4 accent;
};
// The count is part of the type, so change it along with the list. A count larger than the list
// would leave entries with null names.
constexpr std::array<Product, 3> kProducts = {{
    {"CRASH TEST CRUNCH", "THE BREAKFAST THAT SURVIVES ANY FALL", {0.95f, 0.45f, 0.15f, 1}, {1.0f, 0.86f, 0.25f, 1}},
    {"BOUNCE-O-MATIC", "TRAMPOLINES FOR EVERY STAIRCASE", {0.20f, 0.55f, 0.90f, 1}, {0.55f, 0.95f, 1.0f, 1}},
    {"ELBOW GREASE", "BANDAGES THAT STICK THROUGH A LOOP", {0.55f, 0.25f, 0.75f, 1}, {1.0f, 0.55f, 0.85f, 1}},
}};

// A label kept on one line, shrinking to fit its box.
Text* OneLine(Text* t) {
    t->wrap = false;
    t->resizeTextForBestFit = true;
    return t;
}

// Despite its name, phase scales the angle and not the timing: 1.0 swings between -10 and 10
// degrees, 0.35 between -3.5 and 3.5. The starting angle is set first because the tween runs from
// the current rotation, and -1 loops with Yoyo swings it back and forth without end.
void Wobble(GameObject* ob, float phase) {
    Transform& t = ob->transform();
    t.SetLocalEulerAngles(Vec3(0, 0, -kWobbleDegrees * phase));
    Tweens::LocalRotate(t, Vec3(0, 0, kWobbleDegrees * phase), kWobbleSeconds)
        ->SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUnscaled();
}

// Grows from the current scale to 1.08 and back, 0.9 seconds for a full cycle.
void Pulse(GameObject* ob) {
    Tweens::Scale(ob->transform(), kPulseScale, kPulseSeconds)->SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetUnscaled();
}

// The target is worked out from the current position, so the object must be placed before this is
// called. It must also have a RectTransform, since the pointer is used unchecked.
void Bob(GameObject* ob, float delay) {
    auto* rt = ob->GetComponent<RectTransform>();
    UITweens::AnchorPos(*rt, rt->anchoredPosition() + Vec2(0, kBobHeight), kBobSeconds)
        ->SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetDelay(delay)
        .SetUnscaled();
}

// The "video": the product's name bouncing over a burst of colour, coins bobbing around it.
void BuildFrame(GameObject* card, const Product& product) {
    GameObject* frame = DefaultControls::CreateImage(card, "Frame", kFrameSize, product.back);
    sk::Place(frame, kTop, {0, -110}, kFrameSize);
    frame->AddComponent<RectMask2D>();  // the glow stays inside the "screen"
    // At 620 units the circle is taller than the 500 unit frame, so the mask crops it at the top
    // and bottom.
    GameObject* glow = DefaultControls::CreateImage(frame, "Glow", {620, 620}, Vec4(product.accent.x, product.accent.y, product.accent.z, 0.35f));
    glow->GetComponent<Image>()->SetSprite(Sprite::Circle(256));
    Wobble(glow, 1.0f);
    // Rotation and scale are separate properties, so this can run alongside the wobble on the same
    // object.
    Pulse(glow);
    for (int i = 0; i < 4; ++i) {
        GameObject* coin = DefaultControls::CreateImage(frame, "Coin" + std::to_string(i), {110, 110});
        coin->GetComponent<Image>()->SetSprite(IconPicture(IconKind::Coin));
        // The frame reaches 250 above and below its centre. The upper coins rise to 150 + 26 + 55
        // = 231 and the lower ones start from -185 - 55 = -240, so none is cut off by the mask
        // while bobbing.
        const Vec2 spots[] = {{-460, 150}, {460, 150}, {-460, -185}, {460, -185}};
        sk::Place(coin, kCenter, spots[i], {110, 110});
        // Starts at 0, 0.15, 0.30 and 0.45 seconds, so the coins do not move in step.
        Bob(coin, 0.15f * float(i));
    }
    // Created after the glow and the coins so that the text is drawn in front of them.
    Text* name = OneLine(sk::Label(frame, "ProductTxt", product.name, {940, 150}, 104));
    name->color = UIStyle::kWhite;
    sk::Place(name->gameObject(), kCenter, {0, 50}, {900, 150});
    Wobble(name->gameObject(), 0.35f);
    Pulse(name->gameObject());
    Text* tagline = OneLine(sk::Label(frame, "TaglineTxt", product.tagline, {1000, 70}, 44));
    tagline->color = product.accent;
    sk::Place(tagline->gameObject(), kCenter, {0, -95}, {1000, 70});
}

GameObject* BuildAdCard() {
    GameObject* canvas = DefaultControls::CreateCanvas("AdCard", kCardCanvasOrder);
    GameObject* veil = DefaultControls::CreateImage(canvas, "Veil", {1920, 1080}, Vec4(0.02f, 0.03f, 0.07f, 0.86f));
    // Stretching makes the veil follow the canvas, whatever size it was created with.
    veil->GetComponent<RectTransform>()->SetStretch();
    // The modal part sits on the veil and not on the card, so the area around the card blocks the
    // pointer too.
    veil->AddComponent<ModalPanel>();
    GameObject* card = DefaultControls::CreatePanel(veil, "Card", kCardSize);
    auto* ad = canvas->AddComponent<AdCard>();

    GameObject* tag = DefaultControls::CreateImage(card, "Sponsored", {260, 64}, UIStyle::kYellow);
    sk::Place(tag, kTopLeft, {40, -24}, {260, 64});
    Text* tagText = sk::Label(tag, "Text", "SPONSORED", {240, 56}, 34);
    tagText->color = UIStyle::kOutline;
    // The capture reuses the name ad for a Ref, so the handler tests that and does not hold the
    // raw pointer.
    GameObject* close = sk::Button(card, "CloseBtn", "CLOSE", {220, 76}, UIStyle::kRed, [ad = Ref<AdCard>(ad)] {
        if (ad) ad->CloseBtn();
    });
    sk::Place(close, kTopRight, {-36, -18}, {220, 76});
    ad->closeBtn = close;

    // The product is picked when this builder runs. The index has to stay below 3, so this relies
    // on the integer Range leaving out its upper bound.
    BuildFrame(card, kProducts[size_t(Random::Range(0, int(kProducts.size())))]);

    GameObject* track = DefaultControls::CreateImage(card, "Track", {1140, 34}, Vec4(0.08f, 0.10f, 0.18f, 1));
    sk::Place(track, kBottom, {0, 150}, {1140, 34});
    GameObject* bar = DefaultControls::CreateImage(track, "Progress", {1140, 34}, UIStyle::kGreen);
    auto* fill = bar->GetComponent<Image>();
    // A filled image keeps its full 1140 width and shows only a share of it, so progress is a
    // value from 0 to 1 and no resizing is needed. It starts empty.
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->SetFillAmount(0);
    ad->progressImg = fill;
    GameObject* badge = DefaultControls::CreateImage(card, "VideoIcon", {90, 90});
    badge->GetComponent<Image>()->SetSprite(ShopIconPicture(ShopIcon::Video));
    sk::Place(badge, kBottom, {-330, 40}, {90, 90});
    // Left blank here; AdCard holds the pointer for writing the countdown.
    ad->countdownTxt = OneLine(sk::Label(card, "CountdownTxt", "", {640, 90}, 56));
    sk::Place(ad->countdownTxt->gameObject(), kBottom, {60, 40}, {640, 90});

    // Grows in over a third of a second of real time.
    card->transform().SetLocalScale(Vec3(0.6f));
    // Starts from the 0.6 set just before, and OutBack carries the card slightly past full size
    // before it settles.
    Tweens::Scale(card->transform(), 1.0f, 0.35f)->SetEase(Ease::OutBack).SetUnscaled();
    return canvas;
}

} // namespace

void RegisterAdCard() {
    // A repeated call keeps the builder that is already registered.
    if (!Resources::HasPrefab(LocalAdsService::kCardPrefab)) Resources::RegisterPrefab(LocalAdsService::kCardPrefab, BuildAdCard);
}

void BuildServicesBridge() {
    // The components share one object so that the bridge can find the others beside it.
    GameObject* ob = GameObject::Create("BrenvoBridge");
    ob->AddComponent<AdsManager>();
    ob->AddComponent<AnalyticsManager>();
    ob->AddComponent<PromotionManager>();
    ob->AddComponent<MobileNotification>();
    // Last, so it finds its companions when it wakes.
    ob->AddComponent<BrenvoBridge>();
}

} // namespace td
