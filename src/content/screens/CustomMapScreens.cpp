/*
 * Builds the menu's custom-map panels in code and wires their buttons. BuildCustomMapScreens
 * registers the row prefab first, because the list instantiates it as its template, then creates
 * the builder and passes it to the name panel. Both panels are built hidden. Their callbacks hold
 * Ref handles to the menu, builder and field and test them before use, while the row buttons are
 * created with no action here.
 */
#include "content/screens/CustomMapScreens.h"

#include "content/screens/ScreenKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/editor/BuildMap.h"
#include "game/editor/UISelectMapEditor.h"
#include "game/ui/UIAnimTween.h"
#include "game/ui/UIMainMenu.h"

namespace td {

namespace sk = screenkit;

namespace {

constexpr Vec2 kTop{0.5f, 1}, kTopLeft{0, 1}, kLeft{0, 0.5f}, kRight{1, 0.5f}, kBottomLeft{0, 0}, kBottom{0.5f, 0};
constexpr Vec2 kRowSize{1240, 290};
// The height leaves 9 units above and below the 272-unit picture frame.
constexpr float kPictureSize = 260;
constexpr Vec2 kPanelSize{1500, 960};
// The window starts 190 below the panel's top and ends at 790 of 960. The BACK button reaches 150
// up from the bottom, to 810, which leaves 20 units between them.
constexpr Vec2 kListSize{1300, 600};
constexpr float kListTop = 190;
// A 1240-wide row centred in the 1300-wide window must move 1270 to leave it entirely, so this
// distance starts the row fully out of sight.
constexpr int kRowFlyDistance = 1400;  // canvas units a row flies in from
constexpr Vec4 kPictureFrame{0.08f, 0.10f, 0.18f, 1};

// A one-line label at the left of its box that shrinks to fit rather than wrap.
void LeftText(Text* t) {
    t->alignment = TextAnchor::MiddleLeft;
    t->wrap = false;
    t->resizeTextForBestFit = true;
    // Text too long even at this size is not shrunk further.
    t->resizeTextMinSize = 24;
}

// One stored map: its picture on the left, name and best score beside it, the buttons on the right.
GameObject* BuildCustomMapRow() {
    GameObject* row = DefaultControls::CreatePanel(nullptr, "Row", kRowSize, UIStyle::kRow, UIStyle::kPanelBorder);
    GameObject* frame = DefaultControls::CreateImage(row, "Frame", Vec2(kPictureSize + 12), kPictureFrame);
    // The frame is 12 larger than the picture and starts 6 further left, which leaves an even
    // 6-unit border. It is created first so that the picture draws over it.
    sk::Place(frame, kLeft, {18, 0}, Vec2(kPictureSize + 12));
    GameObject* picture = DefaultControls::CreateImage(row, "avatarImg", Vec2(kPictureSize));
    sk::Place(picture, kLeft, {24, 0}, Vec2(kPictureSize));

    GameObject* name = DefaultControls::CreateUIObject("Name", row, {490, 100});
    // The text column starts 30 units past the frame, which ends at 18 + 272 = 290.
    sk::Place(name, kTopLeft, {320, -40}, {490, 100});
    Text* nameTxt = sk::Label(name, "nameTxt", "None", {490, 100}, 60);
    LeftText(nameTxt);

    GameObject* best = DefaultControls::CreateUIObject("HightScore", row, {520, 80});
    sk::Place(best, kTopLeft, {320, -160}, {520, 80});
    Text* caption = sk::Label(best, "Caption", "BEST", {140, 70}, 40);
    sk::Place(caption->gameObject(), kLeft, {0, 0}, {140, 70});
    LeftText(caption);
    caption->color = Vec4(0.75f, 0.82f, 1.0f, 1);
    Text* score = sk::Label(best, "hightScoreTxt", "0", {370, 80}, 56);
    sk::Place(score->gameObject(), kLeft, {150, 0}, {370, 80});
    LeftText(score);
    score->color = UIStyle::kYellow;

    // Offsets run inward from the right edge. REMOVE covers 20 to 205 and EDIT 215 to 400, so with
    // their 10-unit gap they line up under PLAY, which covers 20 to 400.
    sk::Place(sk::Button(row, "PlayBtn", "PLAY", {380, 120}, UIStyle::kGreen, {}), kRight, {-20, 62}, {380, 120});
    sk::Place(sk::Button(row, "EditorBtn", "EDIT", {185, 96}, UIStyle::kBlue, {}), kRight, {-215, -72}, {185, 96});
    sk::Place(sk::Button(row, "RemoveBtn", "REMOVE", {185, 96}, UIStyle::kRed, {}), kRight, {-20, -72}, {185, 96});

    auto* motion = row->AddComponent<UIAnimTween>();
    motion->isRight = true;
    motion->value = kRowFlyDistance;
    motion->timeDelay = 0.45f;
    motion->ease = Ease::OutCubic;
    motion->PlayOffAwake = true;  // the list starts the move when it lays the rows out
    return row;
}

// The row that starts a new map: a big plus and its button.
GameObject* BuildNewMapRow(GameObject* content) {
    GameObject* row = DefaultControls::CreatePanel(content, "ItemCreateNewMap", kRowSize, Vec4(0.16f, 0.34f, 0.30f, 1),
                                                   Vec4(0.40f, 0.86f, 0.55f, 1));
    sk::Place(row, kTop, {0, 0}, kRowSize);
    GameObject* plus = sk::Button(row, "avatarImg", "", Vec2(kPictureSize), UIStyle::kGreen, {});
    sk::Place(plus, kLeft, {24, 0}, Vec2(kPictureSize));
    for (Vec2 bar : {Vec2(150, 36), Vec2(36, 150)}) {
        GameObject* stroke = DefaultControls::CreateImage(plus, "Plus", bar, UIStyle::kWhite);
        // The strokes let the pointer through, so a tap on the plus lands on the button beneath.
        stroke->GetComponent<Image>()->raycastTarget = false;
    }
    Text* line = sk::Label(row, "Text", "Build your own course", {490, 90}, 52);
    sk::Place(line->gameObject(), kTopLeft, {320, -60}, {490, 90});
    LeftText(line);
    Text* hint = sk::Label(row, "Hint", "Place traps, pick a rider", {490, 70}, 38);
    sk::Place(hint->gameObject(), kTopLeft, {320, -150}, {490, 70});
    LeftText(hint);
    hint->color = Vec4(0.80f, 0.95f, 0.85f, 1);
    sk::Place(sk::Button(row, "CreateBtn", "NEW MAP", {380, 150}, UIStyle::kOrange, {}), kRight, {-20, 0}, {380, 150});
    return row;
}

// A vertical scroll window on the panel; the list's content area, stretched across it.
GameObject* MapScroll(GameObject* panel) {
    GameObject* scroll = DefaultControls::CreateUIObject("MapScroll", panel);
    sk::Place(scroll, kTop, {0, -kListTop}, kListSize);
    GameObject* viewport = DefaultControls::CreateUIObject("Viewport", scroll);
    viewport->GetComponent<RectTransform>()->SetStretch(Vec2(0), Vec2(0));
    viewport->AddComponent<RectMask2D>();
    // See-through, so a drag between rows still reaches the scroll view.
    viewport->AddComponent<Image>()->color = Vec4(1, 1, 1, 0);
    GameObject* content = DefaultControls::CreateUIObject("Content", viewport);
    auto* rt = content->GetComponent<RectTransform>();
    // Anchored across the viewport's top edge with a width delta of 0, the content takes the
    // viewport's width. With the pivot at the top, added height extends downward and the first row
    // stays in place. It starts one row pitch high.
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta({0, UISelectMapEditor::kRowPitch});
    auto* view = scroll->AddComponent<ScrollRect>();
    view->content = rt;
    view->viewport = viewport->GetComponent<RectTransform>();
    view->horizontal = false;
    return content;
}

GameObject* BuildMapList(GameObject* canvas, UIMainMenu& menu) {
    GameObject* panel = DefaultControls::CreatePanel(canvas, "UISelectMapEditor", kPanelSize);
    sk::Modal(panel);
    sk::ScaleIn(panel);
    Text* title = sk::Label(panel, "Title", "MY MAPS", {900, 110}, 76);
    title->color = UIStyle::kYellow;
    sk::Place(title->gameObject(), kTop, {0, -70}, {900, 110});

    GameObject* content = MapScroll(panel);
    // Needs the row prefab to be registered already, which BuildCustomMapScreens does before
    // calling this.
    GameObject* tmpl = Instantiate(kCustomMapRowPrefab, &content->transform());
    tmpl->SetName("ItemTemplate");
    sk::Place(tmpl, kTop, {0, 0}, kRowSize);
    GameObject* newMap = BuildNewMapRow(content);

    auto* list = panel->AddComponent<UISelectMapEditor>();
    list->Content = content;
    list->ItemTemplate = tmpl;
    list->ItemCreateNewMap = newMap;

    Ref<UIMainMenu> self(&menu);
    GameObject* back = sk::Button(panel, "BackBtn", "BACK", {300, 110}, UIStyle::kRed, [self, panel = Ref<GameObject>(panel)] {
        sk::Close(panel.Get());
        if (self) self->MenuBtn();
    });
    sk::Place(back, kBottomLeft, {60, 40}, {300, 110});
    panel->SetActive(false);
    return panel;
}

// The name of a new map, asked before the editor opens.
GameObject* BuildEnterName(GameObject* canvas, BuildMap& builder, UIMainMenu& menu) {
    GameObject* panel = DefaultControls::CreatePanel(canvas, "UIEnterName", {1000, 560});
    sk::Modal(panel);
    sk::ScaleIn(panel);
    Text* title = sk::Label(panel, "Title", "NAME YOUR MAP", {860, 110}, 70);
    title->color = UIStyle::kYellow;
    sk::Place(title->gameObject(), kTop, {0, -50}, {860, 110});
    GameObject* fieldOb = DefaultControls::CreateInputField(panel, "inputName", {820, 120}, "No Name");
    sk::Place(fieldOb, kTop, {0, -200}, {820, 120});
    auto* field = fieldOb->GetComponent<InputField>();
    field->characterLimit = kMapNameLimit;
    // The builder shares this field with the buttons below, which decides when they may clear it.
    builder.inputName = field;

    Ref<UIMainMenu> self(&menu);
    Ref<BuildMap> build(&builder);
    Ref<InputField> nameField(field);
    // The field is cleared only after CreateMap, because the builder holds the same field and
    // clearing it first would lose the typed name. SetTextWithoutNotify empties it without raising
    // a change event.
    GameObject* ok = sk::Button(panel, "OkBtn", "CREATE", {340, 120}, UIStyle::kGreen, [self, build, nameField] {
        if (self) self->ShowEnterName(false);
        if (build) build->CreateMap();
        // The next new map starts unnamed.
        if (InputField* f = nameField.Get()) f->SetTextWithoutNotify("");
    });
    // Centred 200 to either side and 340 wide, the two buttons leave a 60-unit gap between them.
    sk::Place(ok, kBottom, {-200, 60}, {340, 120});
    // Named as a close button, so Escape cancels too.
    GameObject* cancel = sk::Button(panel, "CloseBtn", "CANCEL", {340, 120}, UIStyle::kRed, [self, nameField] {
        if (self) self->ShowEnterName(false);
        if (InputField* f = nameField.Get()) f->SetTextWithoutNotify("");
        // Cancelling stays in the menu, so the game state is set back to it; the CREATE callback
        // does not set the state itself.
        GameManager::gameState = GameState::Menu;
    });
    sk::Place(cancel, kBottom, {200, 60}, {340, 120});
    panel->SetActive(false);
    return panel;
}

} // namespace

GameObject* BuildCustomMapScreens(GameObject* canvas, UIMainMenu& menu) {
    // The check keeps a repeated build of the menu from registering the prefab twice.
    if (!Resources::HasPrefab(kCustomMapRowPrefab)) Resources::RegisterPrefab(kCustomMapRowPrefab, BuildCustomMapRow);
    auto* builder = GameObject::Create("BuildMap")->AddComponent<BuildMap>();
    GameObject* list = BuildMapList(canvas, menu);
    // The list goes to the builder and back to the caller, while the menu itself is given only the
    // name panel here.
    builder->mapList = list;
    menu.UIEnterName = BuildEnterName(canvas, *builder, menu);
    return list;
}

} // namespace td
