#include "content/screens/ItemScreens.h"

#include "content/screens/ScreenKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/items/UISelectCharacter.h"
#include "game/items/UISelectKit.h"
#include "game/items/UISelectTrap.h"
#include "game/items/UISelectVehicle.h"
#include "game/run/UIGamePlay.h"
#include "game/traps/SetTrapCamera.h"
#include "game/ui/UIAnimTween.h"

namespace td {

namespace sk = screenkit;

namespace {

constexpr Vec2 kTop{0.5f, 1}, kTopRight{1, 1}, kCenter{0.5f, 0.5f}, kBottom{0.5f, 0};

// The card (canvas units).
constexpr Vec2 kCard{260, 316};
constexpr Vec2 kCardSpacing{26, 24};
constexpr Vec2 kPicture{210, 166};       // the picture's room at the card's top
constexpr Vec2 kPill{234, 64};           // price, owned and equipped pills at the bottom
constexpr float kPillLift = 14;
constexpr int kCardRadius = 24;
constexpr Vec4 kCardColor{0.20f, 0.26f, 0.43f, 1.0f};
constexpr Vec4 kCardDeep{0.13f, 0.17f, 0.30f, 1.0f};  // the picture's backdrop
constexpr Vec4 kPriceBack{0.09f, 0.11f, 0.20f, 1.0f};
constexpr Vec4 kCoinRim{0.80f, 0.55f, 0.08f, 1.0f};
constexpr Vec4 kMarkText{0.24f, 0.16f, 0.02f, 1.0f};
constexpr Vec4 kPlaceholderInk{0.30f, 0.38f, 0.60f, 1.0f};  // the stand-in picture's lines
// The panels: title band, grid below it.
constexpr float kTitleBand = 118, kPanelFoot = 40, kPanelSide = 80;
constexpr float kPanelDrop = 70;  // below the centre, clear of the coin counter above
constexpr int kTrapBarRise = 400;  // canvas units the trap view's buttons rise from

void NoHits(GameObject* ob) {
    for (Graphic* g : ob->GetComponentsInChildren<Graphic>(true)) g->raycastTarget = false;
}

Image* RoundedImage(GameObject* ob, Vec4 color, int radius, int outline = 0) {
    auto* image = ob->GetComponent<Image>() ? ob->GetComponent<Image>() : ob->AddComponent<Image>();
    image->sprite = Sprite::RoundedRect(radius, outline);
    image->type = ImageType::Sliced;
    image->color = color;
    return image;
}

GameObject* Pill(GameObject* parent, const char* name, Vec4 color) {
    GameObject* pill = DefaultControls::CreateUIObject(name, parent, kPill);
    sk::Place(pill, kBottom, {0, kPillLift}, kPill);
    RoundedImage(pill, color, int(kPill.y / 2));
    return pill;
}

Text* FitLabel(GameObject* parent, const char* name, const std::string& text, Vec2 size, float fontSize, Vec4 color) {
    Text* t = sk::Label(parent, name, text, size, fontSize);
    t->color = color;
    t->wrap = false;
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = UIStyle::kMinLabelSize;
    return t;
}

// The stand-in while an item has no picture yet: a plain framed landscape (sun and two hills),
// the same on every card.
void BuildPlaceholder(GameObject* item) {
    GameObject* placeholder = DefaultControls::CreateUIObject("placeholder", item, kPicture);
    sk::Place(placeholder, kTop, {0, -19}, kPicture);
    constexpr Vec2 kFrame{128, 100};
    GameObject* frame = DefaultControls::CreateUIObject("Frame", placeholder, kFrame);
    RoundedImage(frame, kPlaceholderInk, 14, 6);
    GameObject* view = DefaultControls::CreateUIObject("View", frame, kFrame - Vec2(12));
    view->AddComponent<RectMask2D>();
    const struct {
        Vec2 at;
        float size;
    } hills[] = {{{-26, -52}, 70}, {{24, -60}, 84}};
    for (const auto& h : hills) {
        GameObject* hill = DefaultControls::CreateImage(view, "Hill", {h.size, h.size}, kPlaceholderInk);
        hill->GetComponent<RectTransform>()->SetAnchoredPosition(h.at);
        hill->transform().SetLocalEulerAngles({0, 0, 45});
    }
    GameObject* sun = DefaultControls::CreateImage(view, "Sun", {24, 24}, kPlaceholderInk);
    sun->GetComponent<Image>()->sprite = Sprite::Circle(48);
    sun->GetComponent<RectTransform>()->SetAnchoredPosition({30, 22});
    placeholder->SetActive(false);
}

// The picture area: a deep backdrop, the placeholder shown while the item has no picture, and
// the picture itself.
void BuildPictureArea(GameObject* item) {
    GameObject* back = DefaultControls::CreateUIObject("Backdrop", item, kPicture + Vec2(16, 10));
    sk::Place(back, kTop, {0, -14}, kPicture + Vec2(16, 10));
    RoundedImage(back, kCardDeep, 18);
    BuildPlaceholder(item);
    GameObject* avatar = DefaultControls::CreateImage(item, "avatarImg", kPicture);
    sk::Place(avatar, kTop, {0, -19}, kPicture);
}

void BuildLock(GameObject* card) {
    GameObject* lock = DefaultControls::CreateUIObject("Lock", card);
    lock->GetComponent<RectTransform>()->SetStretch();

    // The price: a coin and the amount.
    GameObject* price = Pill(lock, "priceBtn", kPriceBack);
    GameObject* coin = DefaultControls::CreateImage(price, "Coin", {42, 42}, kCoinRim);
    coin->GetComponent<Image>()->sprite = Sprite::Circle(64);
    sk::Place(coin, {0, 0.5f}, {12, 0}, {42, 42});
    GameObject* face = DefaultControls::CreateImage(coin, "Face", {30, 30}, UIStyle::kYellow);
    face->GetComponent<Image>()->sprite = Sprite::Circle(64);
    // Clear of the coin by a gap: six figures shrink a little rather than touch it.
    constexpr Vec2 kAmount{154, 54};
    Text* amount = FitLabel(price, "priceTxt", "0", kAmount, 40, UIStyle::kYellow);
    sk::Place(amount->gameObject(), {1, 0.5f}, {-12, 0}, kAmount);

    // Owned: drawn over the price, which some screens leave up underneath.
    GameObject* select = Pill(lock, "SelectBtn", UIStyle::kGreen);
    FitLabel(select, "Text", "SELECT", kPill - Vec2(30, 14), 38, UIStyle::kWhite);
    select->SetActive(false);

    // Selected: a gold frame round the card and a gold pill over the others.
    GameObject* selected = DefaultControls::CreateUIObject("SelectedBtn", lock);
    selected->GetComponent<RectTransform>()->SetStretch();
    GameObject* frame = DefaultControls::CreateUIObject("Frame", selected);
    frame->GetComponent<RectTransform>()->SetStretch(Vec2(-7), Vec2(-7));
    RoundedImage(frame, UIStyle::kYellow, kCardRadius + 6, 7);
    GameObject* mark = Pill(selected, "Mark", UIStyle::kYellow);
    Text* equipped = FitLabel(mark, "Text", "EQUIPPED", kPill - Vec2(24, 14), 36, kMarkText);
    equipped->outlineWidth = 0;
    selected->SetActive(false);
}

} // namespace

GameObject* BuildItemRow() {
    GameObject* card = DefaultControls::CreateUIObject("ItemRow", nullptr, kCard);
    Image* back = RoundedImage(card, kCardColor, kCardRadius);
    auto* button = card->AddComponent<Button>();
    button->targetGraphic.Reset(back);
    button->highlightedColor = Vec4(1.12f, 1.12f, 1.12f, 1);
    auto* motion = card->AddComponent<UIAnimTween>();
    motion->PlayOffAwake = true;  // only the hover moves it; the grid places it

    GameObject* item = DefaultControls::CreateUIObject("Item", card);
    item->GetComponent<RectTransform>()->SetStretch();
    BuildPictureArea(item);
    Text* name = FitLabel(item, "nameTxt", "", {240, 50}, 36, UIStyle::kWhite);
    sk::Place(name->gameObject(), kTop, {0, -194}, {240, 48});
    GameObject* bonus = DefaultControls::CreateUIObject("Bonus", item, {112, 50});
    sk::Place(bonus, kTopRight, {10, 12}, {112, 50});
    RoundedImage(bonus, UIStyle::kOrange, 25);
    FitLabel(bonus, "Text", "+0%", {100, 42}, 32, UIStyle::kWhite);
    bonus->SetActive(false);  // the character screen shows it on the cards with a bonus

    BuildLock(card);

    // The tutorial's hint: an orange frame it shows on the card it points at.
    GameObject* hint = DefaultControls::CreateUIObject("tutorial", card);
    hint->GetComponent<RectTransform>()->SetStretch(Vec2(-14), Vec2(-14));
    RoundedImage(hint, UIStyle::kOrange, kCardRadius + 12, 8);
    hint->SetActive(false);

    NoHits(item);
    NoHits(card->transform().Find("Lock")->gameObject());
    NoHits(hint);
    return card;
}

namespace {

struct Grid {
    int columns;
    int rows;
};

Vec2 PanelSize(Grid g) {
    Vec2 grid(kCard.x * float(g.columns) + kCardSpacing.x * float(g.columns - 1),
              kCard.y * float(g.rows) + kCardSpacing.y * float(g.rows - 1));
    return grid + Vec2(2 * kPanelSide, kTitleBand + kPanelFoot);
}

// A modal panel with its title, close button and card grid; returns the grid's "Content" with
// the hidden "ItemTemplate" card in it.
GameObject* ItemPanel(GameObject* parent, const char* name, const char* title, Grid g, GameObject*& content) {
    const Vec2 size = PanelSize(g);
    GameObject* panel = DefaultControls::CreatePanel(parent, name, size);
    sk::Place(panel, kCenter, {0, -kPanelDrop}, size);
    sk::Modal(panel);
    sk::ScaleIn(panel);
    Text* label = FitLabel(panel, "Title", title, {size.x - 560, 100}, 70, UIStyle::kYellow);
    sk::Place(label->gameObject(), kTop, {0, -18}, {size.x - 560, 100});
    GameObject* close = sk::Button(panel, "CloseBtn", "CLOSE", {220, 92}, UIStyle::kRed,
                                   [p = Ref<GameObject>(panel)] { sk::Close(p.Get()); });
    sk::Place(close, kTopRight, {-26, -22}, {220, 92});

    const Vec2 gridSize = size - Vec2(2 * kPanelSide, kTitleBand + kPanelFoot);
    content = DefaultControls::CreateUIObject("Content", panel, gridSize);
    sk::Place(content, kTop, {0, -kTitleBand}, gridSize);
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = kCard;
    grid->spacing = kCardSpacing;
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = g.columns;
    grid->childAlignment = TextAnchor::UpperCenter;
    GameObject* tmpl = Instantiate(kItemRowPrefab, &content->transform());
    tmpl->SetName("ItemTemplate");
    tmpl->SetActive(false);
    panel->SetActive(false);
    return panel;
}

void BuildCharacterScreen(GameObject* canvas, UIGamePlay& ui) {
    GameObject* content = nullptr;
    GameObject* panel = ItemPanel(canvas, "uiSelectCharacterOb", "CHOOSE YOUR STUNTMAN", {4, 2}, content);
    auto* screen = panel->AddComponent<UISelectCharacter>();
    screen->Content = content;
    screen->ItemTemplate = content->transform().Find("ItemTemplate")->gameObject();
    screen->animTween = panel->GetComponent<UIAnimTween>();
    ui.uiSelectCharacterOb = panel;
}

void BuildVehicleScreen(GameObject* canvas, UIGamePlay& ui) {
    GameObject* content = nullptr;
    GameObject* panel = ItemPanel(canvas, "uiSelectVehicleOb", "CHOOSE A RIDE", {5, 2}, content);
    auto* screen = panel->AddComponent<UISelectVehicle>();
    screen->Content = content;  // it finds its template there
    screen->animTween = panel->GetComponent<UIAnimTween>();
    ui.uiSelectVehicleOb = panel;
}

void BuildKitScreen(GameObject* canvas, UIGamePlay& ui) {
    GameObject* content = nullptr;
    GameObject* panel = ItemPanel(canvas, "uiSelectKitOb", "CHOOSE A KIT", {4, 1}, content);
    auto* screen = panel->AddComponent<UISelectKit>();
    screen->Content = content;
    screen->ItemTemplate = content->transform().Find("ItemTemplate")->gameObject();
    screen->animTween = panel->GetComponent<UIAnimTween>();
    ui.uiSelectKitOb = panel;
}

// The set-trap view's panel: not modal, since the player taps the trap spots of the course
// through it; its "Table" is the trap list, modal while a spot's trap is being chosen.
void BuildTrapPanel(GameObject* canvas, UIGamePlay& ui) {
    GameObject* traps = DefaultControls::CreateUIObject("uiSelectTrapOb", canvas);
    traps->GetComponent<RectTransform>()->SetStretch();
    sk::SlideIn(traps, sk::SlideFrom::Below, kTrapBarRise);
    Ref<UIGamePlay> run(&ui);

    Text* hint = sk::Label(traps, "HintTxt", "TAP A SPOT ON THE COURSE TO SET A TRAP", {1100, 70}, 44);
    hint->wrap = false;
    hint->resizeTextForBestFit = true;
    sk::Place(hint->gameObject(), kBottom, {0, 170}, {1100, 70});
    GameObject* clear = sk::Button(traps, "ClearBtn", "CLEAR ALL", {300, 110}, UIStyle::kRed, {});
    sk::Place(clear, kBottom, {-180, 40}, {300, 110});
    GameObject* ready = sk::Button(traps, "ReadyBtn", "READY", {300, 110}, UIStyle::kGreen, [run] {
        if (UIGamePlay* r = run.Get()) r->ExitUISelectTrap();
    });
    sk::Place(ready, kBottom, {180, 40}, {300, 110});

    GameObject* content = nullptr;
    GameObject* table = ItemPanel(traps, "Table", "CHOOSE A TRAP", {5, 2}, content);
    // Closing the list without a choice lets the camera follow the pointer again.
    table->transform().Find("CloseBtn")->gameObject()->GetComponent<Button>()->onClick = [t = Ref<GameObject>(table)] {
        sk::Close(t.Get());
        if (SetTrapCamera* camera = SetTrapCamera::Current()) camera->isLockMouse = false;
    };
    auto* screen = traps->AddComponent<UISelectTrap>();
    screen->Content = content;
    screen->ItemTemplate = content->transform().Find("ItemTemplate")->gameObject();
    screen->animTween = table->GetComponent<UIAnimTween>();
    Ref<UISelectTrap> self(screen);
    clear->GetComponent<Button>()->onClick = [self] {
        if (self) self->ClearAllProps();
    };
    traps->SetActive(false);
    ui.uiSelectTrapOb = traps;
}

} // namespace

void BuildItemScreens(GameObject* canvas, UIGamePlay& ui) {
    if (!Resources::HasPrefab(kItemRowPrefab)) Resources::RegisterPrefab(kItemRowPrefab, BuildItemRow);
    BuildTrapPanel(canvas, ui);
    BuildCharacterScreen(canvas, ui);
    BuildVehicleScreen(canvas, ui);
    BuildKitScreen(canvas, ui);
}

} // namespace td
