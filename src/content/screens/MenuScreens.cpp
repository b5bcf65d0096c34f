/*
 * Builds the main menu: a camera with its backdrop, a canvas with the buttons and the screens they
 * open, and the popup on a canvas of its own. The parts that UIMainMenu, UIController and UIPopup
 * work with are stored in their fields, and the map screen and the popup's two panels start
 * hidden. The order of building matters: the coin label comes before the map screen that mirrors
 * it, and a panel before the button callback or controller field that refers to it.
 */
#include "content/screens/MenuScreens.h"

#include "content/screens/CustomMapScreens.h"
#include "content/screens/MapScreen.h"
#include "content/screens/MenuBackdrop.h"
#include "content/screens/ProgressScreens.h"
#include "content/screens/RewardScreens.h"
#include "content/screens/ScreenKit.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/run/CountCoin.h"
#include "game/ui/UIAnimTween.h"
#include "game/ui/UIController.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIPopup.h"

namespace td {

namespace sk = screenkit;

namespace {

constexpr Vec2 kTop{0.5f, 1}, kTopRight{1, 1}, kCenter{0.5f, 0.5f}, kBottom{0.5f, 0};

// The popup's question and its map-mission panel, each over everything else while shown.
GameObject* BuildPopup() {
    GameObject* canvas = DefaultControls::CreateCanvas("UIPopup", 30);
    auto* popup = canvas->AddComponent<UIPopup>();
    // The question group covers the screen; its table scales in and, closed, hides the group.
    GameObject* question = DefaultControls::CreateUIObject("Question", canvas);
    question->GetComponent<RectTransform>()->SetStretch();
    sk::Modal(question);
    popup->questionOb = question;
    GameObject* table = DefaultControls::CreatePanel(question, "Table", {1000, 560});
    sk::ScaleIn(table)->gameObjectToExit.Reset(question);
    popup->table = table;
    // Above the buttons; a question too long for the box shrinks rather than run into them.
    popup->contentTxt = sk::Label(table, "contentTxt", "", {940, 260}, 48);
    popup->contentTxt->resizeTextForBestFit = true;
    popup->contentTxt->resizeTextMinSize = UIStyle::kMinLabelSize;
    sk::Place(popup->contentTxt->gameObject(), kTop, {0, -50}, {940, 260});
    // Neither button gets an action here; UIPopup receives their Button components in yesBtn and
    // noBtn. At x -200 and 200, each 300 wide, they leave 100 units between them.
    GameObject* yes = sk::Button(table, "yesBtn", "YES", {300, 120}, UIStyle::kGreen, {});
    sk::Place(yes, kBottom, {-200, 110}, {300, 120});
    GameObject* no = sk::Button(table, "noBtn", "NO", {300, 120}, UIStyle::kRed, {});
    sk::Place(no, kBottom, {200, 110}, {300, 120});
    popup->yesBtn = yes->GetComponent<Button>();
    popup->noBtn = no->GetComponent<Button>();
    question->SetActive(false);

    GameObject* mission = DefaultControls::CreatePanel(canvas, "MissionContent", {1000, 560});
    sk::Modal(mission);
    sk::ScaleIn(mission);
    // UIPopup is handed only the outer panel, so whatever fills in this form has to find the parts
    // through the hierarchy. Keep the names and the nesting as they are, the spelling of
    // DesciptionsTxt included.
    GameObject* content = DefaultControls::CreateUIObject("Content", mission, {1000, 560});
    Text* line = sk::Label(content, "missionTxt", "", {900, 130}, 46);
    sk::Place(line->gameObject(), kTop, {0, -30}, {900, 130});
    // The buttons keep the close callback after BuildPopup has returned, so it holds a Ref to the
    // panel and not the local pointer.
    Ref<GameObject> panelRef(mission);
    auto close = [panelRef] { sk::Close(panelRef.Get()); };
    // "Complete" is the completed form's banner and its way out.
    const struct {
        const char* name;
        const char* label;
        Vec4 color;
        Vec2 position;
        bool closes;
    } buttons[] = {{"Complete", "COMPLETE! OK", UIStyle::kGreen, {0, 50}, true},
                   {"PlayBtn", "PLAY", UIStyle::kGreen, {-170, 50}, false},
                   {"ExitBtn", "CLOSE", UIStyle::kRed, {170, 50}, true},
                   {"BlockBtn", "LOCKED", Vec4(0.13f, 0.16f, 0.24f, 1.0f), {-170, 50}, false}};
    // All start hidden because their places overlap: PlayBtn and BlockBtn share x -170, and
    // Complete, 300 wide around 0, reaches 150 while ExitBtn begins at 20.
    for (const auto& b : buttons) {
        // The conditional needs the explicit std::function, as a lambda and nullptr have no common
        // type. PlayBtn and BlockBtn get no action here.
        GameObject* ob = sk::Button(content, b.name, b.label, {300, 110}, b.color, b.closes ? std::function<void()>(close) : nullptr);
        sk::Place(ob, kBottom, b.position, {300, 110});
        ob->SetActive(false);
    }
    // Reward1 and Reward2 are two layouts for the same spot: two gift pictures at x -140 and 140,
    // or one gift at -140 with a yellow text at 140.
    GameObject* reward1 = DefaultControls::CreateUIObject("Reward1", content, {600, 200});
    sk::Place(reward1, kCenter, {0, 20}, {600, 200});
    for (auto [gift, x] : {std::pair{"Gift1Img", -140.0f}, std::pair{"Gift2Img", 140.0f}}) {
        GameObject* holder = DefaultControls::CreateUIObject(gift, reward1, {200, 200});
        sk::Place(holder, kCenter, {x, 0}, {200, 200});
        DefaultControls::CreateImage(holder, "Image", {180, 180});
    }
    GameObject* reward2 = DefaultControls::CreateUIObject("Reward2", content, {600, 200});
    sk::Place(reward2, kCenter, {0, 20}, {600, 200});
    GameObject* holder = DefaultControls::CreateUIObject("Gift1Img", reward2, {200, 200});
    sk::Place(holder, kCenter, {-140, 0}, {200, 200});
    DefaultControls::CreateImage(holder, "Image", {180, 180});
    Text* description = sk::Label(reward2, "DesciptionsTxt", "", {300, 100}, 56);
    description->color = UIStyle::kYellow;
    sk::Place(description->gameObject(), kCenter, {140, 0}, {300, 100});
    mission->SetActive(false);
    popup->MissionContent = mission;
    return canvas;
}

} // namespace

GameObject* BuildMenuScreens() {
    GameObject* cameraOb = GameObject::Create("MenuCamera");
    cameraOb->AddComponent<Camera>()->depth = -1;
    BuildMenuBackdrop(*cameraOb);

    GameObject* canvas = DefaultControls::CreateCanvas("UIMainMenu", 20);
    canvas->AddComponent<CountCoin>();
    auto* menu = canvas->AddComponent<UIMainMenu>();
    menu->MenuCamera = cameraOb;
    // The click callbacks below outlive this function, so they hold a Ref and test it before use
    // instead of keeping the raw menu pointer.
    Ref<UIMainMenu> self(menu);

    // A light veil over the 3D backdrop, so the labels stand out from it.
    GameObject* bg = DefaultControls::CreateImage(canvas, "bg", {1920, 1080}, Vec4(0.05f, 0.08f, 0.16f, 0.18f));
    bg->GetComponent<RectTransform>()->SetStretch();
    menu->bg = bg->GetComponent<Image>();

    GameObject* coinBox = DefaultControls::CreateImage(canvas, "CoinShop", {380, 100}, UIStyle::kRow);
    sk::Place(coinBox, kTopRight, {-230, -70}, {380, 100});
    // Must be set before BuildMapScreen runs, which hands this label to the TextMirror of its own
    // balance.
    menu->coinTxt = sk::Label(coinBox, "coinTxt", "0", {340, 90}, 54);
    menu->coinTxt->color = UIStyle::kYellow;
    // ShopBtn is the coin box itself, the parent of coinTxt, so hiding it hides the balance too.
    menu->ShopBtn = coinBox;

    // One parent for the title, the buttons, the gift timer and the editor's lock, so they can be
    // hidden together. It is added to the canvas before the screens, which lie over it when open.
    GameObject* buttons = DefaultControls::CreateUIObject("Buttons", canvas);
    buttons->GetComponent<RectTransform>()->SetStretch();
    menu->Buttons = buttons;
    Text* title = sk::Label(buttons, "Title", "TUMBLEDOWN", {1400, 220}, 170);
    title->color = UIStyle::kYellow;
    sk::Place(title->gameObject(), kTop, {0, -220}, {1400, 220});

    GameObject* list = BuildMapScreen(canvas, *menu);
    menu->UISelectMap = list;
    GameObject* play = sk::Button(buttons, "PlayBtn", "PLAY", {460, 170}, UIStyle::kGreen, [self] {
        UIMainMenu* m = self.Get();
        if (!m) return;
        m->ShowSelectMap(true);
        m->PlayBtn();
    });
    sk::Place(play, kCenter, {0, -40}, {460, 170});

    GameObject* gift = sk::Button(buttons, "GiftBtn", "GIFT", {260, 120}, UIStyle::kOrange, [self] {
        if (self) self->GiftBtn();
    });
    sk::Place(gift, kBottom, {-480, 160}, {260, 120});
    menu->timerCountdownTxt = sk::Label(buttons, "timerCountdownTxt", "4:00", {260, 70}, 40);
    sk::Place(menu->timerCountdownTxt->gameObject(), kBottom, {-480, 70}, {260, 70});
    GameObject* notice = DefaultControls::CreateImage(gift, "NoticeGift", {40, 40}, UIStyle::kRed);
    sk::Place(notice, kTopRight, {0, 0}, {40, 40});
    notice->SetActive(false);
    menu->NoticeGift = notice;
    GameObject* fx = DefaultControls::CreateImage(gift, "FxGift", {280, 12}, UIStyle::kYellow);
    sk::Place(fx, kBottom, {0, -8}, {280, 12});
    fx->SetActive(false);
    menu->FxGift = fx;
    // The menu writes the stored setting on it at start and after each switch.
    GameObject* slow = sk::Button(buttons, "SlowMotionBtn", "SLOW-MO", {300, 120}, UIStyle::kBlue, [self] {
        if (self) self->SlowMotionBtn();
    });
    // The caption is the Text that sk::Button made inside the button, so it is looked up, not
    // created here.
    menu->slowMotionTxt = slow->GetComponentInChildren<Text>(true);
    sk::Place(slow, kBottom, {0, 160}, {300, 120});

    // Built before the editor button, whose callback captures the returned panel.
    GameObject* customMaps = BuildCustomMapScreens(canvas, *menu);
    GameObject* editor = sk::Button(buttons, "EditorBtn", "EDITOR", {300, 120}, UIStyle::kBlue,
                                    [self, customMaps = Ref<GameObject>(customMaps)] {
        if (self) self->EditorBtnFunc();
        // This list is the custom maps panel; the name hides the outer list, which is the map
        // screen.
        if (GameObject* list = customMaps.Get()) list->SetActive(true);
    });
    sk::Place(editor, kBottom, {480, 160}, {300, 120});
    GameObject* notify = DefaultControls::CreateImage(editor, "notify", {40, 40}, UIStyle::kRed);
    sk::Place(notify, kTopRight, {0, 0}, {40, 40});
    notify->SetActive(false);
    menu->EditorBtn = editor;
    // The lock covers the editor button and swallows its clicks until the editor unlocks.
    GameObject* lock = DefaultControls::CreateImage(buttons, "LockEditorBtn", {300, 120}, Vec4(0.13f, 0.16f, 0.24f, 1.0f));
    // Same place and size as the editor button, and added after it so that it lies on top; move or
    // resize the two together. It is a sibling, so hiding EditorBtn leaves the lock in place.
    sk::Place(lock, kBottom, {480, 160}, {300, 120});
    sk::Label(lock, "Text", "LOCKED", {280, 100}, 40);
    menu->LockEditorBtn = lock;

    // Created before the progress and reward builders, which take it by reference. Its Map is the
    // same panel that the menu holds in UISelectMap.
    auto* controller = canvas->AddComponent<UIController>();
    controller->Map = list;
    BuildProgressScreens(canvas, *menu, *controller);
    BuildRewardScreens(canvas, *menu, *controller);
    GameObject* popup = BuildPopup();
    // Only the question group goes in, not the popup's canvas, so this field says nothing about
    // the mission panel.
    controller->Popup = popup->GetComponent<UIPopup>()->questionOb;
    return canvas;
}

} // namespace td
