#pragma once
// UISelectCharacterEditor: the map editor's character list; a row's click makes that character
// the map's one character.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>

namespace td {

class GameObject;

class UISelectCharacterEditor : public Component {
public:
    Ref<GameObject> Content;       ///< the list's area (content)
    Ref<GameObject> ItemTemplate;  ///< its hidden row template (content)
    /// Places each new row in the list (content: layout and motion); `index` counts from 0.
    std::function<void(GameObject& row, int index)> placeRow;

    void Start() override;
};

} // namespace td
