#pragma once
// The menu scene's custom-map screens: the custom-map builder, the list of custom maps with its
// new-map row, and the name-entry panel of a new map.
namespace td {

class GameObject;
class UIMainMenu;

/// Resource path of a custom-map row (picture, name, best score, play, edit and remove).
inline constexpr const char* kCustomMapRowPrefab = "UI/CustomMapRow";

/// Builds the builder (BuildMap), the custom-map list and the name-entry panel on the main
/// menu's canvas, and hands them to `menu`. Returns the list's panel, hidden.
GameObject* BuildCustomMapScreens(GameObject* canvas, UIMainMenu& menu);

} // namespace td
