/*
 * Builds the main menu's daily reward calendar and gift panel in code, both hidden at first. Each
 * builder makes the panel, attaches the component that runs it, then adds labels, pictures and
 * buttons, storing in the component the objects it works with. Button clicks go back to that
 * component through a Ref that is tested before use. The day row prefab has to be registered
 * before the calendar is built, because the calendar instantiates a row as its template. The
 * finished panels are stored in both the menu and the controller, so the two share the same
 * objects.
 */
#include "content/screens/RewardScreens.h"

#include "content/icons/RewardIcons.h"
#include "content/icons/ScoreIcons.h"
#include "content/screens/ScreenKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/rewards/UIDailyReward.h"
#include "game/rewards/UIGift.h"
#include "game/ui/UIController.h"
#include "game/ui/UIMainMenu.h"

namespace td {

namespace sk = screenkit;

namespace {

// Registration and instantiation both use this key, so it has to change in one place only.
constexpr const char* kDayRowPrefab = "UI/DailyRewardRow";
constexpr Vec2 kTop{0.5f, 1}, kTopRight{1, 1}, kCenter{0.5f, 0.5f}, kBottom{0.5f, 0};
constexpr Vec2 kCalendarSize{1780, 940};
// Seven cards with six gaps take 7 * 226 + 6 * 16 = 1678 units, which just fits the table's width
// of 1780 - 80 = 1700. Widening a card or the spacing means widening the calendar too.
constexpr Vec2 kDaySize{226, 470};
constexpr float kDaySpacing = 16;
constexpr Vec2 kClaimSize{380, 130};
// With buttons 380 wide, centres at -230 and 230 cover -420 to -40 and 40 to 420, leaving a gap of
// 80 between them.
constexpr float kClaimApart = 230;  // the two claim buttons either side of the middle
constexpr Vec2 kGiftSize{1000, 760};
constexpr Vec4 kCard{0.20f, 0.26f, 0.43f, 1.0f};
constexpr Vec4 kCardToday{0.30f, 0.40f, 0.66f, 1.0f};
// The alpha of 0.62 dims a claimed card but leaves its contents readable underneath.
constexpr Vec4 kClaimedCover{0.06f, 0.08f, 0.14f, 0.62f};

// One day of the calendar: its name at the top, the picture, and the coins or the item's name
// below; "collect" frames the day that is due, "collected" covers the days already claimed.
GameObject* BuildDayRow() {
    // The row has no parent because it is built as a prefab; a copy gets its parent from
    // Instantiate. Only the root is returned, so a copy's parts have to be reached through its
    // children.
    GameObject* row = DefaultControls::CreateImage(nullptr, "Row", kDaySize, kCard);
    // The due day's card is lighter and framed; as the row's first child it lies under the
    // labels and the picture.
    GameObject* collect = DefaultControls::CreateImage(row, "collect", kDaySize, kCardToday);
    collect->GetComponent<Image>()->raycastTarget = false;
    const float edge = 8;
    // Place uses the anchor as the pivot as well, so a zero offset puts each bar flush inside its
    // own edge. The top bar, for example, hangs from the card's top edge, 226 wide and 8 high.
    const struct {
        Vec2 anchor, size;
    } bars[] = {{{0.5f, 1}, {kDaySize.x, edge}}, {{0.5f, 0}, {kDaySize.x, edge}}, {{0, 0.5f}, {edge, kDaySize.y}},
                {{1, 0.5f}, {edge, kDaySize.y}}};
    for (const auto& bar : bars) {
        GameObject* b = DefaultControls::CreateImage(collect, "Frame", bar.size, UIStyle::kYellow);
        b->GetComponent<Image>()->raycastTarget = false;
        sk::Place(b, bar.anchor, {0, 0}, bar.size);
    }
    GameObject* tag = DefaultControls::CreateImage(collect, "TodayTag", {170, 50}, UIStyle::kRed);
    // The pivot is the tag's bottom middle, so an offset of -25 on a height of 50 leaves half of
    // the tag hanging below the card.
    sk::Place(tag, kBottom, {0, -25}, {170, 50});
    sk::Label(tag, "TodayTxt", "TODAY", {160, 44}, 34);
    // Both state layers, this one and "collected", start hidden, so an untouched copy looks like a
    // plain day that is neither due nor claimed.
    collect->SetActive(false);

    Text* name = sk::Label(row, "nameTxt", "Day 1", {200, 70}, 48);
    sk::Place(name->gameObject(), kTop, {0, -22}, {200, 70});
    GameObject* avatar = DefaultControls::CreateImage(row, "avatarImg", {128, 128});
    sk::Place(avatar, kCenter, {0, 20}, {128, 128});
    avatar->GetComponent<Image>()->raycastTarget = false;
    // The price and the item name occupy almost the same spot: 58 to 128 above the bottom edge for
    // one, 50 to 140 for the other. Only one of them should hold visible text, which is why the
    // item name starts empty.
    Text* price = sk::Label(row, "priceTxt", "0", {200, 70}, 46);
    price->color = UIStyle::kYellow;
    price->resizeTextForBestFit = true;
    sk::Place(price->gameObject(), kBottom, {0, 58}, {200, 70});
    Text* item = sk::Label(row, "NameAwardTxt", "", {206, 90}, 38);
    item->resizeTextForBestFit = true;
    item->color = Vec4(0.65f, 0.95f, 1.0f, 1.0f);
    sk::Place(item->gameObject(), kBottom, {0, 50}, {206, 90});

    // Added after the labels and the picture so that it is drawn over them; moving it earlier
    // would put them on top of the cover.
    GameObject* collected = DefaultControls::CreateImage(row, "collected", kDaySize, kClaimedCover);
    GameObject* tick = DefaultControls::CreateImage(collected, "Tick", {96, 96});
    tick->GetComponent<Image>()->SetSprite(TickPicture());
    // Same centre as the day's picture, so the 96 unit tick sits in the middle of the 128 unit
    // image.
    sk::Place(tick, kCenter, {0, 20}, {96, 96});
    collected->SetActive(false);
    return row;
}

void BuildCalendar(GameObject* canvas, UIMainMenu& menu, UIController& controller) {
    GameObject* panel = DefaultControls::CreatePanel(canvas, "UIDailyLogin", kCalendarSize);
    sk::Modal(panel);
    sk::ScaleIn(panel);
    auto* calendar = panel->AddComponent<UIDailyReward>();
    // The click handlers capture this Ref and not the raw pointer, and do nothing when it no
    // longer refers to a component.
    Ref<UIDailyReward> self(calendar);

    Text* title = sk::Label(panel, "Title", "DAILY REWARD", {1000, 110}, 80);
    title->color = UIStyle::kYellow;
    sk::Place(title->gameObject(), kTop, {0, -30}, {1000, 110});
    Text* line = sk::Label(panel, "Subtitle", "Come back every day for a bigger reward!", {1200, 60}, 40);
    sk::Place(line->gameObject(), kTop, {0, -140}, {1200, 60});

    GameObject* table = DefaultControls::CreateUIObject("ContentTable", panel, {kCalendarSize.x - 80, kDaySize.y + 40});
    sk::Place(table, kCenter, {0, 20}, {kCalendarSize.x - 80, kDaySize.y + 40});
    // The layout group positions the day rows, so they are not given a place of their own;
    // children added to the table line up by themselves.
    auto* layout = table->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = kDaySpacing;
    layout->childAlignment = TextAnchor::MiddleCenter;
    calendar->ContentTable = table;
    // This is a live row under the table, made from the registered prefab, and not the prefab
    // itself.
    calendar->ItemTemplate = Instantiate(kDayRowPrefab, &table->transform());

    // The claim buttons share a strip at the bottom; alone, the plain claim moves to its middle.
    GameObject* strip = DefaultControls::CreateUIObject("ClaimStrip", panel, {kCalendarSize.x, 180});
    sk::Place(strip, kBottom, {0, 20}, {kCalendarSize.x, 180});
    GameObject* claim = sk::Button(strip, "ClaimBtn", "CLAIM", kClaimSize, UIStyle::kGreen, [self] {
        if (self) self->ClampBtn();
    });
    // The height comes from the component's own lone position, so when the plain claim moves to
    // the middle only its x changes.
    if (RectTransform* rt = claim->GetComponent<RectTransform>())
        rt->SetBox(kBottom, kBottom, {-kClaimApart, UIDailyReward::kLoneClaimPos.y}, kClaimSize);
    GameObject* twice = sk::Button(strip, "ClaimBtnAds", "x2 VIDEO", kClaimSize, UIStyle::kOrange, [self] {
        if (self) self->Clampx2Btn();
    });
    if (RectTransform* rt = twice->GetComponent<RectTransform>())
        rt->SetBox(kBottom, kBottom, {kClaimApart, UIDailyReward::kLoneClaimPos.y}, kClaimSize);
    calendar->ClaimBtn = claim;
    calendar->ClaimBtnAds = twice;

    // Closing without a claim keeps the day for later.
    GameObject* close = sk::Button(panel, "CloseBtn", "X", {110, 110}, UIStyle::kRed,
                                   [p = Ref<GameObject>(panel)] { sk::Close(p.Get()); });
    sk::Place(close, kTopRight, {-30, -30}, {110, 110});
    // ScaleIn has already set the panel's scale to zero, so showing it later relies on its motion
    // to bring it to full size.
    panel->SetActive(false);
    menu.UIDailyLogin = panel;
    // Not among the panels shown at start to build themselves: the daily-login check opens it.
    controller.DailyReward = panel;
}

// Follows the same steps as the calendar, but the component is given only the amount text. The two
// claim buttons keep the places set here.
void BuildGift(GameObject* canvas, UIMainMenu& menu, UIController& controller) {
    GameObject* panel = DefaultControls::CreatePanel(canvas, "UIGift", kGiftSize);
    sk::Modal(panel);
    sk::ScaleIn(panel);
    auto* gift = panel->AddComponent<UIGift>();
    Ref<UIGift> self(gift);

    Text* title = sk::Label(panel, "Title", "A GIFT FOR YOU!", {760, 110}, 70);
    title->color = UIStyle::kYellow;
    sk::Place(title->gameObject(), kTop, {0, -30}, {760, 110});
    GameObject* box = DefaultControls::CreateImage(panel, "GiftImg", {260, 260});
    box->GetComponent<Image>()->SetSprite(GiftBoxPicture());
    // The picture is decoration, so it must not catch the pointer.
    box->GetComponent<Image>()->raycastTarget = false;
    sk::Place(box, kCenter, {0, 105}, {260, 260});

    // The amount on offer beside a coin.
    GameObject* amount = DefaultControls::CreateImage(panel, "Amount", {520, 120}, UIStyle::kRow);
    sk::Place(amount, kCenter, {0, -80}, {520, 120});
    GameObject* coin = DefaultControls::CreateImage(amount, "CoinImg", {100, 100});
    coin->GetComponent<Image>()->SetSprite(IconPicture(IconKind::Coin));
    // The coin covers 40 to 140 from the left of the 520 wide strip. The number, pinned 30 in from
    // the right, covers 150 to 490, so the two stay 10 apart.
    sk::Place(coin, {0, 0.5f}, {40, 0}, {100, 100});
    Text* reward = sk::Label(amount, "rewardTxt", "0", {340, 100}, 72);
    reward->color = UIStyle::kYellow;
    sk::Place(reward->gameObject(), {1, 0.5f}, {-30, 0}, {340, 100});
    gift->rewardTxt = reward;

    GameObject* claim = sk::Button(panel, "ClaimBtn", "CLAIM", kClaimSize, UIStyle::kGreen, [self] {
        if (self) self->ClaimBtn();
    });
    sk::Place(claim, kBottom, {-kClaimApart, 50}, kClaimSize);
    GameObject* twice = sk::Button(panel, "Claimx2Btn", "x2 VIDEO", kClaimSize, UIStyle::kOrange, [self] {
        if (self) self->Claimx2Btn();
    });
    sk::Place(twice, kBottom, {kClaimApart, 50}, kClaimSize);
    GameObject* close = sk::Button(panel, "CloseBtn", "X", {110, 110}, UIStyle::kRed,
                                   [p = Ref<GameObject>(panel)] { sk::Close(p.Get()); });
    sk::Place(close, kTopRight, {-30, -30}, {110, 110});
    panel->SetActive(false);
    menu.UIGift = panel;
    controller.Gift = panel;
}

} // namespace

void BuildRewardScreens(GameObject* canvas, UIMainMenu& menu, UIController& controller) {
    // The check lets the screens be built again without registering the row twice. It has to come
    // before BuildCalendar, which instantiates this prefab.
    if (!Resources::HasPrefab(kDayRowPrefab)) Resources::RegisterPrefab(kDayRowPrefab, BuildDayRow);
    BuildCalendar(canvas, menu, controller);
    BuildGift(canvas, menu, controller);
}

} // namespace td
