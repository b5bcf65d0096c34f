#pragma once
// UITrapEditor: the map editor's panel: the map's name with its rename field, the list of
// placeable traps, the overlap notice and the menu button, and the arrow that switches between
// the trap list and the character list.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>

namespace td {

class GameObject;
class InputField;
class Text;

class UITrapEditor : public Component {
public:
    Ref<GameObject> Content;       ///< the trap list's area (content)
    Ref<GameObject> ItemTemplate;  ///< its hidden row template (content)
    Ref<Text> nameTxt;             ///< the map's name
    Ref<Text> noticeTxt;           ///< the overlap notice
    Ref<InputField> inputName;     ///< the rename field
    Ref<GameObject> openUIBtn;     ///< the arrow that opens and closes the lists
    Ref<GameObject> UICharacter;   ///< the character list panel
    Ref<GameObject> UITrap;        ///< the trap list panel
    bool isOpenRight = true;
    /// Places each new row in the list (content: layout and motion); `index` counts from 0.
    std::function<void(GameObject& row, int index)> placeRow;

    /// Label of a map without a name.
    static constexpr const char* kNoName = "No Name";

    void Awake() override;
    void OnEnable() override;

    /// Shows the overlap notice if an overlap is flagged; takes the picture and stores the map.
    void MenuBtn();
    /// The map takes the rename field's text as its name; then the map is stored (the notice
    /// shows when an overlap refuses it).
    void RenameBtn();
    /// Plays the map as last stored; while an overlap is flagged the notice shows instead.
    void PlayBtn();
    /// Steps the lists: trap list, character list too, trap list alone, none.
    void OpenUIBtn();

private:
    void ShowName();
    /// Shows the overlap notice while an overlap is flagged, hides it otherwise.
    void ShowOverlapNotice();
};

} // namespace td
