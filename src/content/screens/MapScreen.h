#pragma once
// The map screen: the menu's horizontal list of the twenty built-in courses (UISelectMap), with
// its row template, the scroll buttons, the coin balance and the way back to the menu.
namespace td {

class GameObject;
class UIMainMenu;

/// Builds the map screen's panel on the menu's `canvas`, hidden; returns it.
GameObject* BuildMapScreen(GameObject* canvas, UIMainMenu& menu);

} // namespace td
