#include "content/screens/MenuScreens.h"

#include "content/courses/CourseDef.h"
#include "content/courses/Courses.h"
#include "content/screens/MenuBackdrop.h"
#include "content/screens/ProgressScreens.h"
#include "content/screens/RowFlyIn.h"
#include "content/screens/ScreenKit.h"
#include "content/screens/ShopScreens.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/run/CountCoin.h"
#include "game/services/BrenvoBridge.h"
#include "game/ui/UIAnimTween.h"
#include "game/ui/UIController.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIPopup.h"

namespace td {

namespace sk = screenkit;

namespace {

constexpr Vec2 kTop{0.5f, 1}, kTopRight{1, 1}, kCenter{0.5f, 0.5f}, kBottom{0.5f, 0};
constexpr int kRowFlyDistance = 1000;  // canvas units a course row flies in from
// The course rows scroll in a window below the title and clear of BACK (canvas units): about
// three and a half rows show at once, so the cut-off row says there is more.
constexpr float kRowPitch = 140, kRowHeight = 120, kRowWidth = 800;
constexpr float kListTop = 160, kListHeight = 500, kListWidth = 900;

// A vertical scroll window on the panel; the rows go into the returned content.
GameObject* CourseScroll(GameObject* panel, int rows) {
    GameObject* scroll = DefaultControls::CreateUIObject("CourseScroll", panel);
    sk::Place(scroll, kTop, {0, -kListTop}, {kListWidth, kListHeight});
    GameObject* viewport = DefaultControls::CreateUIObject("Viewport", scroll);
    viewport->GetComponent<RectTransform>()->SetStretch(Vec2(0), Vec2(0));
    viewport->AddComponent<RectMask2D>();
    // See-through, so a drag between rows still reaches the scroll view.
    viewport->AddComponent<Image>()->color = Vec4(1, 1, 1, 0);
    GameObject* content = DefaultControls::CreateUIObject("Content", viewport);
    auto* rt = content->GetComponent<RectTransform>();
    rt->SetBox(kTop, kTop, {0, 0}, {kListWidth, kRowPitch * float(rows)});
    auto* view = scroll->AddComponent<ScrollRect>();
    view->content = rt;
    view->viewport = viewport->GetComponent<RectTransform>();
    view->horizontal = false;
    return content;
}

// The list of the built courses; choosing one counts it as started and plays it.
GameObject* BuildCourseList(GameObject* canvas) {
    GameObject* panel = DefaultControls::CreatePanel(canvas, "UISelectMap", {1100, 820});
    sk::Modal(panel);
    sk::ScaleIn(panel);
    // The rows fly in from its edge, not from across the screen.
    panel->AddComponent<RectMask2D>();
    auto* flyIn = panel->AddComponent<RowFlyIn>();
    Text* title = sk::Label(panel, "Title", "CHOOSE A COURSE", {900, 110}, 70);
    title->color = UIStyle::kYellow;
    sk::Place(title->gameObject(), kTop, {0, -80}, {900, 110});
    GameObject* content = CourseScroll(panel, kBuiltCourses);
    for (int map = 0; map < kBuiltCourses; ++map) {
        CourseDef def;
        std::string label = LoadCourseDef(map, def) ? def.name : "Course " + std::to_string(map + 1);
        GameObject* row = sk::Button(content, "Map" + std::to_string(map), label, {kRowWidth, kRowHeight}, UIStyle::kBlue, [map] {
            UIMainMenu* menu = UIMainMenu::Instance();
            if (GameManager* gm = GameManager::Instance()) gm->playerData.UpdateListMapPlayer(map);
            if (BrenvoBridge* bridge = BrenvoBridge::instance.Get()) bridge->LogEvent(BrenvoBridge::LevelEvent(map));
            if (!menu) return;
            menu->ShowSelectMap(false);
            menu->PlayBtn(map);
        });
        // Placed by its top edge, centred in its pitch.
        sk::Place(row, kTop, {0, -kRowPitch * float(map) - (kRowPitch - kRowHeight) * 0.5f}, {kRowWidth, kRowHeight});
        flyIn->Add(*sk::ListRow(row, sk::SlideFrom::Left, kRowFlyDistance));
    }
    GameObject* back = sk::Button(panel, "BackBtn", "BACK", {300, 110}, UIStyle::kRed, [] {
        if (UIMainMenu* menu = UIMainMenu::Instance()) {
            sk::Close(menu->UISelectMap.Get());
            menu->MenuBtn();
        }
    });
    sk::Place(back, kBottom, {0, 50}, {300, 110});
    panel->SetActive(false);
    return panel;
}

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
    popup->contentTxt = sk::Label(table, "contentTxt", "", {900, 240}, 54);
    sk::Place(popup->contentTxt->gameObject(), kTop, {0, -180}, {900, 240});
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
    GameObject* content = DefaultControls::CreateUIObject("Content", mission, {1000, 560});
    Text* line = sk::Label(content, "missionTxt", "", {900, 130}, 46);
    sk::Place(line->gameObject(), kTop, {0, -30}, {900, 130});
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
    for (const auto& b : buttons) {
        GameObject* ob = sk::Button(content, b.name, b.label, {300, 110}, b.color, b.closes ? std::function<void()>(close) : nullptr);
        sk::Place(ob, kBottom, b.position, {300, 110});
        ob->SetActive(false);
    }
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
    Ref<UIMainMenu> self(menu);

