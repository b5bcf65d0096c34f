#pragma once
// UIEditorMode: holds the map editor's menu panel, which is hidden when the map is played.
#include "game/core/MonoSingleton.h"

namespace td {

class UIEditorMode : public MonoSingleton<UIEditorMode> {
public:
    Ref<GameObject> UIMenu;  ///< the editor's menu panel (content)
};

} // namespace td
