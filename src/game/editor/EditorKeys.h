#pragma once
// EditorKeys: the desktop's keys in the map editor, as a player expects of an editor:
// [X] Delete (or Backspace) deletes the selection, as the delete button does
// [X] Ctrl+D duplicates it, as the duplicate button does
// [X] Escape drops the selection when no panel is open to close (the menu's keys close panels)
// [X] a text field being typed into keeps every key
// [ ] no undo, no arrow-key nudging
#include "engine/core/Component.h"

namespace td {

class EditorKeys : public Component {
public:
    void Update() override;
};

} // namespace td