    // A light veil over the 3D backdrop, so the labels stand out from it.
    GameObject* bg = DefaultControls::CreateImage(canvas, "bg", {1920, 1080}, Vec4(0.05f, 0.08f, 0.16f, 0.18f));
    bg->GetComponent<RectTransform>()->SetStretch();
    menu->bg = bg->GetComponent<Image>();

    GameObject* coinBox = DefaultControls::CreateImage(canvas, "CoinShop", {380, 100}, UIStyle::kRow);
    sk::Place(coinBox, kTopRight, {-230, -70}, {380, 100});
    menu->coinTxt = sk::Label(coinBox, "coinTxt", "0", {340, 90}, 54);
    menu->coinTxt->color = UIStyle::kYellow;
    menu->ShopBtn = coinBox;

    GameObject* buttons = DefaultControls::CreateUIObject("Buttons", canvas);
    buttons->GetComponent<RectTransform>()->SetStretch();
    menu->Buttons = buttons;
    Text* title = sk::Label(buttons, "Title", "TUMBLEDOWN", {1400, 220}, 170);
    title->color = UIStyle::kYellow;
    sk::Place(title->gameObject(), kTop, {0, -220}, {1400, 220});

    GameObject* list = BuildCourseList(canvas);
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
    GameObject* giftPanel = DefaultControls::CreatePanel(canvas, "UIGift", {900, 600});
    sk::Modal(giftPanel);
    sk::ScaleIn(giftPanel);
    sk::Label(giftPanel, "Text", "A GIFT FOR YOU!", {800, 120}, 64);
    sk::Place(sk::Button(giftPanel, "CloseBtn", "OK", {260, 110}, UIStyle::kGreen,
                         [giftPanel = Ref<GameObject>(giftPanel)] { sk::Close(giftPanel.Get()); }),
              kBottom, {0, 90}, {260, 110});
    giftPanel->SetActive(false);
    menu->UIGift = giftPanel;

    // The menu writes the stored setting on it at start and after each switch.
    GameObject* slow = sk::Button(buttons, "SlowMotionBtn", "SLOW-MO", {300, 120}, UIStyle::kBlue, [self] {
        if (self) self->SlowMotionBtn();
    });
    menu->slowMotionTxt = slow->GetComponentInChildren<Text>(true);
    sk::Place(slow, kBottom, {0, 160}, {300, 120});

    GameObject* editor = sk::Button(buttons, "EditorBtn", "EDITOR", {300, 120}, UIStyle::kBlue, [self] {
        if (self) self->EditorBtnFunc();
    });
    sk::Place(editor, kBottom, {480, 160}, {300, 120});
    GameObject* notify = DefaultControls::CreateImage(editor, "notify", {40, 40}, UIStyle::kRed);
    sk::Place(notify, kTopRight, {0, 0}, {40, 40});
    notify->SetActive(false);
    menu->EditorBtn = editor;
    // The lock covers the editor button and swallows its clicks until the editor unlocks.
    GameObject* lock = DefaultControls::CreateImage(buttons, "LockEditorBtn", {300, 120}, Vec4(0.13f, 0.16f, 0.24f, 1.0f));
    sk::Place(lock, kBottom, {480, 160}, {300, 120});
    sk::Label(lock, "Text", "LOCKED", {280, 100}, 40);
    menu->LockEditorBtn = lock;

    auto* controller = canvas->AddComponent<UIController>();
    controller->Map = list;
    controller->Gift = giftPanel;
    BuildProgressScreens(canvas, *menu, *controller);
    BuildShopScreens(canvas, *menu, *controller);
    GameObject* popup = BuildPopup();
    controller->Popup = popup->GetComponent<UIPopup>()->questionOb;
    return canvas;
}

} // namespace td
