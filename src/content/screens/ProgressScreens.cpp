/*
 * Builds the missions and achievements panels on the main menu's canvas, with the managers behind
 * them and the menu buttons that open them. Row prefabs are registered by name first, because each
 * screen then instantiates its row template from that name. Both panels share one frame, are
 * filled while active and are switched off as the last step; a menu button later switches its
 * panel on through a Ref. The screens' own components receive the objects they work on through
 * their public fields, and the controller gets both panels at the end.
 */
#include "content/screens/ProgressScreens.h"

#include "content/screens/ScreenKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/MissionManager.h"
#include "game/progress/MissionMapController.h"
#include "game/progress/UIAchievement.h"
#include "game/progress/UIMission.h"
#include "game/ui/UIController.h"
#include "game/ui/UIMainMenu.h"

namespace td {

namespace sk = screenkit;

namespace {

constexpr const char* kMissionRowPrefab = "UI/MissionRow";
constexpr const char* kAchievementRowPrefab = "UI/AchievementRow";
// Anchors as fractions of the parent, with y growing upwards. Offsets from a top anchor therefore
// go down with negative y, and offsets from a right anchor go inwards with negative x.
constexpr Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kLeft{0, 0.5f}, kRight{1, 0.5f}, kCenter{0.5f, 0.5f},
    kBottom{0.5f, 0};
constexpr Vec2 kPanelSize{1840, 1070};
// 110 + 955 = 1065, so the list ends 5 units above the bottom of the 1070-high panel. Change the
// two together with the panel size.
constexpr float kListTop = 110, kListHeight = 955;  // the missions list, below the title
constexpr Vec2 kMissionRowSize{1240, 170};
constexpr Vec2 kAchievementRowSize{1560, 170};
// A row of 1240 centred in 1342 has 51 units free on either side. The panel's remaining 1840 -
// 1342 = 498 units hold the 400-wide bonus box.
constexpr float kMissionListWidth = 1342;  // the rows' places are centred in it
constexpr Vec2 kListViewSize{1740, 900};
constexpr int kRowFlyDistance = 1400;      // canvas units a row flies in from
constexpr Vec4 kBarBack{0.08f, 0.10f, 0.18f, 1.0f};
constexpr Vec4 kCover{0.13f, 0.16f, 0.24f, 0.96f};

// A box whose pivot is its centre, placed from the top-left corner of its parent: the lists
// lay their rows out this way.
void PlaceFromTopLeft(GameObject* ob, Vec2 position, Vec2 size) {
    // The position names the box's centre, so y has to be negative to land inside the parent. An
    // object without a RectTransform is left as it is.
    if (RectTransform* rt = ob->GetComponent<RectTransform>()) rt->SetBox(kTopLeft, kCenter, position, size);
}

// One-line, left-aligned text that starts empty. The position is measured from the middle of the
// parent's left edge, so a positive y puts it above the row's centre line.
Text* LeftLabel(GameObject* parent, const char* name, Vec2 size, float fontSize, Vec2 position) {
    Text* t = sk::Label(parent, name, "", size, fontSize);
    t->alignment = TextAnchor::MiddleLeft;
    t->wrap = false;
    sk::Place(t->gameObject(), kLeft, position, size);
    return t;
}

// "targetImg": a bar filled to the progress, over its dark track, with the "current/target"
// label on it.
void ProgressBar(GameObject* row, const char* labelName, Vec2 position, Vec2 size) {
    // Track and bar share one box, and the bar is created second so that it draws over the track.
    // The label is a child of the bar and so lies over the fill.
    GameObject* track = DefaultControls::CreateImage(row, "Track", size, kBarBack);
    sk::Place(track, kLeft, position, size);
    GameObject* bar = DefaultControls::CreateImage(row, "targetImg", size, UIStyle::kGreen);
    sk::Place(bar, kLeft, position, size);
    auto* image = bar->GetComponent<Image>();
    // A filled image changes how much of itself is drawn, not its rectangle, so the label keeps
    // its place at any progress.
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Horizontal;
    Text* label = sk::Label(bar, labelName, "0/0", size, 34);
    label->wrap = false;
}

// Prefab factory: the root has no parent, and BuildMissionScreen places the instance. Here the
// coin label and the cover are both children of the claim button, so switching the button off
// hides them too.
GameObject* BuildMissionRow() {
    GameObject* row = DefaultControls::CreateImage(nullptr, "Row", kMissionRowSize, UIStyle::kRow);
    sk::Place(DefaultControls::CreateImage(row, "Icon", {130, 130}), kLeft, {20, 0}, {130, 130});
    LeftLabel(row, "titleTxt", {600, 70}, 46, {175, 35});
    ProgressBar(row, "targetTxt", {175, -40}, {600, 48});
    // No click action is given here; the button's caption is empty because the coin amount takes
    // its place.
    GameObject* reward = sk::Button(row, "Reward", "", {320, 130}, UIStyle::kGreen, {});
    sk::Place(reward, kRight, {-30, 0}, {320, 130});
    Text* coins = sk::Label(reward, "coinTxt", "0", {280, 100}, 52);
    coins->color = UIStyle::kYellow;
    // The cover over the claim button: open missions cannot be claimed, claimed ones say so.
    GameObject* lock = DefaultControls::CreateImage(reward, "LockImg", {320, 130}, kCover);
    sk::Label(lock, "Text", "", {300, 110}, 40);
    return row;
}

// Differs from the mission row in its tree: the coin label and the cover are children of the row,
// beside the button instead of inside it. Code that looks up children by path cannot treat the two
// rows alike.
GameObject* BuildAchievementRow() {
    GameObject* row = DefaultControls::CreateImage(nullptr, "Row", kAchievementRowSize, UIStyle::kRow);
    sk::Place(DefaultControls::CreateImage(row, "Icon", {130, 130}), kLeft, {20, 0}, {130, 130});
    LeftLabel(row, "titleTxt", {680, 70}, 46, {175, 35});
    ProgressBar(row, "targetTxt", {175, -40}, {680, 48});
    Text* coins = sk::Label(row, "coinTxt", "0", {260, 90}, 52);
    coins->color = UIStyle::kYellow;
    sk::Place(coins->gameObject(), kRight, {-380, 0}, {260, 90});
    GameObject* reward = sk::Button(row, "Reward", "CLAIM", {320, 130}, UIStyle::kGreen, {});
    sk::Place(reward, kRight, {-30, 0}, {320, 130});
    // Takes the same box as the claim button and is created after it, so it covers the button
    // while active. The two boxes must be changed together.
    GameObject* lock = DefaultControls::CreateImage(row, "Lock", {320, 130}, kCover);
    sk::Place(lock, kRight, {-30, 0}, {320, 130});
    sk::Label(lock, "Text", "", {300, 110}, 40);
    return row;
}

// The frame shared by both screens: modal, scaling in, with a title and a close button. It is
// returned active, and the callers switch it off once it is filled.
GameObject* Panel(GameObject* canvas, const char* name, const char* title) {
    GameObject* panel = DefaultControls::CreatePanel(canvas, name, kPanelSize);
    sk::Modal(panel);
    sk::ScaleIn(panel);
    Text* label = sk::Label(panel, "Title", title, {900, 100}, 64);
    label->color = UIStyle::kYellow;
    sk::Place(label->gameObject(), kTop, {0, -20}, {900, 100});
    // The handler holds the panel by Ref and resolves it at the moment of the click, so it keeps
    // no raw pointer to an object that may be gone.
    GameObject* close = sk::Button(panel, "CloseBtn", "CLOSE", {240, 100}, UIStyle::kRed,
                                   [p = Ref<GameObject>(panel)] { sk::Close(p.Get()); });
    sk::Place(close, kTopRight, {-30, -20}, {240, 100});
    return panel;
}

// The bonus for ten claimed missions: its row, and the popup that pays it.
void BuildBonus(GameObject* panel, UIMission& screen) {
    // Captured by the popup's button below, which checks it before calling into the screen, since
    // the button's handler could outlive the component.
    Ref<UIMission> self(&screen);
    GameObject* sum = DefaultControls::CreateImage(panel, "RewardSum", {400, 430}, UIStyle::kRow);
    sk::Place(sum, kTopRight, {-30, -150}, {400, 430});
    Text* caption = sk::Label(sum, "Caption", "EVERY 10 MISSIONS", {380, 60}, 34);
    sk::Place(caption->gameObject(), kTop, {0, -10}, {380, 60});
    sk::Place(DefaultControls::CreateImage(sum, "Icon", {120, 120}), kTop, {0, -75}, {120, 120});
    GameObject* track = DefaultControls::CreateImage(sum, "Track", {340, 48}, kBarBack);
    sk::Place(track, kTop, {0, -215}, {340, 48});
    GameObject* bar = DefaultControls::CreateImage(sum, "targetImg", {340, 48}, UIStyle::kOrange);
    sk::Place(bar, kTop, {0, -215}, {340, 48});
    bar->GetComponent<Image>()->type = ImageType::Filled;
    sk::Label(bar, "TargetTxt", "0/10", {340, 48}, 34)->wrap = false;
    GameObject* claim = sk::Button(sum, "ClaimBtn", "BONUS", {300, 110}, UIStyle::kOrange, {});
    sk::Place(claim, kBottom, {0, 30}, {300, 110});
    // The cover repeats the claim button's box and comes after it, so the button shows only when
    // the cover is off. Both start active, which leaves the bonus looking locked until the
    // screen's state is applied.
    GameObject* lock = DefaultControls::CreateImage(sum, "LockBtn", {300, 110}, kCover);
    sk::Place(lock, kBottom, {0, 30}, {300, 110});
    sk::Label(lock, "Text", "LOCKED", {280, 90}, 40);
    screen.RewardSum = sum;

    // An empty holder around the button. The screen's field points at the holder, so switching
    // that one object hides the button with it.
    GameObject* ads = DefaultControls::CreateUIObject("AdsBtn", panel, {400, 150});
    sk::Place(ads, kTopRight, {-30, -610}, {400, 150});
    sk::Button(ads, "Button", "NEW MISSIONS (VIDEO)", {400, 130}, UIStyle::kBlue, {});
    ads->SetActive(false);
    screen.AdsBtn = ads;

    GameObject* popup = DefaultControls::CreateUIObject("popupReward", panel);
    // The root fills the panel while only the smaller table gets the scale-in, so the modal area
    // does not grow along with the table.
    popup->GetComponent<RectTransform>()->SetStretch();
    sk::Modal(popup);
    GameObject* table = DefaultControls::CreatePanel(popup, "Table", {900, 500});
    sk::ScaleIn(table);
    sk::Label(table, "contentTxt", "", {800, 200}, 60);
    // This name is also used by the button in the bonus box, so a lookup by name has to start from
    // the right parent.
    GameObject* take = sk::Button(table, "ClaimBtn", "TAKE IT", {320, 120}, UIStyle::kGreen, [self] {
        if (self) self->ClaimRewardBtn();
    });
    sk::Place(take, kBottom, {0, 60}, {320, 120});
    popup->SetActive(false);
    screen.popupReward = popup;
}

// The component is added before the template is placed, because the template's position is read
// from the component's own xPos. Switching the panel off comes last, when everything has been
// handed over.
GameObject* BuildMissionScreen(GameObject* canvas) {
    GameObject* panel = Panel(canvas, "UIMission", "DAILY MISSIONS");
    auto* screen = panel->AddComponent<UIMission>();
    GameObject* list = DefaultControls::CreateUIObject("Content", panel);
    // The centre of the list: x = 1342 / 2 = 671, y = -110 - 955 / 2 = -587.5. That puts its left
    // edge on the panel's and its top 110 below the panel's top.
    PlaceFromTopLeft(list, {kMissionListWidth / 2, -kListTop - kListHeight / 2}, {kMissionListWidth, kListHeight});
    if (RectTransform* rt = list->GetComponent<RectTransform>()) rt->SetPivot(Vec2(0.5f, 0.5f));
    // Clips the rows to the list, so a row flying in from the right does not draw over the bonus
    // box.
    list->AddComponent<RectMask2D>();
    GameObject* tmpl = Instantiate(kMissionRowPrefab, &list->transform());
    tmpl->SetName("ItemTemplate");
    sk::ListRow(tmpl, sk::SlideFrom::Right, kRowFlyDistance);
    PlaceFromTopLeft(tmpl, screen->xPos, kMissionRowSize);
    screen->Content = list;
    BuildBonus(panel, *screen);
    panel->SetActive(false);
    return panel;
}

// Unlike the missions, the rows sit in a scrolling view: the view clips and takes the scrolling,
// and the list inside it is what moves.
GameObject* BuildAchievementScreen(GameObject* canvas) {
    GameObject* panel = Panel(canvas, "UIAchievement", "ACHIEVEMENTS");
    auto* screen = panel->AddComponent<UIAchievement>();
    GameObject* view = DefaultControls::CreateImage(panel, "ScrollView", kListViewSize, Vec4(0.05f, 0.07f, 0.15f, 0.55f));
    sk::Place(view, kBottom, {0, 40}, kListViewSize);
    view->AddComponent<RectMask2D>();
    GameObject* list = DefaultControls::CreateUIObject("Content", view);
    if (RectTransform* rt = list->GetComponent<RectTransform>()) {
        rt->SetBox(kTop, kTop, Vec2(0), Vec2(kListViewSize.x, kListViewSize.y));
        // With anchors spread along the top edge, the width becomes the parent's width plus the
        // size delta. A delta of 0 gives 1740, whereas keeping 1740 would give 3480; hence the
        // size is set again after the anchors.
        rt->SetAnchors(kTopLeft, kTopRight);
        rt->SetSizeDelta(Vec2(0, kListViewSize.y));  // as wide as the view
    }
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content.Reset(list->GetComponent<RectTransform>());
    scroll->horizontal = false;
    scroll->scrollSensitivity = 188;
    GameObject* tmpl = Instantiate(kAchievementRowPrefab, &list->transform());
    tmpl->SetName("ItemTemplate");
    sk::ListRow(tmpl, sk::SlideFrom::Right, kRowFlyDistance);
    // The rows are centred in the list, the first just under its top edge.
    screen->xPos = Vec2(kListViewSize.x / 2, -100);
    // Here xPos is set by the builder, unlike on the missions screen: x = 1740 / 2 = 870. A
    // 170-high row centred at -100 has its top edge 15 units below the list's.
    PlaceFromTopLeft(tmpl, screen->xPos, kAchievementRowSize);
    screen->Content = list;
    panel->SetActive(false);
    return panel;
}

// A menu button that opens `panel`, with its red badge.
Ref<GameObject> MenuButton(GameObject* buttons, const char* name, const char* label, Vec2 position, GameObject* panel) {
    // The panel is held by Ref and checked on the click. What the function returns is the badge,
    // not the button, since the badge is what the menu has to switch.
    GameObject* button = sk::Button(buttons, name, label, {380, 120}, UIStyle::kOrange,
                                    [p = Ref<GameObject>(panel)] {
                                        if (GameObject* ob = p.Get()) ob->SetActive(true);
                                    });
    sk::Place(button, kLeft, position, {380, 120});
    GameObject* badge = DefaultControls::CreateImage(button, "Notice", {44, 44}, UIStyle::kRed);
    sk::Place(badge, kTopRight, {0, 0}, {44, 44});
    badge->SetActive(false);
    return Ref<GameObject>(badge);
}

} // namespace

// Needs `menu.Buttons` to be set already, as the new buttons are created under it.
void BuildProgressScreens(GameObject* canvas, UIMainMenu& menu, UIController& controller) {
    // The prefab registry outlasts one call, so the check keeps a second build of the menu from
    // registering the same name again.
    if (!Resources::HasPrefab(kMissionRowPrefab)) Resources::RegisterPrefab(kMissionRowPrefab, BuildMissionRow);
    if (!Resources::HasPrefab(kAchievementRowPrefab)) Resources::RegisterPrefab(kAchievementRowPrefab, BuildAchievementRow);
    GameObject* managers = GameObject::Create("ProgressManagers");
    managers->AddComponent<MissionManager>();
    managers->AddComponent<AchievementManager>();
    managers->AddComponent<MissionMapController>();

    GameObject* missions = BuildMissionScreen(canvas);
    GameObject* achievements = BuildAchievementScreen(canvas);
    GameObject* buttons = menu.Buttons.Get();
    // Heights of 80 and -80 put the buttons 160 apart; at 120 high each, that leaves a gap of 40.
    menu.NoticeMission = MenuButton(buttons, "MissionBtn", "MISSIONS", {230, 80}, missions);
    menu.NoticeAchievement = MenuButton(buttons, "AchievementBtn", "ACHIEVEMENTS", {230, -80}, achievements);
    controller.Mission = missions;
    controller.Achievement = achievements;
}

} // namespace td
