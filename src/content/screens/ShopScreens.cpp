/*
 * Builds the coin shop, the settings and the rating panels, all hidden, and adds the two menu
 * buttons that open the shop and the settings. Shop and settings share a common panel frame, and
 * each gets a component that is handed the objects it controls. The finished panels are then given
 * to the game manager, the menu and the controller. The menu's Buttons object must exist before
 * this runs, because both opening buttons become its children.
 */
#include "content/screens/ShopScreens.h"

#include "content/icons/ShopIcons.h"
#include "content/screens/ScreenKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/services/BrenvoBridge.h"
#include "game/ui/UIController.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UISetting.h"
#include "game/ui/UIShop.h"

namespace td {

namespace sk = screenkit;

namespace {

constexpr Vec2 kTop{0.5f, 1}, kTopLeft{0, 1}, kTopRight{1, 1}, kLeft{0, 0.5f}, kRight{1, 0.5f}, kCenter{0.5f, 0.5f},
    kBottom{0.5f, 0};
constexpr Vec2 kShopSize{1300, 780};
constexpr Vec2 kEntrySize{1100, 300};
constexpr Vec2 kSettingSize{1200, 680};
constexpr float kSwitchSize = 240;
constexpr Vec2 kRatingSize{1100, 640};
constexpr Vec4 kDeepRow{0.10f, 0.13f, 0.24f, 1.0f};

// A label kept on one line, shrinking to fit its box.
Text* OneLine(Text* t) {
    t->wrap = false;
    t->resizeTextForBestFit = true;
    return t;
}

// A modal panel that scales in, with its title and a close button in its corner.
GameObject* Panel(GameObject* canvas, const char* name, const char* title, Vec2 size) {
    GameObject* panel = DefaultControls::CreatePanel(canvas, name, size);
    sk::Modal(panel);
    sk::ScaleIn(panel);
    // The title is centred and 520 narrower than the panel, leaving 260 free on each side. The
    // close button needs 220 plus its offset of 30, so the title clears it by 10.
    Text* label = sk::Label(panel, "Title", title, {size.x - 520, 110}, 72);
    label->color = UIStyle::kYellow;
    sk::Place(label->gameObject(), kTop, {0, -24}, {size.x - 520, 110});
    GameObject* close = sk::Button(panel, "CloseBtn", "CLOSE", {220, 96}, UIStyle::kRed,
                                   [p = Ref<GameObject>(panel)] { sk::Close(p.Get()); });
    sk::Place(close, kTopRight, {-30, -26}, {220, 96});
    return panel;
}

// Returns the Image and not its object, so callers that place it go through gameObject().
Image* PictureImage(GameObject* parent, const char* name, ShopIcon icon, Vec2 size) {
    GameObject* ob = DefaultControls::CreateImage(parent, name, size);
    auto* image = ob->GetComponent<Image>();
    image->SetSprite(ShopIconPicture(icon));
    return image;
}

// The free-coins entry: a pile of coins, what it pays, and the video that pays it.
void BuildFreeCoinsEntry(GameObject* content) {
    // Made as a button because ListRow binds its hover only to an object that has one. No click
    // action is set here; the entry reaches UIShop through the Content object it sits in.
    GameObject* entry = sk::Button(content, "ItemTemplateAds", "", kEntrySize, UIStyle::kOrange, {});
    sk::Place(entry, kCenter, {0, 0}, kEntrySize);
    sk::Place(PictureImage(entry, "Coins", ShopIcon::CoinPile, {230, 230})->gameObject(), kLeft, {40, 0}, {230, 230});
    // The amount is fixed text, repeated in the shop's note, so both have to be edited if the
    // payout changes.
    Text* amount = sk::Label(entry, "AmountTxt", "+5000", {460, 130}, 110);
    amount->color = UIStyle::kYellow;
    amount->alignment = TextAnchor::MiddleLeft;
    // The text starts at 300, just past the coins that end at 270, and ends at 760, exactly where
    // the 300 wide watch box begins (1100 - 40 - 300).
    sk::Place(amount->gameObject(), kLeft, {300, 45}, {460, 130});
    Text* what = sk::Label(entry, "FreeTxt", "FREE COINS", {460, 70}, 54);
    what->alignment = TextAnchor::MiddleLeft;
    sk::Place(what->gameObject(), kLeft, {300, -60}, {460, 70});
    GameObject* watch = DefaultControls::CreateImage(entry, "Watch", {300, 220}, kDeepRow);
    sk::Place(watch, kRight, {-40, 0}, {300, 220});
    sk::Place(PictureImage(watch, "VideoIcon", ShopIcon::Video, {130, 130})->gameObject(), kTop, {0, -14}, {130, 130});
    sk::Place(sk::Label(watch, "WatchTxt", "WATCH", {260, 64}, 48)->gameObject(), kBottom, {0, 14}, {260, 64});
    // Its motion only grows it under the pointer; the shop binds that hover itself.
    sk::ListRow(entry, sk::SlideFrom::Below, 0);
}

GameObject* BuildShop(GameObject* canvas) {
    GameObject* panel = Panel(canvas, "UIShop", "COIN SHOP", kShopSize);
    auto* shop = panel->AddComponent<UIShop>();
    GameObject* content = DefaultControls::CreateUIObject("Content", panel, {kEntrySize.x, kEntrySize.y + 40});
    sk::Place(content, kCenter, {0, 10}, {kEntrySize.x, kEntrySize.y + 40});
    BuildFreeCoinsEntry(content);
    // The component gets the container, not the entry, so the entry has to stay a child of it.
    shop->Content = content;
    Text* note = OneLine(sk::Label(panel, "NoteTxt", "A SHORT VIDEO PAYS 5000 COINS", {1100, 70}, 44));
    sk::Place(note->gameObject(), kBottom, {0, 60}, {1100, 70});
    panel->SetActive(false);
    return panel;
}

// One switch: its round picture button and its name under it.
GameObject* Switch(GameObject* panel, const char* name, const char* label, float x, std::function<void()> onClick) {
    // Built from a plain image plus a button component, because it shows a picture and has no text
    // of its own. No sprite is set here; UISetting holds both the pictures and the returned
    // object.
    GameObject* button = DefaultControls::CreateImage(panel, name, {kSwitchSize, kSwitchSize});
    sk::Place(button, kCenter, {x, 40}, {kSwitchSize, kSwitchSize});
    button->AddComponent<td::Button>()->onClick = std::move(onClick);
    Text* text = sk::Label(panel, std::string(name) + "Txt", label, {320, 80}, 52);
    // The name is a child of the panel, not of the switch. The switch ends 80 below the centre and
    // the name begins at 100 below, so there are 20 units between them.
    sk::Place(text->gameObject(), kCenter, {x, -140}, {320, 80});
    return button;
}

GameObject* BuildSettings(GameObject* canvas) {
    GameObject* panel = Panel(canvas, "UISetting", "SETTINGS", kSettingSize);
    auto* setting = panel->AddComponent<UISetting>();
    // Each switch has a picture for on and one for off, all handed over at build time so that the
    // component can change between them without loading anything here.
    setting->soundOn = ShopIconPicture(ShopIcon::SoundOn);
    setting->soundOff = ShopIconPicture(ShopIcon::SoundOff);
    setting->musicOn = ShopIconPicture(ShopIcon::MusicOn);
    setting->musicOff = ShopIconPicture(ShopIcon::MusicOff);
    setting->slowmotionOn = ShopIconPicture(ShopIcon::SlowOn);
    setting->slowmotionOff = ShopIconPicture(ShopIcon::SlowOff);
    Ref<UISetting> self(setting);
    // Centres 360 apart with switches 240 wide leave gaps of 120, and the 320 wide names below
    // still have 40 between them.
    setting->soundObBtn = Switch(panel, "soundObBtn", "SOUND", -360, [self] {
        if (self) self->soundBtn();
    });
    setting->musicObBtn = Switch(panel, "musicObBtn", "MUSIC", 0, [self] {
        if (self) self->musicBtn();
    });
    setting->slowmotionObBtn = Switch(panel, "slowmotionObBtn", "SLOW-MO", 360, [self] {
        if (self) self->slowmotionBtn();
    });
    Text* hint = sk::Label(panel, "HintTxt", "TAP A SWITCH TO TURN IT ON OR OFF", {1000, 60}, 38);
    sk::Place(hint->gameObject(), kBottom, {0, 50}, {1000, 60});
    panel->SetActive(false);
    return panel;
}

// Does not use Panel, because this one has no corner close button; LATER at the bottom closes it
// instead. That also lets the title be 1000 wide.
GameObject* BuildRating(GameObject* canvas) {
    GameObject* panel = DefaultControls::CreatePanel(canvas, "UIRating", kRatingSize);
    sk::Modal(panel);
    sk::ScaleIn(panel);
    Text* title = OneLine(sk::Label(panel, "Title", "ENJOYING TUMBLEDOWN?", {1000, 110}, 76));
    title->color = UIStyle::kYellow;
    sk::Place(title->gameObject(), kTop, {0, -40}, {1000, 110});
    // The factor i - 2 centres the row: the stars stand at -320, -160, 0, 160 and 320, and at 140
    // wide they are 20 apart.
    for (int i = 0; i < 5; ++i)
        sk::Place(PictureImage(panel, ("Star" + std::to_string(i)).c_str(), ShopIcon::Star, {140, 140})->gameObject(), kCenter,
                  {float(i - 2) * 160.0f, 70}, {140, 140});
    Text* ask = OneLine(sk::Label(panel, "AskTxt", "A FEW STARS HELP US BUILD MORE COURSES", {980, 70}, 44));
    sk::Place(ask->gameObject(), kCenter, {0, -60}, {980, 70});
    Ref<GameObject> self(panel);
    // The manager and the bridge are looked up on each click, so the panel can be built before
    // either exists, and whichever is absent is skipped.
    GameObject* rate = sk::Button(panel, "RateBtn", "RATE NOW", {360, 120}, UIStyle::kGreen, [] {
        if (GameManager* gm = GameManager::Instance()) gm->RateBtn();
        if (BrenvoBridge* bridge = BrenvoBridge::instance.Get()) bridge->RateGame();
    });
    sk::Place(rate, kBottom, {-220, 60}, {360, 120});
    GameObject* later = sk::Button(panel, "CloseBtn", "LATER", {360, 120}, UIStyle::kBlue, [self] { sk::Close(self.Get()); });
    sk::Place(later, kBottom, {220, 60}, {360, 120});
    panel->SetActive(false);
    return panel;
}

// The shop's button, a "+" beside the coin balance among the menu's buttons (so it goes with
// them while a course is up: the summary and the item screens stay in front there).
void BuildShopButton(GameObject* buttons) {
    // The manager is looked up when clicked, so the button does not depend on it existing at build
    // time.
    GameObject* plus = sk::Button(buttons, "ShopPlusBtn", "+", {100, 100}, UIStyle::kGreen, [] {
        if (GameManager* gm = GameManager::Instance()) gm->OpenUIShop();
    });
    sk::Place(plus, kTopRight, {-110, -70}, {100, 100});
}

} // namespace

void BuildShopScreens(GameObject* canvas, UIMainMenu& menu, UIController& controller) {
    GameObject* shop = BuildShop(canvas);
    GameObject* settings = BuildSettings(canvas);
    GameObject* rating = BuildRating(canvas);
    BuildShopButton(menu.Buttons.Get());
    // Has to come after BuildSettings, since the handler captures the finished panel. Activating
    // the panel is enough to open it, as its ScaleIn motion plays whenever it is shown.
    GameObject* open = sk::Button(menu.Buttons.Get(), "SettingBtn", "SETTINGS", {300, 110}, UIStyle::kBlue,
                                  [s = Ref<GameObject>(settings)] {
                                      if (GameObject* ob = s.Get()) ob->SetActive(true);
                                  });
    sk::Place(open, kTopLeft, {40, -40}, {300, 110});
    // The manager learns of the shop only if its object is already in the scene here, so create it
    // before building these screens.
    if (GameManager* gm = FindObjectOfType<GameManager>()) gm->UIShop = shop;
    menu.UIRating = rating;
    // The shop goes to both the manager and the controller, while the settings go only to the
    // controller and the rating only to the menu.
    controller.Shop = shop;
    controller.Setting = settings;
}

} // namespace td
