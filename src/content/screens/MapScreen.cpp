#include "content/screens/MapScreen.h"

#include "content/icons/ScoreIcons.h"
#include "content/screens/MapPlaceholder.h"
#include "content/screens/ScreenKit.h"
#include "content/screens/TextMirror.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/maps/UISelectMap.h"
#include "game/ui/ScrollRectController.h"
#include "game/ui/UIAnimTween.h"
#include "game/ui/UIMainMenu.h"

namespace td {

namespace sk = screenkit;

namespace {

constexpr const char* kMapRowPrefab = "UI/MapRow";
constexpr Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kLeft{0, 0.5f}, kRight{1, 0.5f}, kCenter{0.5f, 0.5f};

// The rows' places are fixed by the list: the first at x 475, one every 470 units, all 471
// below the list's top. The list is as tall as twice that and wide enough for an equal margin
// after the last row.
constexpr Vec2 kRowSize{440, 680};
constexpr float kListHeight = 942;
constexpr float kListWidth = 2 * 475 + UISelectMap::kRowPitch * float(UISelectMap::kMapCount - 1);
constexpr float kTopBar = 1080 - kListHeight;  // title, way back and balance above the list
constexpr int kRowFlyDistance = 1400;           // canvas units a row flies in from, on the right
constexpr Vec2 kPictureSize{400, 300};
constexpr float kPictureTop = 20;

constexpr Vec4 kScreenBack{0.06f, 0.09f, 0.19f, 0.94f};
constexpr Vec4 kFrame{0.05f, 0.07f, 0.14f, 1.0f};
constexpr Vec4 kPill{0.07f, 0.09f, 0.18f, 0.92f};
constexpr Vec4 kVeil{0.02f, 0.03f, 0.08f, 0.5f};
constexpr Vec4 kLockBody{0.86f, 0.88f, 0.93f, 1.0f};

GameObject* RoundedImage(GameObject* parent, const char* name, Vec2 size, Vec4 color, int radius, int outline = 0) {
    GameObject* ob = DefaultControls::CreateImage(parent, name, size, color);
    auto* image = ob->GetComponent<Image>();
    image->sprite = Sprite::RoundedRect(radius, outline);
    image->type = ImageType::Sliced;
    return ob;
}

// Draws without taking the pointer, so a press on it reaches the row under it.
void Decor(GameObject* ob) {
    if (auto* image = ob->GetComponent<Image>()) image->raycastTarget = false;
}

Text* OneLine(GameObject* parent, const char* name, const std::string& text, Vec2 size, float fontSize) {
    Text* t = sk::Label(parent, name, text, size, fontSize);
    t->wrap = false;
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = UIStyle::kMinLabelSize;
    return t;
}

// A padlock over the picture: a shackle ring behind a rounded body with a keyhole.
void Padlock(GameObject* parent) {
    GameObject* lock = DefaultControls::CreateUIObject("LockIcon", parent, {110, 130});
    sk::Place(lock, kTop, {0, -kPictureTop - 85}, {110, 130});
    GameObject* shackle = RoundedImage(lock, "Shackle", {74, 96}, kLockBody, 36, 14);
    sk::Place(shackle, kTop, {0, 0}, {74, 96});
    GameObject* body = RoundedImage(lock, "Body", {110, 80}, kLockBody, 16);
    sk::Place(body, kTop, {0, -50}, {110, 80});
    GameObject* hole = DefaultControls::CreateImage(body, "Keyhole", {18, 34}, kFrame);
    hole->GetComponent<Image>()->sprite = Sprite::RoundedRect(9);
    hole->GetComponent<Image>()->type = ImageType::Sliced;
    for (GameObject* ob : {shackle, body, hole}) Decor(ob);
}

// "Content"/"Price": while the course is locked, a veil and a padlock over the picture and the
// price in coins below the name.
void PriceGroup(GameObject* content) {
    GameObject* price = DefaultControls::CreateUIObject("Price", content);
    price->GetComponent<RectTransform>()->SetStretch();
    GameObject* veil = DefaultControls::CreateImage(price, "LockVeil", kPictureSize, kVeil);
    sk::Place(veil, kTop, {0, -kPictureTop}, kPictureSize);
    Decor(veil);
    Padlock(price);
    GameObject* pill = RoundedImage(price, "Pill", {330, 88}, kPill, 30);
    sk::Place(pill, kTop, {0, -420}, {330, 88});
    Decor(pill);
    GameObject* coin = DefaultControls::CreateImage(price, "CoinImg", {66, 66});
    coin->GetComponent<Image>()->sprite = IconPicture(IconKind::Coin);
    sk::Place(coin, kTop, {-120, -431}, {66, 66});
    Decor(coin);
    Text* label = OneLine(price, "priceTxt", "0", {220, 80}, 52);
    label->color = UIStyle::kYellow;
    label->alignment = TextAnchor::MiddleLeft;
    sk::Place(label->gameObject(), kTop, {35, -424}, {220, 80});
}

// The row template: picture, name, price or PLAY, the video button and the mission notice.
GameObject* BuildMapRow() {
    GameObject* row = DefaultControls::CreatePanel(nullptr, "MapRow", kRowSize, UIStyle::kRow);
    auto* motion = row->AddComponent<UIAnimTween>();
    motion->isRight = true;
    motion->value = kRowFlyDistance;
    motion->ease = Ease::OutCubic;
    motion->PlayOffAwake = true;  // the screen starts the move when it lays the rows out
    // The whole row's pointer area for its hover, video and mission buttons included; it
    // neither clicks nor tints.
    auto* hover = row->AddComponent<Button>();
    hover->highlightedColor = hover->pressedColor = hover->normalColor;

    // The whole card is the button that starts or buys the course.
    GameObject* content = DefaultControls::CreateImage(row, "Content", kRowSize, Vec4(1, 1, 1, 0));
    content->GetComponent<RectTransform>()->SetStretch();
    content->AddComponent<Button>();
    GameObject* frame = RoundedImage(content, "Frame", kPictureSize + Vec2(12), kFrame, 10);
    sk::Place(frame, kTop, {0, -kPictureTop + 6}, kPictureSize + Vec2(12));
    Decor(frame);
    GameObject* picture = DefaultControls::CreateImage(content, "avatarImg", kPictureSize);
    sk::Place(picture, kTop, {0, -kPictureTop}, kPictureSize);
    Decor(picture);
    Text* name = OneLine(content, "nameTxt", "", {410, 76}, 46);
    sk::Place(name->gameObject(), kTop, {0, -332}, {410, 76});
    PriceGroup(content);
    // An owned course's PLAY stands in the middle of where the price and video button go.
    GameObject* owned = RoundedImage(content, "SelectBtn", {360, 112}, UIStyle::kGreen, 34);
    sk::Place(owned, kTop, {0, -474}, {360, 112});
    Decor(owned);
    OneLine(owned, "Text", "PLAY", {320, 100}, 64);
    // The course last started from this screen.
    GameObject* selected = RoundedImage(content, "SelectedBtn", kRowSize + Vec2(16), UIStyle::kYellow, UIStyle::kRadius + 6, 10);
    sk::Place(selected, kCenter, {0, 0}, kRowSize + Vec2(16));
    Decor(selected);
    selected->SetActive(false);

    GameObject* ads = sk::Button(row, "AdsBtn", "WATCH & PLAY", {380, 100}, UIStyle::kBlue, {});
    sk::Place(ads, kTop, {0, -540}, {380, 100});

    // The mission notice hangs over the picture's top left corner.
    GameObject* mission = DefaultControls::CreateUIObject("Mission", row, {210, 76});
    sk::Place(mission, kTopLeft, {-14, 16}, {210, 76});
    GameObject* notice = DefaultControls::CreateUIObject("NoticeImg", mission, {210, 76});
    notice->GetComponent<RectTransform>()->SetStretch();
    GameObject* btn = sk::Button(notice, "Btn", "MISSION", {210, 76}, UIStyle::kOrange, {});
    btn->GetComponent<RectTransform>()->SetStretch();
    GameObject* badge = DefaultControls::CreateImage(notice, "Badge", {40, 40}, UIStyle::kRed);
    badge->GetComponent<Image>()->sprite = Sprite::Circle(64);
    sk::Place(badge, kTopRight, {14, 14}, {40, 40});
    Decor(badge);
    sk::Label(badge, "Text", "!", {40, 40}, 32);
    return row;
}

// The coin balance in the top bar, following the menu's.
void Balance(GameObject* panel, UIMainMenu& menu) {
    GameObject* box = RoundedImage(panel, "Coins", {360, 96}, kPill, 30);
    sk::Place(box, kTopRight, {-30, -21}, {360, 96});
    GameObject* coin = DefaultControls::CreateImage(box, "CoinImg", {70, 70});
    coin->GetComponent<Image>()->sprite = IconPicture(IconKind::Coin);
    sk::Place(coin, kLeft, {16, 0}, {70, 70});
    Text* label = OneLine(box, "coinTxt", "0", {250, 86}, 52);
    label->color = UIStyle::kYellow;
    label->alignment = TextAnchor::MiddleRight;
    sk::Place(label->gameObject(), kRight, {-22, 0}, {250, 86});
    label->gameObject()->AddComponent<TextMirror>()->source = menu.coinTxt;
}

// The list: a sideways scroll view across the screen below the top bar (on a taller screen,
// in the middle), the rows in its content.
GameObject* BuildList(GameObject* panel, UISelectMap& screen) {
    GameObject* view = DefaultControls::CreateUIObject("ScrollView", panel);
    const float middle = -kTopBar / 2;  // the list's middle, from the screen's
    if (RectTransform* rt = view->GetComponent<RectTransform>()) {
        rt->SetAnchors(Vec2(0, 0.5f), Vec2(1, 0.5f));
        rt->SetPivot(Vec2(0.5f));
        rt->SetSizeDelta(Vec2(0, kListHeight));
        rt->SetAnchoredPosition(Vec2(0, middle));
    }
    GameObject* viewport = DefaultControls::CreateUIObject("Viewport", view);
    viewport->GetComponent<RectTransform>()->SetStretch();
    viewport->AddComponent<RectMask2D>();
    // See-through, so a drag between rows still reaches the scroll view.
    viewport->AddComponent<Image>()->color = Vec4(1, 1, 1, 0);
    GameObject* content = DefaultControls::CreateUIObject("Content", viewport);
    content->GetComponent<RectTransform>()->SetBox(kTopLeft, kTopLeft, Vec2(0), {kListWidth, kListHeight});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content.Reset(content->GetComponent<RectTransform>());
    scroll->viewport.Reset(viewport->GetComponent<RectTransform>());
    scroll->vertical = false;
    scroll->scrollSensitivity = UISelectMap::kRowPitch;  // a wheel step brings the next course
    auto* pusher = view->AddComponent<ScrollRectController>();

    GameObject* tmpl = Instantiate(kMapRowPrefab, &content->transform());
    tmpl->SetName("ItemTemplate");
    if (RectTransform* rt = tmpl->GetComponent<RectTransform>())
        rt->SetBox(kTopLeft, kCenter, Vec2(screen.startPos.x, screen.startPos.y), kRowSize);
    screen.Content = content;

    // The scroll buttons at the list's ends push it; its inertia carries it on.
    Ref<ScrollRectController> push(pusher);
    GameObject* prev = sk::Button(panel, "PrevBtn", "<", {110, 170}, UIStyle::kOrange, [push] {
        if (push) push->BackBtn();
    });
    sk::Place(prev, kLeft, {24, middle}, {110, 170});
    GameObject* next = sk::Button(panel, "NextBtn", ">", {110, 170}, UIStyle::kOrange, [push] {
        if (push) push->NextBtn();
    });
    sk::Place(next, kRight, {-24, middle}, {110, 170});
    for (GameObject* arrow : {prev, next}) arrow->GetComponentInChildren<Text>()->fontSize = 90;
    return view;
}

} // namespace

GameObject* BuildMapScreen(GameObject* canvas, UIMainMenu& menu) {
    if (!Resources::HasPrefab(kMapRowPrefab)) Resources::RegisterPrefab(kMapRowPrefab, BuildMapRow);
    GameObject* panel = DefaultControls::CreatePanel(canvas, "UISelectMap", {1920, 1080}, kScreenBack);
    panel->GetComponent<RectTransform>()->SetStretch();
    sk::Modal(panel);
    sk::ScaleIn(panel);
    auto* screen = panel->AddComponent<UISelectMap>();
    for (int map = 0; map < UISelectMap::kMapCount; ++map) screen->ListPlaceholder.push_back(MapPlaceholder(map));

    Text* title = sk::Label(panel, "Title", "CHOOSE A COURSE", {1000, 110}, 76);
    title->color = UIStyle::kYellow;
    sk::Place(title->gameObject(), kTop, {0, -(kTopBar - 110) / 2}, {1000, 110});
    Ref<UIMainMenu> self(&menu);
    GameObject* back = sk::Button(panel, "BackBtn", "BACK", {250, 100}, UIStyle::kRed, [self, panel = Ref<GameObject>(panel)] {
        sk::Close(panel.Get());
        if (self) self->MenuBtn();
    });
    sk::Place(back, kTopLeft, {30, -19}, {250, 100});
    Balance(panel, menu);
    BuildList(panel, *screen);
    panel->SetActive(false);
    return panel;
}

} // namespace td
