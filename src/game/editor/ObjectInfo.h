#pragma once
// ObjectInfo: what an editable object in the map editor is: a trap of some type, or the map's
// character. The editor stores these fields with the object's pose when the map is saved.
#include "engine/core/Component.h"
#include "game/core/GameTypes.h"

namespace td {

class ObjectInfo : public Component {
public:
    td::TrapType TrapType = td::TrapType::None;                 ///< None on characters
    td::CharacterType characterType = td::CharacterType::None;  ///< None on traps
    /// The trap's turning parts turn the other way (stored with the trap).
    bool ChangeDirectionRotate = false;
};

} // namespace td
