#pragma once
// The item screens of the run: characters, vehicles, kits and the trap list of the set-trap
// view, each a modal panel of item cards built from one card prefab.
namespace td {

class GameObject;
class UIGamePlay;

/// Resource path of an item card: "Item" ("avatarImg", "placeholder", "nameTxt", "Bonus"/"Text"),
/// "Lock" ("priceBtn"/"priceTxt", "SelectBtn", "SelectedBtn") and "tutorial".
inline constexpr const char* kItemRowPrefab = "UI/ItemRow";

/// One item card (the prefab at kItemRowPrefab).
GameObject* BuildItemRow();
/// The character, vehicle and kit screens and the trap panel on the run screen's canvas; their
/// panels go into the run screen's fields.
void BuildItemScreens(GameObject* canvas, UIGamePlay& ui);

} // namespace td
