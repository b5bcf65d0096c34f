/*
 * Builds the list of placeable traps once on waking and answers the panel's buttons. The map's
 * name lives in BuildMap: the label is redrawn from there whenever the panel is enabled or the map
 * renamed. The menu, rename and play buttons first bring the overlap notice in line with
 * EditorManager's flag, then hand the work to EditorManager. Which list panels are open is read
 * from the panels themselves, with one extra flag for the direction of the cycle.
 */
#include "game/editor/UITrapEditor.h"

#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/editor/BuildMap.h"
#include "game/editor/EditorManager.h"
#include "game/editor/EditorRows.h"
#include "game/save/GameAsset.h"

namespace td {

namespace {

// The list's order: the blocks and ramps to build with first, then the traps.
constexpr TrapType kListOrder[] = {
    TrapType::Cube,       TrapType::Ramp,       TrapType::TNT,  TrapType::Boxing, TrapType::TNTs,
    TrapType::Fan,        TrapType::Pike,       TrapType::ArrowTuret, TrapType::BladeTuret, TrapType::Saw,
    TrapType::Spin,       TrapType::RocketTurret, TrapType::Balloon, TrapType::BuffSpeed, TrapType::Pendulum};

constexpr float kArrowTurned = 180.0f;  // degrees about the arrow's forward axis

// Uses the first non-empty name stored for this type in the player data, else the type's own name.
std::string DisplayName(TrapType type) {
    if (GameManager* gm = GameManager::Instance())
        for (const TrapData& t : gm->playerData.ListTrap)
            if (t.trapType == type && !t.name.empty()) return t.name;
    return std::string(TrapTypeName(type));
}

void Show(const Ref<GameObject>& ob, bool show) {
    if (GameObject* o = ob.Get()) o->SetActive(show);
}

// Tests the panel's own active flag, not whether its parents are active; an unset reference counts
// as hidden.
bool Shown(const Ref<GameObject>& ob) { return ob.Get() && ob->activeSelf(); }

} // namespace

void UITrapEditor::Awake() {
    GameObject* tmpl = ItemTemplate.Get();
    GameObject* content = Content.Get();
    if (!tmpl || !content) return;
    GameAsset* icons = GameAsset::Instance();
    int index = 0;
    for (TrapType type : kListOrder) {
        Picture* icon = icons ? icons->Slot(TrapTypeName(type)) : nullptr;
        // Captures the type alone; the editor is looked up at each click, and a click without one
        // does nothing.
        GameObject* row = editorrows::Create(*tmpl, *content, icon ? *icon : nullptr, DisplayName(type), [type] {
            if (EditorManager* editor = EditorManager::Instance()) editor->Spawn(type);
        });
        if (row && placeRow) placeRow(*row, index);
        // Counts list positions rather than rows made, so a row that fails to be created leaves a
        // gap instead of shifting the rest.
        ++index;
    }
    tmpl->SetActive(false);
}

void UITrapEditor::OnEnable() { ShowName(); }

void UITrapEditor::ShowName() {
    BuildMap* builder = BuildMap::Instance();
    std::string name = builder ? builder->mapName : std::string();
    if (Text* label = nameTxt.Get()) label->SetText(name.empty() ? kNoName : name);
}

void UITrapEditor::ShowOverlapNotice() {
    if (Text* notice = noticeTxt.Get()) notice->gameObject()->SetActive(EditorManager::isCollideMask);
}

void UITrapEditor::MenuBtn() {
    ShowOverlapNotice();
    EditorManager* editor = EditorManager::Instance();
    if (!editor) return;
    editor->MenuBtn();
    editor->SaveMap();
}

void UITrapEditor::RenameBtn() {
    std::string name = inputName ? inputName->text() : std::string();
    // Must come before ShowName, which reads the name back from BuildMap; otherwise the label
    // would still show the old one. An empty field clears the name and the label reads kNoName.
    if (BuildMap* builder = BuildMap::Instance()) builder->mapName = name;
    ShowName();
    // A refused store is told, as the save button tells it.
    ShowOverlapNotice();
    if (EditorManager* editor = EditorManager::Instance()) editor->SaveMap();
}

void UITrapEditor::PlayBtn() {
    // The play button refuses an overlap too: without the notice it would seem dead.
    ShowOverlapNotice();
    if (EditorManager* editor = EditorManager::Instance()) editor->PlayEditorBtn();
}

// Starting with both lists hidden, successive presses show the traps, add the characters, hide the
// characters, then hide the traps. The trap list stands alone twice in that cycle, and isOpenRight
// tells the two apart: true means the characters come next, false means the traps close.
void UITrapEditor::OpenUIBtn() {
    GameObject* arrow = openUIBtn.Get();
    auto turnArrow = [arrow](float degrees) {
        if (arrow) arrow->transform().SetLocalEulerAngles(Vec3(0, 0, degrees));
    };
    if (!Shown(UITrap) && !Shown(UICharacter)) {
        Show(UITrap, true);
        isOpenRight = true;
    } else if (Shown(UICharacter)) {
        Show(UICharacter, false);
    } else if (isOpenRight) {
        turnArrow(kArrowTurned);
        Show(UICharacter, true);
        // Stays false while the character list is closed, so the press after that closes the trap
        // list instead of opening the characters again. Opening the trap list from nothing sets it
        // back to true.
        isOpenRight = false;
    } else {
        Show(UITrap, false);
        turnArrow(0);
    }
}

} // namespace td
