#pragma once
// The menu scene's custom-map screens: the custom-map builder, the list of custom maps with its
// new-map row, and the name-entry panel of a new map.
namespace td {

class GameObject;
class UIMainMenu;

/// Resource path of a custom-map row (picture, name, best score, play, edit and remove).
inline constexpr const char* kCustomMapRowPrefab = "UI/CustomMapRow";
/// Characters of a map's name at most, whether typed for a new map or in the editor's rename.
inline constexpr int kMapNameLimit = 24;

/// Builds the builder (BuildMap), the custom-map list and the name-entry panel on the main
/// menu's canvas, and hands them to `menu`. Returns the list's panel, hidden.
GameObject* BuildCustomMapScreens(GameObject* canvas, UIMainMenu& menu);

} // namespace td
