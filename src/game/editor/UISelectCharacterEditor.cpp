/*
 * Fills the editor's character list once at start, giving each type the editor offers a row with
 * its icon, its name and a click that spawns it. Nothing is built when the template or the list
 * area is missing.
 */
#include "game/editor/UISelectCharacterEditor.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/editor/EditorManager.h"
#include "game/editor/EditorRows.h"
#include "game/save/GameAsset.h"

namespace td {

namespace {

// Prefers the name in the player data; with no manager, no matching entry or an empty name, the
// type's own name is used.
std::string DisplayName(CharacterType type) {
    if (GameManager* gm = GameManager::Instance())
        for (const CharacterData& c : gm->playerData.ListCharacter)
            if (c.characterType == type && !c.name.empty()) return c.name;
    return std::string(CharacterTypeName(type));
}

} // namespace

void UISelectCharacterEditor::Start() {
    GameObject* tmpl = ItemTemplate.Get();
    GameObject* content = Content.Get();
    if (!tmpl || !content) return;
    tmpl->SetActive(false);
    GameAsset* icons = GameAsset::Instance();
    int index = 0;
    for (CharacterType type : EditorManager::EditorCharacterTypes()) {
        Picture* icon = icons ? icons->Slot(CharacterTypeName(type)) : nullptr;
        // The click keeps only the type and looks the editor up when pressed, so it holds no
        // pointer that could go stale.
        GameObject* row = editorrows::Create(*tmpl, *content, icon ? *icon : nullptr, DisplayName(type), [type] {
            if (EditorManager* editor = EditorManager::Instance()) editor->Spawn(type);
        });
        if (row && placeRow) placeRow(*row, index);
        // Advances even when a row could not be created, so later rows keep their places.
        ++index;
    }
}

} // namespace td
