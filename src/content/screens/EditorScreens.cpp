/*
 * Builds the map editor's canvas and wires its parts to the objects that answer the clicks. The
 * UITrapEditor screen is the hub: BuildEditorScreens makes the lists first, binds them to it, then
 * passes it to the helpers for the name bar and tool bar. A list gets a hidden row template and a
 * placeRow function, which puts a row in its grid cell and adds its motion to the list's RowFlyIn.
 * Click handlers hold Refs and test them before calling.
 */
#include "content/screens/EditorScreens.h"

#include "content/screens/CustomMapScreens.h"
#include "content/screens/RowFlyIn.h"
#include "content/screens/ScreenKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/editor/CameraEditor.h"
#include "game/editor/EditorManager.h"
#include "game/editor/UIEditorMode.h"
#include "game/editor/UISelectCharacterEditor.h"
#include "game/editor/UITrapEditor.h"
#include "game/ui/UIAnimTween.h"
#include "game/ui/UIClickHandler.h"

#include <string>

namespace td {

namespace sk = screenkit;

namespace {

constexpr Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kRight{1, 0.5f}, kBottom{0.5f, 0}, kBottomLeft{0, 0};

constexpr Vec2 kTile{160, 142};
// Leaves 12 units between tiles across and 8 down. Three columns span 2 * 172 + 160 = 504 of the
// trap panel's 560 units, two span 332 of the character panel's 380.
constexpr float kTilePitchX = 172, kTilePitchY = 150;
constexpr float kListTop = 100;  // canvas units from a list panel's top to its first row
constexpr int kRowFly = 500;

// Tall enough for five rows: 100 + 4 * 150 + 142 = 842 of 870. A sixth would run past the panel's
// foot.
constexpr Vec2 kTrapPanelSize{560, 870};
constexpr float kListsRaised = 70;  // canvas units above the middle: clear of the tool bar
constexpr int kTrapColumns = 3;
constexpr Vec2 kCharacterPanelSize{380, 720};
// The character list stands left of the trap list, under the name bar: centred, it clears both
// the name bar above and the tool bar below.
constexpr float kCharactersRaised = 0;
constexpr int kCharacterColumns = 2;
constexpr Vec2 kToolButton{186, 110};
constexpr float kToolPitch = 200;

GameObject* BuildItemRow() {
    GameObject* row = DefaultControls::CreateButton(nullptr, "ItemRow", "", kTile, UIStyle::kRow);
    if (Transform* label = row->transform().Find("Text")) label->gameObject()->SetActive(false);
    GameObject* item = DefaultControls::CreateUIObject("Item", row, {150, 100});
    sk::Place(item, kTop, {0, -4}, {150, 100});
    DefaultControls::CreateImage(item, "avatarImg", {100, 100});
    Text* name = sk::Label(row, "Name", "", {150, 36}, 28);
    name->resizeTextForBestFit = true;
    sk::Place(name->gameObject(), kBottom, {0, 6}, {150, 36});
    return row;
}

// The row template: a hidden copy of the row prefab in the list's area.
GameObject* Template(GameObject* content) {
    GameObject* tmpl = Instantiate(kEditorItemRowPrefab, &content->transform());
    tmpl->SetActive(false);
    return tmpl;
}

// Lays row `index` out in a grid of `columns` and lets it fly in with its list.
std::function<void(GameObject&, int)> GridRows(RowFlyIn* flyIn, int columns) {
    // Held as a Ref because the returned function is kept in a screen's placeRow. If the fly-in is
    // gone when a row is placed, the row is still laid out and just joins no list motion.
    Ref<RowFlyIn> lists(flyIn);
    return [lists, columns](GameObject& row, int index) {
        int column = index % columns, line = index / columns;
        float x = (float(column) - float(columns - 1) * 0.5f) * kTilePitchX;
        sk::Place(&row, kTop, {x, -kListTop - float(line) * kTilePitchY}, kTile);
        UIAnimTween* motion = sk::ListRow(&row, sk::SlideFrom::Right, kRowFly);
        if (RowFlyIn* f = lists.Get()) f->Add(*motion);
    };
}

// Makes a titled panel hung from the middle of the right edge, so a negative `at.x` moves it
// inward. The heading ends 14 + 76 = 90 units down, above kListTop, which lets rows parented to
// the panel itself start below it.
GameObject* ListPanel(GameObject* canvas, const char* name, const char* title, Vec2 size, Vec2 at) {
    GameObject* panel = DefaultControls::CreatePanel(canvas, name, size);
    sk::Place(panel, kRight, at, size);
    panel->AddComponent<UIClickHandler>();
    sk::SlideIn(panel, sk::SlideFrom::Right, 700);
    Text* heading = sk::Label(panel, "Title", title, {size.x - 40, 76}, 50);
    heading->resizeTextForBestFit = true;
    heading->color = UIStyle::kYellow;
    sk::Place(heading->gameObject(), kTop, {0, -14}, {size.x - 40, 76});
    return panel;
}

// Fills the screen's nameTxt and inputName. The name takes 30 to 410 along the bar, the field 430
// to 820 and the button 840 to 1040, so widening one means moving the next.
void BuildNameBar(GameObject* canvas, UITrapEditor& screen) {
    GameObject* bar = DefaultControls::CreatePanel(canvas, "NameBar", {1060, 130});
    sk::Place(bar, kTopLeft, {24, -20}, {1060, 130});
    bar->AddComponent<UIClickHandler>();
    Text* name = sk::Label(bar, "nameTxt", UITrapEditor::kNoName, {380, 90}, 52);
    name->resizeTextForBestFit = true;
    name->alignment = TextAnchor::MiddleLeft;
    sk::Place(name->gameObject(), {0, 0.5f}, {30, 0}, {380, 90});
    screen.nameTxt = name;
    GameObject* field = DefaultControls::CreateInputField(bar, "inputName", {390, 86}, "New name...");
    sk::Place(field, {0, 0.5f}, {430, 0}, {390, 86});
    screen.inputName = field->GetComponent<InputField>();
    // A renamed map obeys the new map's limit, and a long name shrinks to stay inside the field.
    screen.inputName->characterLimit = kMapNameLimit;
    if (Text* typed = screen.inputName->textComponent.Get()) typed->resizeTextForBestFit = true;
    Ref<UITrapEditor> self(&screen);
    GameObject* rename = sk::Button(bar, "RenameBtn", "RENAME", {200, 90}, UIStyle::kBlue, [self] {
        if (self) self->RenameBtn();
    });
    sk::Place(rename, {1, 0.5f}, {-20, 0}, {200, 90});
}

void BuildToolBar(GameObject* canvas, EditorManager& editor, UITrapEditor& screen) {
    GameObject* bar = DefaultControls::CreatePanel(canvas, "UIMenu", {kToolPitch * 6 + 40, 150});
    sk::Place(bar, kBottomLeft, {24, 20}, {kToolPitch * 6 + 40, 150});
    bar->AddComponent<UIClickHandler>();
    Ref<EditorManager> ed(&editor);
    Ref<UITrapEditor> self(&screen);
    struct Tool {
        const char* name;
        const char* label;
        Vec4 color;
        std::function<void()> click;
    };
    // Entries appear on the bar left to right in this order. SAVE and PLAY go to the screen, the
    // other four straight to the editor.
    const Tool tools[] = {
        {"HomeBtn", "HOME", UIStyle::kRed, [ed] { if (ed) ed->MainMenuBtn(); }},
        {"MenuBtn", "SAVE", UIStyle::kGreen, [self] { if (self) self->MenuBtn(); }},
        {"PlayBtn", "PLAY", UIStyle::kOrange, [self] { if (self) self->PlayBtn(); }},
        {"DuplicateBtn", "COPY", UIStyle::kBlue, [ed] { if (ed) ed->DuplicateObject(); }},
        {"DeleteBtn", "DELETE", UIStyle::kRed, [ed] { if (ed) ed->DeleteObject(); }},
        {"RotateBtn", "DIRECTION", UIStyle::kYellow, [ed] { if (ed) ed->ChangeDirectionRotate(); }},
    };
    int i = 0;
    for (const Tool& t : tools) {
        GameObject* b = sk::Button(bar, t.name, t.label, kToolButton, t.color, t.click);
        sk::Place(b, {0, 0.5f}, {20 + kToolPitch * float(i++), 0}, kToolButton);
        // Matched by name, so renaming the entry would leave editor.rotateBtn unset here. The
        // button starts hidden, and being last, its empty slot leaves no hole between the others.
        if (std::string(t.name) == "RotateBtn") {
            editor.rotateBtn = b;
            b->SetActive(false);
        }
    }
    if (auto* mode = canvas->AddComponent<UIEditorMode>()) mode->UIMenu = bar;
}

void BuildZoomSlider(GameObject* canvas, CameraEditor& camera) {
    GameObject* holder = DefaultControls::CreatePanel(canvas, "ZoomPanel", {560, 110});
    sk::Place(holder, kBottomLeft, {24, 190}, {560, 110});
    holder->AddComponent<UIClickHandler>();
    Text* label = sk::Label(holder, "ZoomLabel", "ZOOM", {140, 70}, 36);
    label->resizeTextForBestFit = true;
    sk::Place(label->gameObject(), {0, 0.5f}, {16, 0}, {140, 70});
    GameObject* bar = DefaultControls::CreateSlider(holder, "ZoomSlider", {380, 50});
    sk::Place(bar, {1, 0.5f}, {-24, 0}, {380, 50});
    bar->AddComponent<UIClickHandler>();
    auto* slider = bar->GetComponent<Slider>();
    float size = camera.orthographicSize;
    // Maps the camera's size onto the slider: maxZoomIn gives 0 and maxZoomIn + kSliderSpan gives
    // 1. Set without notifying, so placing the handle does not itself zoom the camera.
    slider->SetValueWithoutNotify((size - CameraEditor::maxZoomIn) / CameraEditor::kSliderSpan);
    Ref<CameraEditor> cam(&camera);
    // The new value is dropped because CameraScaleZoom takes no argument; the camera gets the
    // slider itself through the field set below.
    slider->onValueChanged = [cam](float) {
        if (cam) cam->CameraScaleZoom();
    };
    camera.slider = slider;
}

} // namespace

void BuildEditorScreens(EditorManager& editor, CameraEditor& camera) {
    // Has to come before the Template calls, which instantiate this prefab. The check keeps a
    // second build from registering it again.
    if (!Resources::HasPrefab(kEditorItemRowPrefab)) Resources::RegisterPrefab(kEditorItemRowPrefab, BuildItemRow);
    GameObject* canvas = DefaultControls::CreateCanvas("UIEditor", 5);

    // The lists first: the screen's fields are bound before it wakes.
    GameObject* traps = ListPanel(canvas, "UITrap", "TRAPS", kTrapPanelSize, {-110, kListsRaised});
    auto* trapRows = traps->AddComponent<RowFlyIn>();
    trapRows->stagger = 0.03f;
    // The offset puts its right edge at -110 - 560 - 16 = -686, which is 16 units left of the trap
    // list.
    GameObject* characters = ListPanel(canvas, "UICharacter", "CHARACTERS", kCharacterPanelSize,
                                       {-110 - kTrapPanelSize.x - 16, kCharactersRaised});
    auto* characterRows = characters->AddComponent<RowFlyIn>();
    characterRows->stagger = 0.04f;
    characters->SetActive(false);

    GameObject* holder = DefaultControls::CreateUIObject("UITrapEditor", canvas, {1920, 1080});
    holder->GetComponent<RectTransform>()->SetStretch();
    auto* screen = holder->AddComponent<UITrapEditor>();
    screen->UITrap = traps;
    screen->UICharacter = characters;
    screen->Content = traps;
    screen->ItemTemplate = Template(traps);
    screen->placeRow = GridRows(trapRows, kTrapColumns);

    auto* list = characters->AddComponent<UISelectCharacterEditor>();
    list->Content = characters;
    list->ItemTemplate = Template(characters);
    list->placeRow = GridRows(characterRows, kCharacterColumns);

    Ref<UITrapEditor> self(screen);
    // The arrow's button sits centred in a holder at the screen's edge.
    GameObject* edge = DefaultControls::CreateUIObject("OpenUI", canvas, {90, 200});
    sk::Place(edge, kRight, {-10, kListsRaised}, {90, 200});
    GameObject* arrow = sk::Button(edge, "OpenUIBtn", "<", {90, 200}, UIStyle::kOrange, [self] {
        if (self) self->OpenUIBtn();
    });
    arrow->AddComponent<UIClickHandler>();
    // Only the arrow's glyph turns: a turned button would wear its shine underneath.
    Transform* glyph = arrow->transform().Find("Face/Text");
    // Falls back to the whole button if there is no glyph at that path, so the field is set either
    // way.
    screen->openUIBtn = glyph ? glyph->gameObject() : arrow;

    BuildNameBar(canvas, *screen);
    BuildToolBar(canvas, editor, *screen);
    BuildZoomSlider(canvas, camera);

    // Under the name bar and left of the lists, so neither list ever covers it.
    constexpr Vec2 kNoticeSize{800, 130};
    Text* notice = sk::Label(canvas, "noticeTxt", "OBJECTS OVERLAP! MOVE THE RED ONES APART TO SAVE", kNoticeSize, 50);
    notice->color = UIStyle::kRed;
    notice->resizeTextForBestFit = true;
    // It spans x 24 to 824, while the character list's left edge is at 1920 - 686 - 380 = 854. Its
    // top, 170 down, clears the name bar, which ends at 150.
    sk::Place(notice->gameObject(), kTopLeft, {24, -170}, kNoticeSize);
    notice->gameObject()->SetActive(false);
    screen->noticeTxt = notice;
}

} // namespace td
